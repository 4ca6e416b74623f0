#include "table/load_sources_file.h"

#include <array>
#include <cctype>
#include <charconv>
#include <optional>

#include "input/parse_number.h"
#include "io/csv_field.h"
#include "io/regular_file.h"
#include "table/csv_reader.h"
#include "table/table_source.h"

namespace vorande {

namespace {

constexpr std::size_t kFileLimit = 1 << 20;  // bytes; a sources file is a few lines
constexpr std::size_t kColumns = 13;

// The shortest text that reads back to the number.
std::string NumberText(double value)
{
    std::array<char, 32> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    if (error != std::errc()) return "";
    return std::string(buffer.data(), end);
}

void SetRange(const LoadRange& range, std::string& low, std::string& likely, std::string& high)
{
    low = NumberText(range.low);
    likely = NumberText(range.likely);
    high = NumberText(range.high);
}

// The key of a land use's own name: lower case words joined by "_".
std::string ShortNameOf(const std::string& name)
{
    std::string key;
    for (const char c : name) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else if (!key.empty() && key.back() != '_') {
            key += '_';
        }
    }
    while (!key.empty() && key.back() == '_') key.pop_back();
    return key.empty() ? "land_use" : key;
}

// Reads the number texts of one row, reporting each one that is not a number
// by the row's label and the field's word.
class RowReader {
public:
    RowReader(std::string label, std::vector<std::string>& errors) : label_(std::move(label)), errors_(errors) {}

    // The value of text; fallback where the text is empty and a fallback is
    // given; a report otherwise.
    double Number(const std::string& text, const char* word, std::optional<double> fallback = std::nullopt)
    {
        if (text.empty() && fallback) return *fallback;
        const ParsedNumber number = ParseNumber(text);
        if (text.empty() || number.errorPosition != 0) {
            errors_.push_back(label_ + ": the " + word + " \"" + text + "\" is not a number.");
            failed_ = true;
            return 0;
        }
        return static_cast<double>(number.value);
    }
    LoadRange Range(const std::string& low, const std::string& likely, const std::string& high, const char* word,
                    std::optional<LoadRange> fallback = std::nullopt)
    {
        LoadRange range;
        range.low = Number(low, word, fallback ? std::optional(fallback->low) : std::nullopt);
        range.likely = Number(likely, word, fallback ? std::optional(fallback->likely) : std::nullopt);
        range.high = Number(high, word, fallback ? std::optional(fallback->high) : std::nullopt);
        return range;
    }
    bool Failed() const { return failed_; }

private:
    std::string label_;
    std::vector<std::string>& errors_;
    bool failed_ = false;
};

bool IsDirectUnit(const std::string& unit) { return FoldedName(unit) == "kg/yr"; }

std::string Trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool IsCoefficientRegion(const std::string& text)
{
    for (const char* name : kCoefficientRegionNames)
        if (text == name) return true;
    return false;
}

// ---- CSV -------------------------------------------------------------------------------------------------------

constexpr std::size_t kNoLimit = static_cast<std::size_t>(-1);

// The records of a sources or coefficient file, each its fields, read as a
// lakes table's are (table/csv_reader.h) but with nothing detected: the
// separator is always the comma, and the numbers keep the input syntax
// (decimal point, no grouping) for ParseNumber. No cell is cut. False when a
// quote is never closed.
bool ReadCsvRecords(std::string_view bytes, std::vector<std::vector<std::string>>& records)
{
    StringSource source(bytes);
    CsvReader reader(source, kNoLimit);
    reader.SetSeparator(',');
    CsvRecord record;
    while (reader.Next(record, kNoLimit)) {
        if (record.unclosedQuote) return false;
        records.push_back(std::move(record.cells));
    }
    return true;
}

bool BlankRecord(const std::vector<std::string>& record)
{
    for (const std::string& field : record) {
        if (field.find_first_not_of(" \t") != std::string::npos) return false;
    }
    return true;
}

std::string LineMessage(const std::string& displayName, std::size_t line, const std::string& what)
{
    return "Cannot read file \"" + displayName + "\". Line " + std::to_string(line) + ": " + what;
}

std::optional<SourceKind> KindOfWord(const std::string& word)
{
    for (const SourceKind kind : {SourceKind::LandUse, SourceKind::Septic, SourceKind::Point, SourceKind::Internal}) {
        if (FoldedName(word) == FoldedName(SourceKindWord(kind))) return kind;
    }
    return std::nullopt;
}

std::optional<bool> YesNo(const std::string& text)
{
    const std::string folded = FoldedName(text);
    if (folded == "yes") return true;
    if (folded == "no") return false;
    return std::nullopt;
}

}  // namespace

