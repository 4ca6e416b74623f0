// The cells of a workbook's sheets as their XML stores them, for
// table/workbook_records.h: an .xlsx (its workbook, relationships, shared
// strings, number formats and sheets) and an .ods (its content.xml). Only
// the cells that hold something are kept; a number is its stored double as
// the shortest text that reads back to it, with a '.' decimal and no
// grouping; a cell formatted as a date or a time holds its ISO 8601 text and
// is marked, since it is no number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "io/expected.h"
#include "io/result.h"
#include "table/workbook_archive.h"
#include "table/workbook_xml.h"

namespace vorande {

// The largest sheet the spreadsheets make: a cell past these is refused.
inline constexpr std::uint64_t kMaxSheetRows = 1'048'576;
inline constexpr std::uint64_t kMaxSheetColumns = 16'384;
// The merged ranges of an .xlsx sheet kept to empty their covered cells.
inline constexpr std::size_t kMaxMergedRanges = 1'048'576;
// The shared strings of an .xlsx held in memory: their text and index.
inline constexpr std::uint64_t kMaxSharedStringBytes = 512 * kMiB;

struct SheetCell {
    enum class Kind : std::uint8_t { Text, Shared, Date };
    std::uint32_t column = 0;  // from 0
    std::uint32_t repeat = 1;  // the same cell in this many columns (an .ods's repeated cells)
    Kind kind = Kind::Text;
    std::uint32_t shared = 0;  // Shared: its index among the shared strings
    std::string text;          // Text and Date: at most the cell limit and one byte more
};

struct SheetRow {
    std::uint64_t row = 0;         // from 0
    std::uint64_t repeat = 1;      // the same row this many times (an .ods's repeated rows)
    std::vector<SheetCell> cells;  // the cells that hold something, by column
};

// Where a sheet's rows go as they are read: only rows with a cell that holds
// something, in the order of the sheet; table counts the sheets from 0.
class SheetRowSink {
public:
    virtual ~SheetRowSink() = default;
    virtual void Row(std::size_t table, SheetRow& row) = 0;
};

// Cells from row 0 and column 0 up to these hold everything a sheet holds.
struct SheetExtent {
    std::uint64_t rows = 0;
    std::uint64_t columns = 0;
    void Add(const SheetRow& row);
};

// A range of merged cells, from the first row and column to the last.
struct MergedRange {
    std::uint32_t firstRow = 0;
    std::uint32_t firstColumn = 0;
    std::uint32_t lastRow = 0;
    std::uint32_t lastColumn = 0;
};

// The shared strings of an .xlsx, in one block of text.
class SharedStrings {
public:
    std::size_t Size() const { return ends_.size(); }
    std::string_view At(std::size_t index) const
    {
        const std::uint64_t start = index == 0 ? 0 : ends_[index - 1];
        return std::string_view(text_).substr(start, ends_[index] - start);
    }
    // False when the strings would take more than kMaxSharedStringBytes.
    bool Add(std::string_view text);

private:
    std::string text_;
    std::vector<std::uint64_t> ends_;
};

// The name of a cell, as a spreadsheet shows it: column from 0, row from 1
// ("B7").
std::string CellName(std::size_t column, std::size_t row);

// Whether an .xlsx number format (its id, and its code for a format of the
// workbook's own) shows a date or a time: the built-in 14 to 22 and 45 to 47,
// or a code with a day, month, year, hour or second outside its quoted text.
bool IsDateFormat(unsigned id, std::string_view code);

// A date serial of a workbook (days since 1899-12-30, or since 1904-01-01 in
// the 1904 date system) as ISO 8601: "2021-06-15", "2021-06-15T10:30:00", or
// "10:30:00" for a time of no day.
std::string SerialDateText(double serial, bool date1904);

// What an .xlsx holds besides its sheets' cells.
struct XlsxBook {
    std::vector<std::string> names;  // the sheets, in the workbook's order
    std::vector<std::string> paths;  // each sheet's member
    std::vector<bool> charts;        // a chart sheet, no table of cells
    bool date1904 = false;
    SharedStrings shared;
    std::vector<bool> dateStyles;  // by cell format (the s of a cell)
};

// The workbook, its relationships, shared strings and number formats.
Expected<XlsxBook> ReadXlsxBook(const WorkbookArchive& archive, std::size_t cellByteLimit);

// The cells of an .xlsx sheet, to sink; the merged ranges are kept.
class XlsxSheetParser : public XmlHandler {
public:
    XlsxSheetParser(const XlsxBook& book, std::size_t cellByteLimit, SheetRowSink& sink)
        : book_(book), limit_(cellByteLimit + 1), sink_(sink)
    {
    }
    void SetStream(XmlStream& stream) { stream_ = &stream; }
    const std::vector<MergedRange>& Merged() const { return merged_; }

    void Start(std::string_view space, std::string_view local, const XmlAttributes& attributes) override;
    void End(std::string_view space, std::string_view local) override;
    void Text(std::string_view text) override;

private:
    void EndCell();

    const XlsxBook& book_;
    std::size_t limit_;
    SheetRowSink& sink_;
    XmlStream* stream_ = nullptr;
    std::vector<MergedRange> merged_;
    bool inSheetData_ = false;
    bool inCell_ = false;
    bool inValue_ = false;  // a <v>, or a <t> of an inline string
    std::size_t inlineDepth_ = 0;
    bool inPhonetic_ = false;
    std::uint64_t nextRow_ = 0;  // the row after the last one read: rows come in order
    std::uint64_t nextColumn_ = 0;
    SheetRow row_;
    std::uint64_t column_ = 0;
    std::size_t style_ = 0;
    std::string type_;
    bool hasValue_ = false;
    std::string value_;
};

}  // namespace vorande
