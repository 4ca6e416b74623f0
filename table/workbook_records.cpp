#include "table/workbook_records.h"

#include <algorithm>
#include <cctype>

#include "table/ods_sheet.h"
#include "table/shown_text.h"

namespace vorande {
namespace {

constexpr std::string_view kOdsMimeType = "application/vnd.oasis.opendocument.spreadsheet";

std::string AsciiLower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

// The first bytes of a member (the mimetype of an OpenDocument file).
std::string MemberStart(const WorkbookArchive& archive, const std::string& name)
{
    const Expected<std::unique_ptr<WorkbookMember>> member = archive.OpenMember(name);
    if (!member) return "";
    char buffer[128];
    std::string error;
    const long got = (*member)->Read(buffer, sizeof buffer, error);
    return got > 0 ? std::string(buffer, static_cast<std::size_t>(got)) : "";
}

}  // namespace

WorkbookRecords::WorkbookRecords(std::size_t cellByteLimit) : cellByteLimit_(cellByteLimit) {}

WorkbookRecords::~WorkbookRecords() = default;

void WorkbookRecords::Row(std::size_t table, SheetRow& row)
{
    if (firstPass_) {
        if (format_ == WorkbookFormat::Ods) {
            if (odsExtents_.size() <= table) odsExtents_.resize(table + 1);
            odsExtents_[table].Add(row);
        } else {
            extent_.Add(row);
        }
        return;
    }
    rows_.push_back(std::move(row));
    row = SheetRow{};
}

Result WorkbookRecords::Choose(const std::optional<std::string>& sheet)
{
    if (names_.empty()) return Result::Failure("the workbook has no sheet");
    if (!sheet) {
        sheet_ = 0;
        return {};
    }
    // A sheet of that name, else of that name in another case, else the Nth.
    auto named = std::find(names_.begin(), names_.end(), *sheet);
    if (named == names_.end())
        named = std::find_if(names_.begin(), names_.end(),
                             [&](const std::string& name) { return AsciiLower(name) == AsciiLower(*sheet); });
    if (named != names_.end()) {
        sheet_ = static_cast<std::size_t>(named - names_.begin());
        return {};
    }
    const bool digits = !sheet->empty() && sheet->size() < 10 &&
                        std::all_of(sheet->begin(), sheet->end(), [](unsigned char c) { return std::isdigit(c); });
    if (digits) {
        const std::size_t number = std::stoul(*sheet);
        if (number >= 1 && number <= names_.size()) {
            sheet_ = number - 1;
            return {};
        }
    }
    std::string sheets;
    for (std::size_t k = 0; k < names_.size(); ++k) sheets += (k > 0 ? ", " : "") + ShownQuoted(names_[k]);
    return Result::Failure("--sheet " + ShownQuoted(*sheet) + ": the workbook has no such sheet; its " +
                           (names_.size() == 1 ? "sheet is " : "sheets are ") + sheets +
                           " (--sheet NAME, or N from 1 to " + std::to_string(names_.size()) + ")");
}

Result WorkbookRecords::Open(std::string bytes, const std::optional<std::string>& sheet)
{
    if (Result opened = archive_.Open(std::move(bytes)); !opened) return opened;
    if (archive_.Has("content.xml") && !archive_.Has("xl/workbook.xml")) {
        const std::string mime =
            archive_.Has("mimetype") ? MemberStart(archive_, "mimetype") : std::string(kOdsMimeType);
        if (!mime.starts_with(kOdsMimeType))
            return Result::Failure("the file is an OpenDocument file of another kind (" + ShownQuoted(mime) +
                                   "), not a spreadsheet");
        format_ = WorkbookFormat::Ods;
        // One reading of every sheet: their names, how far each one's cells
        // reach, and that the XML is sound.
        OdsSheetParser parser(OdsSheetParser::kEverySheet, cellByteLimit_, *this);
        const Expected<std::unique_ptr<WorkbookMember>> member = archive_.OpenMember("content.xml");
        if (!member) return member.Status();
        XmlStream stream(**member, "content.xml", parser);
        parser.SetStream(stream);
        if (Result read = stream.ParseAll(); !read) return read;
        names_ = parser.Names();
        if (Result chosen = Choose(sheet); !chosen) return chosen;
        if (sheet_ < odsExtents_.size()) extent_ = odsExtents_[sheet_];
    } else {
        format_ = WorkbookFormat::Xlsx;
        if (!archive_.Has("[Content_Types].xml"))
            return Result::Failure(
                "the zip file is no workbook (an .xlsx or .ods): it has neither "
                "[Content_Types].xml nor content.xml");
        Expected<XlsxBook> book = ReadXlsxBook(archive_, cellByteLimit_);
        if (!book) return book.Status();
        book_ = *std::move(book);
        names_ = book_.names;
        if (Result chosen = Choose(sheet); !chosen) return chosen;
        if (book_.charts[sheet_])
            return Result::Failure("sheet " + ShownQuoted(names_[sheet_]) + " is a chart, not a sheet of cells");
        if (!archive_.Has(book_.paths[sheet_]))
            return Result::Failure("the workbook lacks the cells of sheet " + ShownQuoted(names_[sheet_]) + " (" +
                                   ShownQuoted(book_.paths[sheet_]) + "): it is damaged");
        // The sheet read once through: how far its cells reach, its merged
        // ranges, and that its XML is sound.
        XlsxSheetParser parser(book_, cellByteLimit_, *this);
        const Expected<std::unique_ptr<WorkbookMember>> member = archive_.OpenMember(book_.paths[sheet_]);
        if (!member) return member.Status();
        XmlStream stream(**member, book_.paths[sheet_], parser);
        parser.SetStream(stream);
        if (Result read = stream.ParseAll(); !read) return read;
        merged_ = parser.Merged();
        std::sort(merged_.begin(), merged_.end(),
                  [](const MergedRange& a, const MergedRange& b) { return a.firstRow < b.firstRow; });
    }
    firstPass_ = false;
    return StartReading();
}

Result WorkbookRecords::StartReading()
{
    const std::string name = format_ == WorkbookFormat::Ods ? "content.xml" : book_.paths[sheet_];
    Expected<std::unique_ptr<WorkbookMember>> member = archive_.OpenMember(name);
    member_ = member ? *std::move(member) : nullptr;
    if (!member_) return member.Status();
    if (format_ == WorkbookFormat::Ods) {
        auto parser = std::make_unique<OdsSheetParser>(sheet_, cellByteLimit_, static_cast<SheetRowSink&>(*this));
        stream_ = std::make_unique<XmlStream>(*member_, name, *parser);
        parser->SetStream(*stream_);
        parser_ = std::move(parser);
    } else {
        auto parser = std::make_unique<XlsxSheetParser>(book_, cellByteLimit_, static_cast<SheetRowSink&>(*this));
        stream_ = std::make_unique<XmlStream>(*member_, name, *parser);
        parser->SetStream(*stream_);
        parser_ = std::move(parser);
    }
    return {};
}

bool WorkbookRecords::Covered(std::uint64_t row, std::uint64_t column)
{
    for (const MergedRange& range : activeMerged_)
        if (column >= range.firstColumn && column <= range.lastColumn &&
            !(row == range.firstRow && column == range.firstColumn))
            return true;
    return false;
}

std::string_view WorkbookRecords::CellText(const SheetCell& cell) const
{
    const std::string_view text = cell.kind == SheetCell::Kind::Shared ? book_.shared.At(cell.shared) : cell.text;
    return text;
}

bool WorkbookRecords::Next(CsvRecord& record, std::size_t maxCells, std::size_t maxBytes)
{
    if (!error_.empty() || next_ >= extent_.rows) return false;
    // The rows read so far that lie before this one are done with; the next
    // that holds something may still be to read.
    for (;;) {
        while (!rows_.empty() && rows_.front().row + rows_.front().repeat <= next_) rows_.pop_front();
        if (!rows_.empty() || !stream_) break;
        if (!stream_->Feed()) {
            if (stream_->Failed()) {
                error_ = stream_->Error();
                return false;
            }
            stream_.reset();
        }
    }
    const std::uint64_t row = next_++;
    const SheetRow* cells = !rows_.empty() && rows_.front().row <= row ? &rows_.front() : nullptr;

    // The merged ranges over this row.
    while (nextMerged_ < merged_.size() && merged_[nextMerged_].firstRow <= row)
        activeMerged_.push_back(merged_[nextMerged_++]);
    std::erase_if(activeMerged_, [&](const MergedRange& range) { return range.lastRow < row; });

    const std::size_t width = static_cast<std::size_t>(extent_.columns);
    const std::size_t kept = std::min(width, maxCells);
    record.cells.resize(kept);
    for (std::string& cell : record.cells) cell.clear();
    record.cellCount = width;
    record.blank = false;
    record.line = static_cast<std::size_t>(row + 1);
    record.lastLine = record.line;
    record.unclosedQuote = false;
    record.tooLong = false;
    record.textBeyond = false;
    record.cellCut = false;
    record.endsAtLoneCr = false;
    record.dateCells.clear();
    if (cells == nullptr) return true;
    std::size_t bytes = 0;
    for (const SheetCell& cell : cells->cells) {
        const std::string_view text = CellText(cell);
        for (std::uint64_t column = cell.column; column < std::uint64_t{cell.column} + cell.repeat; ++column) {
            if (!activeMerged_.empty() && Covered(row, column)) continue;
            if (column >= kept) {
                record.textBeyond = true;
                break;
            }
            std::string& target = record.cells[static_cast<std::size_t>(column)];
            target.assign(text.substr(0, cellByteLimit_));
            if (text.size() > cellByteLimit_) record.cellCut = true;
            if (cell.kind == SheetCell::Kind::Date) record.dateCells.push_back(static_cast<std::size_t>(column));
            bytes += target.size() + 1;
            if (bytes > maxBytes) {
                record.tooLong = true;
                return true;
            }
        }
        if (record.textBeyond) break;
    }
    return true;
}

std::string DateCellProblem(const CsvRecord& record, std::string_view field, std::size_t column)
{
    if (std::find(record.dateCells.begin(), record.dateCells.end(), column) == record.dateCells.end()) return "";
    const std::string text = column < record.cells.size() ? record.cells[column] : std::string();
    return std::string(field) + " in cell " + CellName(column, record.line) + " is a date or a time (" +
           ShownText(text) + "), not a number: the workbook formats the cell as a date; give it a number format";
}

}  // namespace vorande