LoadSourceRow LandUseRow(const LandUseCategory& category, const std::string& area, const std::string& unit)
{
    LoadSourceRow row;
    row.kind = SourceKind::LandUse;
    row.name = category.name;
    row.amount = area;
    row.unit = unit;
    SetRange(category.coefficient, row.low, row.likely, row.high);
    row.controllable = category.controllable;
    return row;
}

LoadSourceRow SepticRow()
{
    LoadSourceRow row;
    row.kind = SourceKind::Septic;
    row.name = "Septic systems";
    row.amount = "0";
    row.unit = "people";
    row.yearShare = "1";
    SetRange(DefaultSepticCoefficients().coefficient, row.low, row.likely, row.high);
    SetRange(DefaultSepticCoefficients().soilRetention, row.retentionLow, row.retentionLikely, row.retentionHigh);
    return row;
}

LoadSourceRow DirectLoadRow(SourceKind kind)
{
    LoadSourceRow row;
    row.kind = kind;
    row.name = kind == SourceKind::Internal ? "Internal load" : "Point source";
    row.amount = "0";
    row.unit = "kg/yr";
    return row;
}

const char* SourceKindWord(SourceKind kind)
{
    switch (kind) {
        case SourceKind::LandUse:
            return "land use";
        case SourceKind::Septic:
            return "septic";
        case SourceKind::Point:
            return "point";
        case SourceKind::Internal:
            return "internal";
    }
    return "";
}

std::vector<LoadSource> SourcesOfRows(const std::vector<LoadSourceRow>& rows,
                                      const std::vector<LandUseCategory>& categories, std::vector<std::string>& errors)
{
    std::vector<LoadSource> sources;
    for (const LoadSourceRow& row : rows) {
        LoadSource source;
        source.kind = row.kind;
        source.name = row.name;
        source.unit = row.unit;
        source.controllable = row.controllable;
        RowReader read(row.name.empty() ? SourceKindWord(row.kind) : row.name, errors);
        switch (row.kind) {
            case SourceKind::LandUse: {
                const LandUseCategory* category = FindLandUseCategory(categories, row.name);
                source.shortName = category ? category->shortName : ShortNameOf(row.name);
                if (category) source.name = category->name;
                source.amount = read.Number(row.amount, "area");
                source.coefficient = read.Range(row.low, row.likely, row.high, "coefficient",
                                                category ? std::optional(category->coefficient) : std::nullopt);
                break;
            }
            case SourceKind::Septic: {
                const SepticDefaults& defaults = DefaultSepticCoefficients();
                source.shortName = "septic";
                source.amount = read.Number(row.amount, "number of people");
                source.yearShare = read.Number(row.yearShare, "share of the year", 1.0);
                source.coefficient = read.Range(row.low, row.likely, row.high, "coefficient", defaults.coefficient);
                source.soilRetention = read.Range(row.retentionLow, row.retentionLikely, row.retentionHigh,
                                                  "soil retention", defaults.soilRetention);
                break;
            }
            case SourceKind::Point:
            case SourceKind::Internal: {
                source.shortName = row.kind == SourceKind::Point ? "point" : "internal";
                const bool direct = IsDirectUnit(row.unit);
                source.amount = read.Number(
                    row.amount, direct ? "load" : (row.kind == SourceKind::Point ? "flow" : "releasing area"));
                if (!direct) {
                    source.coefficient = read.Range(row.low, row.likely, row.high,
                                                    row.kind == SourceKind::Point ? "concentration" : "release rate");
                    source.days = read.Number(row.days, "days a year", 365.0);
                }
                break;
            }
        }
        if (!read.Failed()) sources.push_back(source);
    }
    return sources;
}

