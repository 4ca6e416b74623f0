#include "table/workbook_sheets.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>

#include "io/utf8.h"
#include "table/sheet_cell_texts.h"
#include "table/shown_text.h"

namespace vorande {
namespace {

// An .xlsx string with its escapes (_x000D_ for a character XML cannot
// carry, _x005F_ for the underscore that starts one) read.
std::string XstringText(std::string_view text)
{
    if (text.find("_x") == std::string_view::npos) return std::string(text);
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        unsigned code = 0;
        if (text[i] == '_' && i + 7 <= text.size() && text[i + 1] == 'x' && text[i + 6] == '_') {
            const auto [end, error] = std::from_chars(text.data() + i + 2, text.data() + i + 6, code, 16);
            if (error == std::errc() && end == text.data() + i + 6) {
                AppendUtf8(out, code);
                i += 7;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

// A cell reference ("B7") read as its column and row, from 0.
bool ReadCellReference(std::string_view reference, std::uint64_t& column, std::uint64_t& row)
{
    std::size_t i = 0;
    std::uint64_t letters = 0;
    while (i < reference.size() && i < 4 && std::isalpha(static_cast<unsigned char>(reference[i]))) {
        letters =
            letters * 26 + static_cast<std::uint64_t>(std::toupper(static_cast<unsigned char>(reference[i])) - 'A' + 1);
        ++i;
    }
    if (i == 0 || i == reference.size()) return false;
    std::uint64_t number = 0;
    const auto [end, error] = std::from_chars(reference.data() + i, reference.data() + reference.size(), number);
    if (error != std::errc() || end != reference.data() + reference.size() || number == 0) return false;
    column = letters - 1;
    row = number - 1;
    return true;
}

// Reads a whole member with handler.
Result ParseMember(const WorkbookArchive& archive, const std::string& name, XmlHandler& handler,
                   XmlStream** streamOut = nullptr)
{
    const Expected<std::unique_ptr<WorkbookMember>> member = archive.OpenMember(name);
    if (!member) return member.Status();
    XmlStream stream(**member, name, handler);
    if (streamOut != nullptr) *streamOut = &stream;
    Result parsed = stream.ParseAll();
    if (streamOut != nullptr) *streamOut = nullptr;
    return parsed;
}

// The relationships of a part: its targets by id, and by type.
struct Relationship {
    std::string id;
    std::string type;
    std::string target;  // the member's path
};

class RelationshipsReader : public XmlHandler {
public:
    explicit RelationshipsReader(std::string folder) : folder_(std::move(folder)) {}
    std::vector<Relationship> relationships;

    void Start(std::string_view, std::string_view local, const XmlAttributes& attributes) override
    {
        if (local != "Relationship" || AttributeValue(attributes, "TargetMode") == "External") return;
        relationships.push_back({std::string(AttributeValue(attributes, "Id")),
                                 std::string(AttributeValue(attributes, "Type")),
                                 Resolve(AttributeValue(attributes, "Target"))});
    }
    void End(std::string_view, std::string_view) override {}
    void Text(std::string_view) override {}

    const Relationship* OfType(std::string_view suffix) const
    {
        for (const Relationship& relationship : relationships)
            if (std::string_view(relationship.type).ends_with(suffix)) return &relationship;
        return nullptr;
    }

private:
    // A target relative to the part's folder, or from the root ("/xl/...").
    std::string Resolve(std::string_view target) const
    {
        std::string path = target.starts_with('/') ? std::string(target.substr(1)) : folder_ + std::string(target);
        std::vector<std::string> parts;
        std::size_t start = 0;
        while (start <= path.size()) {
            const std::size_t slash = std::min(path.find('/', start), path.size());
            const std::string part = path.substr(start, slash - start);
            if (part == "..") {
                if (!parts.empty()) parts.pop_back();
            } else if (!part.empty() && part != ".") {
                parts.push_back(part);
            }
            start = slash + 1;
        }
        std::string resolved;
        for (const std::string& part : parts) resolved += (resolved.empty() ? "" : "/") + part;
        return resolved;
    }

    std::string folder_;
};

class WorkbookReader : public XmlHandler {
public:
    struct Sheet {
        std::string name;
        std::string id;
    };
    std::vector<Sheet> sheets;
    bool date1904 = false;

    void Start(std::string_view, std::string_view local, const XmlAttributes& attributes) override
    {
        if (local == "workbookPr") {
            const std::string_view value = AttributeValue(attributes, "date1904");
            date1904 = value == "1" || value == "true";
        } else if (local == "sheet") {
            sheets.push_back(
                {std::string(AttributeValue(attributes, "name")), std::string(AttributeValue(attributes, "id"))});
        }
    }
    void End(std::string_view, std::string_view) override {}
    void Text(std::string_view) override {}
};

class SharedStringsReader : public XmlHandler {
public:
    SharedStringsReader(SharedStrings& shared, std::size_t limit) : shared_(shared), limit_(limit) {}
    XmlStream* stream = nullptr;

    void Start(std::string_view, std::string_view local, const XmlAttributes&) override
    {
        if (local == "si") {
            inItem_ = true;
            text_.clear();
        } else if (local == "rPh") {
            inPhonetic_ = true;
        } else if (local == "t" && inItem_ && !inPhonetic_) {
            inText_ = true;
        }
    }
    void End(std::string_view, std::string_view local) override
    {
        if (local == "t") {
            inText_ = false;
        } else if (local == "rPh") {
            inPhonetic_ = false;
        } else if (local == "si") {
            inItem_ = false;
            std::string text = XstringText(text_);
            if (text.size() > limit_) text.resize(limit_);
            if (!shared_.Add(text) && stream != nullptr)
                stream->Fail("the workbook's shared strings take more than " + ByteCount(kMaxSharedStringBytes) +
                             ", the most that is held; it is refused");
        }
    }
    void Text(std::string_view text) override
    {
        // Escapes may be cut across pieces, so the text is kept a little past
        // the limit and cut once read.
        if (inText_) AppendBounded(text_, text, 8 * limit_ + 16);
    }

private:
    SharedStrings& shared_;
    std::size_t limit_;
    bool inItem_ = false;
    bool inPhonetic_ = false;
    bool inText_ = false;
    std::string text_;
};

class StylesReader : public XmlHandler {
public:
    std::vector<std::pair<unsigned, std::string>> formats;  // the workbook's own, by id
    std::vector<unsigned> cellFormats;                      // the number format of each cell format

    void Start(std::string_view, std::string_view local, const XmlAttributes& attributes) override
    {
        const unsigned id = static_cast<unsigned>(WholeNumber(AttributeValue(attributes, "numFmtId"), 0));
        if (local == "numFmt") {
            formats.emplace_back(id, std::string(AttributeValue(attributes, "formatCode")));
        } else if (local == "cellXfs") {
            inCellFormats_ = true;
        } else if (local == "xf" && inCellFormats_) {
            cellFormats.push_back(id);
        }
    }
    void End(std::string_view, std::string_view local) override
    {
        if (local == "cellXfs") inCellFormats_ = false;
    }
    void Text(std::string_view) override {}

private:
    bool inCellFormats_ = false;
};

// The civil date of a count of days since 1970-01-01 (Howard Hinnant's
// days_from_civil inverse).
std::string CivilDate(long long days)
{
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    long long year = yearOfEra + era * 400;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long shifted = (5 * dayOfYear + 2) / 153;
    const long long day = dayOfYear - (153 * shifted + 2) / 5 + 1;
    const long long month = shifted < 10 ? shifted + 3 : shifted - 9;
    if (month <= 2) ++year;
    char buffer[80];
    std::snprintf(buffer, sizeof buffer, "%04lld-%02lld-%02lld", year, month, day);
    return buffer;
}

}  // namespace

bool SharedStrings::Add(std::string_view text)
{
    if (text_.size() + text.size() + 8 * (ends_.size() + 1) > kMaxSharedStringBytes) return false;
    text_.append(text);
    ends_.push_back(text_.size());
    return true;
}

void SheetExtent::Add(const SheetRow& row)
{
    if (row.cells.empty()) return;
    rows = std::max(rows, row.row + row.repeat);
    const SheetCell& last = row.cells.back();
    columns = std::max(columns, std::uint64_t{last.column} + last.repeat);
}

std::string CellName(std::size_t column, std::size_t row)
{
    std::string letters;
    for (std::size_t n = column + 1; n > 0; n = (n - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    return letters + std::to_string(row);
}

bool IsDateFormat(unsigned id, std::string_view code)
{
    if ((id >= 14 && id <= 22) || (id >= 45 && id <= 47)) return true;
    if (id < 164) return false;
    // The code without its quoted text, escaped characters, fills and
    // spacings, colours and conditions ([Red], [>=100]); elapsed time ([h])
    // is kept.
    bool quoted = false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (quoted) {
            quoted = c != '"';
            continue;
        }
        if (c == '"') {
            quoted = true;
        } else if (c == '\\' || c == '_' || c == '*') {
            ++i;
        } else if (c == '[') {
            const std::size_t close = code.find(']', i);
            if (close == std::string_view::npos) return false;
            const std::string_view inside = code.substr(i + 1, close - i - 1);
            if (!inside.empty() && inside.find_first_not_of("hHmMsS") == std::string_view::npos) return true;
            i = close;
        } else if (std::string_view("dDmMyYhHsS").find(c) != std::string_view::npos) {
            // No other part of a number format has these letters ("General",
            // "0.00E+00", "#,##0" have none).
            return true;
        }
    }
    return false;
}

std::string SerialDateText(double serial, bool date1904)
{
    // Days since 1970-01-01 of the serial's day: the 1900 system counts
    // 1900-02-29, a day that never was, so its serials up to 60 start a day
    // later.
    if (!std::isfinite(serial) || std::fabs(serial) > 1e7) return StoredNumberText(std::to_string(serial));
    long long seconds = std::llround(serial * 86400.0);
    long long day = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
    const long long secondOfDay = seconds - day * 86400;
    std::string date;
    if (date1904) {
        date = CivilDate(day - 24107);
    } else if (day == 60) {
        date = "1900-02-29";
    } else {
        date = CivilDate(day - (day < 60 ? 25568 : 25569));
    }
    const std::string time =
        TwoDigits(secondOfDay / 3600) + ":" + TwoDigits(secondOfDay / 60 % 60) + ":" + TwoDigits(secondOfDay % 60);
    if (!date1904 && day == 0) return time;
    if (secondOfDay == 0) return date;
    return date + "T" + time;
}

Expected<XlsxBook> ReadXlsxBook(const WorkbookArchive& archive, std::size_t cellByteLimit)
{
    XlsxBook book;
    // The workbook: from the package's relationships, else where it always is.
    std::string workbookPath = "xl/workbook.xml";
    if (archive.Has("_rels/.rels")) {
        RelationshipsReader root("");
        if (Result read = ParseMember(archive, "_rels/.rels", root); !read) return read;
        if (const Relationship* office = root.OfType("/officeDocument")) workbookPath = office->target;
    }
    if (!archive.Has(workbookPath))
        return Result::Failure("the zip file has no workbook (" + ShownQuoted(workbookPath) +
                               "): it is not an .xlsx or .ods workbook");
    const std::size_t slash = workbookPath.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : workbookPath.substr(0, slash + 1);
    const std::string relsPath = folder + "_rels/" + workbookPath.substr(folder.size()) + ".rels";

    WorkbookReader workbook;
    if (Result read = ParseMember(archive, workbookPath, workbook); !read) return read;
    RelationshipsReader relationships(folder);
    if (archive.Has(relsPath))
        if (Result read = ParseMember(archive, relsPath, relationships); !read) return read;
    book.date1904 = workbook.date1904;
    for (const WorkbookReader::Sheet& sheet : workbook.sheets) {
        std::string path;
        bool chart = false;
        for (const Relationship& relationship : relationships.relationships) {
            if (relationship.id != sheet.id) continue;
            path = relationship.target;
            chart = !std::string_view(relationship.type).ends_with("/worksheet");
        }
        book.names.push_back(sheet.name);
        book.paths.push_back(path);
        book.charts.push_back(chart);
    }

    if (const Relationship* shared = relationships.OfType("/sharedStrings"); shared && archive.Has(shared->target)) {
        SharedStringsReader reader(book.shared, cellByteLimit + 1);
        const Expected<std::unique_ptr<WorkbookMember>> member = archive.OpenMember(shared->target);
        if (!member) return member.Status();
        XmlStream stream(**member, shared->target, reader);
        reader.stream = &stream;
        if (Result read = stream.ParseAll(); !read) return read;
    }
    if (const Relationship* styles = relationships.OfType("/styles"); styles && archive.Has(styles->target)) {
        StylesReader reader;
        if (Result read = ParseMember(archive, styles->target, reader); !read) return read;
        for (const unsigned id : reader.cellFormats) {
            std::string_view code;
            for (const auto& [formatId, formatCode] : reader.formats)
                if (formatId == id) code = formatCode;
            book.dateStyles.push_back(IsDateFormat(id, code));
        }
    }
    return book;
}

// .xlsx sheets.

void XlsxSheetParser::Start(std::string_view, std::string_view local, const XmlAttributes& attributes)
{
    if (local == "sheetData") {
        inSheetData_ = true;
    } else if (!inSheetData_) {
        if (local == "mergeCell") {
            const std::string_view reference = AttributeValue(attributes, "ref");
            const std::size_t colon = reference.find(':');
            std::uint64_t c1 = 0, r1 = 0, c2 = 0, r2 = 0;
            if (colon == std::string_view::npos || !ReadCellReference(reference.substr(0, colon), c1, r1) ||
                !ReadCellReference(reference.substr(colon + 1), c2, r2) || c1 > c2 || r1 > r2 ||
                c2 >= kMaxSheetColumns || r2 >= kMaxSheetRows)
                return;
            if (merged_.size() >= kMaxMergedRanges) {
                stream_->Fail("the sheet has more than " + GroupedCount(kMaxMergedRanges) +
                              " merged ranges; it is refused");
                return;
            }
            merged_.push_back({static_cast<std::uint32_t>(r1), static_cast<std::uint32_t>(c1),
                               static_cast<std::uint32_t>(r2), static_cast<std::uint32_t>(c2)});
        }
    } else if (local == "row") {
        const std::uint64_t number = WholeNumber(AttributeValue(attributes, "r"), 0);
        row_.row = number > 0 ? number - 1 : nextRow_;
        row_.repeat = 1;
        row_.cells.clear();
        nextColumn_ = 0;
    } else if (local == "c") {
        inCell_ = true;
        std::uint64_t row = 0;
        if (!ReadCellReference(AttributeValue(attributes, "r"), column_, row)) column_ = nextColumn_;
        style_ = static_cast<std::size_t>(WholeNumber(AttributeValue(attributes, "s"), 0));
        type_ = AttributeValue(attributes, "t");
        hasValue_ = false;
        value_.clear();
        inlineDepth_ = 0;
        inPhonetic_ = false;
    } else if (inCell_) {
        if (local == "v") {
            inValue_ = true;
            hasValue_ = true;
        } else if (local == "is") {
            inlineDepth_ = 1;
            hasValue_ = true;
        } else if (local == "rPh") {
            inPhonetic_ = true;
        } else if (local == "t" && inlineDepth_ > 0 && !inPhonetic_) {
            inValue_ = true;
        }
    }
}

void XlsxSheetParser::End(std::string_view, std::string_view local)
{
    if (local == "sheetData") {
        inSheetData_ = false;
    } else if (!inSheetData_) {
        return;
    } else if (local == "v" || local == "t") {
        inValue_ = false;
    } else if (local == "rPh") {
        inPhonetic_ = false;
    } else if (local == "is") {
        inlineDepth_ = 0;
    } else if (local == "c" && inCell_) {
        EndCell();
    } else if (local == "row") {
        if (row_.row < nextRow_) {
            stream_->Fail("row " + std::to_string(row_.row + 1) +
                          " of the sheet comes after a row below it: the workbook is damaged");
            return;
        }
        nextRow_ = row_.row + 1;
        if (!row_.cells.empty()) {
            if (row_.row >= kMaxSheetRows) {
                stream_->Fail("the sheet has a cell past row " + GroupedCount(kMaxSheetRows) +
                              ", the last a spreadsheet has; it is refused");
                return;
            }
            sink_.Row(0, row_);
        }
    }
}

void XlsxSheetParser::Text(std::string_view text)
{
    if (inValue_) AppendBounded(value_, text, 8 * limit_ + 16);
}

void XlsxSheetParser::EndCell()
{
    inCell_ = false;
    nextColumn_ = column_ + 1;
    if (!hasValue_) return;
    SheetCell cell;
    cell.column = static_cast<std::uint32_t>(std::min(column_, kMaxSheetColumns));
    if (type_ == "s") {
        const std::uint64_t index = WholeNumber(value_, static_cast<std::uint64_t>(-1));
        if (index >= book_.shared.Size()) {
            stream_->Fail("cell " + CellName(column_, row_.row + 1) + " names shared string " + value_ + " of the " +
                          GroupedCount(book_.shared.Size()) + " there are: the workbook is damaged");
            return;
        }
        if (book_.shared.At(index).empty()) return;
        cell.kind = SheetCell::Kind::Shared;
        cell.shared = static_cast<std::uint32_t>(index);
    } else if (type_ == "inlineStr" || type_ == "str" || type_ == "e") {
        cell.text = type_ == "e" ? value_ : XstringText(value_);
    } else if (type_ == "b") {
        cell.text = value_ == "1" || value_ == "true" ? "TRUE" : "FALSE";
    } else if (type_ == "d") {
        cell.kind = SheetCell::Kind::Date;
        cell.text = value_;
    } else {
        cell.text = StoredNumberText(value_);
        double serial = 0;
        if (style_ < book_.dateStyles.size() && book_.dateStyles[style_] &&
            std::from_chars(cell.text.data(), cell.text.data() + cell.text.size(), serial).ec == std::errc()) {
            cell.kind = SheetCell::Kind::Date;
            cell.text = SerialDateText(serial, book_.date1904);
        }
    }
    if (cell.kind != SheetCell::Kind::Shared) {
        if (cell.text.empty()) return;
        if (cell.text.size() > limit_) cell.text.resize(limit_);
    }
    if (column_ >= kMaxSheetColumns) {
        stream_->Fail("the sheet has a cell past column " + GroupedCount(kMaxSheetColumns) +
                      " (XFD), the last a spreadsheet has; it is refused");
        return;
    }
    // Cells come in the order of their columns; one out of it starts anew.
    if (!row_.cells.empty() && row_.cells.back().column >= cell.column) {
        stream_->Fail("cell " + CellName(column_, row_.row + 1) +
                      " comes after a cell to its right: the workbook is damaged");
        return;
    }
    row_.cells.push_back(std::move(cell));
}

}  // namespace vorande