std::string LoadSourcesFileBytes(const std::vector<LoadSourceRow>& rows)
{
    std::string bytes(kLoadSourcesHeader);
    bytes += '\n';
    for (const LoadSourceRow& row : rows) {
        const std::array<const std::string*, 11> texts = {
            &row.name,         &row.amount,          &row.unit,          &row.low,       &row.likely, &row.high,
            &row.retentionLow, &row.retentionLikely, &row.retentionHigh, &row.yearShare, &row.days};
        bytes += SourceKindWord(row.kind);
        for (const std::string* text : texts) {
            bytes += ',';
            AppendCsvField(bytes, *text);
        }
        bytes += row.controllable ? ",yes\n" : ",no\n";
    }
    return bytes;
}

Result SaveLoadSources(const std::vector<LoadSourceRow>& rows, const std::string& path, const SaveSystemCalls& calls)
{
    return SaveFileSafely(path, LoadSourcesFileBytes(rows), calls);
}

Expected<std::vector<LoadSourceRow>> ReadLoadSourcesBytes(std::string_view bytes, const std::string& displayName)
{
    std::vector<std::vector<std::string>> records;
    if (!ReadCsvRecords(bytes, records))
        return Result::Failure("Cannot read file \"" + displayName + "\". A quote is never closed.");
    std::string header;
    if (!records.empty()) {
        for (std::size_t i = 0; i < records[0].size(); ++i) header += (i ? "," : "") + records[0][i];
    }
    if (FoldedName(header) != FoldedName(kLoadSourcesHeader))
        return Result::Failure("Cannot read file \"" + displayName + "\". It is not a load sources file.");
    std::vector<LoadSourceRow> read;
    for (std::size_t r = 1; r < records.size(); ++r) {
        const std::vector<std::string>& record = records[r];
        if (BlankRecord(record)) continue;
        const std::size_t line = r + 1;
        if (record.size() != kColumns)
            return Result::Failure(LineMessage(
                displayName, line,
                "it has " + std::to_string(record.size()) + " fields, not " + std::to_string(kColumns) + "."));
        const std::optional<SourceKind> kind = KindOfWord(record[0]);
        if (!kind)
            return Result::Failure(
                LineMessage(displayName, line, "\"" + record[0] + "\" is not land use, septic, point or internal."));
        const std::optional<bool> controllable = YesNo(record[12]);
        if (!controllable)
            return Result::Failure(
                LineMessage(displayName, line, "Controllable is \"" + record[12] + "\", not yes or no."));
        LoadSourceRow row;
        row.kind = *kind;
        std::array<std::string*, 11> texts = {
            &row.name,         &row.amount,          &row.unit,          &row.low,       &row.likely, &row.high,
            &row.retentionLow, &row.retentionLikely, &row.retentionHigh, &row.yearShare, &row.days};
        for (std::size_t i = 0; i < texts.size(); ++i) *texts[i] = record[i + 1];
        row.controllable = *controllable;
        read.push_back(std::move(row));
    }
    return read;
}

Expected<std::vector<LoadSourceRow>> OpenLoadSources(const std::string& path)
{
    std::string bytes;
    const ReadResult read = ReadRegularFile(path, kFileLimit, bytes);
    if (read.end != ReadEnd::Complete) return Result::Failure(read.message);
    return ReadLoadSourcesBytes(bytes, path);
}

Expected<std::vector<CoefficientRow>> ReadCoefficientTableBytes(std::string_view bytes, const std::string& displayName)
{
    std::vector<std::vector<std::string>> records;
    if (!ReadCsvRecords(bytes, records))
        return Result::Failure("Cannot read file \"" + displayName + "\". A quote is never closed.");
    static const std::array<const char*, 7> kHeader = {"Category", "Short name",   "Low",   "Most likely",
                                                       "High",     "Controllable", "Source"};
    // The optional EcoRegion column may stand anywhere; the others keep their order.
    std::vector<std::string> header = records.empty() ? std::vector<std::string>{} : records[0];
    std::optional<std::size_t> regionColumn;
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (FoldedName(header[i]) != "ecoregion" || regionColumn) continue;
        regionColumn = i;
    }
    if (regionColumn) header.erase(header.begin() + static_cast<std::ptrdiff_t>(*regionColumn));
    bool headerFits = header.size() == kHeader.size();
    for (std::size_t i = 0; headerFits && i < kHeader.size(); ++i)
        headerFits = FoldedName(header[i]) == FoldedName(kHeader[i]);
    if (!headerFits)
        return Result::Failure("Cannot read file \"" + displayName +
                               "\". Its first line is not \"Category,Short name,Low,Most likely,High,Controllable,"
                               "Source\" (with an EcoRegion column, if any, in any place).");
    const std::size_t fields = kHeader.size() + (regionColumn ? 1 : 0);
    std::vector<CoefficientRow> read;
    std::vector<std::string> errors;
    for (std::size_t r = 1; r < records.size(); ++r) {
        std::vector<std::string> record = records[r];
        if (BlankRecord(record)) continue;
        const std::size_t line = r + 1;
        if (record.size() != fields)
            return Result::Failure(LineMessage(
                displayName, line,
                "it has " + std::to_string(record.size()) + " fields, not " + std::to_string(fields) + "."));
        CoefficientRow row;
        if (regionColumn) {
            row.ecoRegion = Trimmed(record[*regionColumn]);
            record.erase(record.begin() + static_cast<std::ptrdiff_t>(*regionColumn));
        }
        LandUseCategory& category = row.category;
        category.name = record[0];
        category.shortName = record[1].empty() ? ShortNameOf(record[0]) : record[1];
        category.source = record[6];
        RowReader number(category.name, errors);
        category.coefficient = number.Range(record[2], record[3], record[4], "coefficient");
        const std::optional<bool> controllable = YesNo(record[5]);
        if (category.name.empty()) errors.push_back("a category has no name.");
        if (!controllable) errors.push_back(category.name + ": Controllable is \"" + record[5] + "\", not yes or no.");
        if (!row.ecoRegion.empty() && !IsCoefficientRegion(row.ecoRegion))
            errors.push_back(category.name + ": the EcoRegion \"" + row.ecoRegion +
                             "\" is not NLF, CHF, WCP or NGP (written whole, in capitals); leave it empty for every "
                             "ecoregion.");
        for (const CoefficientRow& earlier : read) {
            if (earlier.ecoRegion != row.ecoRegion) continue;
            if (FindLandUseCategory({earlier.category}, category.name) ||
                FindLandUseCategory({earlier.category}, category.shortName)) {
                errors.push_back(category.name + ": the category is named twice" +
                                 (row.ecoRegion.empty() ? std::string() : " for " + row.ecoRegion) + ".");
                break;
            }
        }
        if (!errors.empty()) return Result::Failure(LineMessage(displayName, line, errors.front()));
        // The range itself is checked as every land use's is.
        const SourcesResult check = ComputeSources({LandUseSource(category, 0, "ha")}, SourceLake{});
        if (!check.Computed()) return Result::Failure(LineMessage(displayName, line, check.errors.front()));
        category.controllable = *controllable;
        read.push_back(std::move(row));
    }
    if (read.empty()) return Result::Failure("Cannot read file \"" + displayName + "\". It names no category.");
    return read;
}

Expected<std::vector<CoefficientRow>> OpenCoefficientTable(const std::string& path)
{
    std::string bytes;
    const ReadResult read = ReadRegularFile(path, kFileLimit, bytes);
    if (read.end != ReadEnd::Complete) return Result::Failure(read.message);
    return ReadCoefficientTableBytes(bytes, path);
}

}  // namespace vorande
