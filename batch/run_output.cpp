/*
 * Writes one finished run as a JSON line, a CSV row or a binary record, and gives the CSV header
 * and the column list that go with the last two. The layout decides which groups of fields appear;
 * the record supplies their values. AppendCsvHeader and AppendCsvRow have to walk the fields in
 * the same order, and so do OutputColumns and AppendRecordRow, because cells are matched to names
 * by position alone. CSV rows and binary records therefore keep a place for each field of the
 * layout even when the record has no row details.
 */
#include "batch/run_output.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <tuple>

#include "batch/extra_writer.h"
#include "batch/output_fields.h"

namespace vorande {
namespace {

struct Box {
    std::string_view name;
    std::string ResultTexts::*text;
};

// The JSON line, CSV header, CSV row, column list and binary record each loop over this table and
// kTsiBoxes, so an entry added, removed or moved here changes the five together.
constexpr std::array<Box, 7> kOutputBoxes = {{
    {"AvgInTPEditBox", &ResultTexts::AvgInTPEditBox},
    {"PhosLoadEditBox", &ResultTexts::PhosLoadEditBox},
    {"CVtpEditBox", &ResultTexts::CVtpEditBox},
    {"PhosRetEditBox", &ResultTexts::PhosRetEditBox},
    {"OutVolEditBox", &ResultTexts::OutVolEditBox},
    {"ResTimeEditBox", &ResultTexts::ResTimeEditBox},
    {"WatLoadEditBox", &ResultTexts::WatLoadEditBox},
}};

constexpr std::array<Box, 4> kTsiBoxes = {{
    {"AvgTSIeditBox", &ResultTexts::AvgTSIeditBox},
    {"PhosTSIeditBox", &ResultTexts::PhosTSIeditBox},
    {"ChlrATSIeditBox", &ResultTexts::ChlrATSIeditBox},
    {"SecchiTSIeditBox", &ResultTexts::SecchiTSIeditBox},
}};

// Writes the grid as a list of rows, each a list of texts. Both indexes start at 1, so row 0 and
// column 0 are left out, and Cell takes the column before the row. The leading comma means a
// member must already stand in the object.
template <typename Grid>
void AppendJsonGrid(std::string& out, std::string_view name, const Grid& grid)
{
    out += ",\"";
    out += name;
    out += "\":[";
    for (int r = 1; r < Grid::kRows; ++r) {
        if (r > 1) out += ',';
        out += '[';
        for (int c = 1; c < Grid::kColumns; ++c) {
            if (c > 1) out += ',';
            AppendJsonString(out, grid.Cell(c, r));
        }
        out += ']';
    }
    out += ']';
}

// ,"name":"text" for a key that needs no escaping.
void AppendJsonMember(std::string& out, std::string_view name, std::string_view text)
{
    out += ",\"";
    out += name;
    out += "\":";
    AppendJsonString(out, text);
}

// Stands in, as null, where a record has fewer extras than the layout names.
constexpr ExtraValue kNoValue{};

// A Json value goes out as it stands, so its text has to be valid JSON already. A number that is
// not finite ends as null, since JSON has no way to write infinity or NaN.
void AppendJsonExtra(ExtraWriter& out, const ExtraValue& value)
{
    if (value.kind == ExtraValue::Kind::Json) {
        out.Put(value.text);
    } else if (value.kind == ExtraValue::Kind::Text) {
        if (NeedsNoJsonEscape(value.text)) {
            out.Put('"');
            out.Put(value.text);
            out.Put('"');
        } else {
            AppendJsonString(out.Line(), value.text);
        }
    } else if (value.kind == ExtraValue::Kind::Number && std::isfinite(value.number)) {
        out.PutNumber(value.number);
    } else {
        out.Put("null");
    }
}

// An empty cell is the null of CSV: nothing is written for a null or for a number that is not
// finite, and the caller has already put the separator.
void AppendCsvExtra(ExtraWriter& out, const ExtraValue& value, CsvStyle style)
{
    // This test comes first because such a text holds a decimal point, and the branch below could
    // put it out unchanged beside cells that use a comma.
    if (value.kind == ExtraValue::Kind::Json && style.decimalComma && IsPlainNumber(value.text)) {
        // A number written out once for many lakes (RecurringNumberTexts).
        out.PutNumberText(value.text, style.DecimalMark());
    } else if (value.kind == ExtraValue::Kind::Text || value.kind == ExtraValue::Kind::Json) {
        if (CsvFieldAsItStands(value.text, style.Separator()) && !FormulaLike(value.text)) {
            out.Put(value.text);
        } else {
            AppendCsvText(out.Line(), value.text, style);
        }
    } else if (value.kind == ExtraValue::Kind::Number && std::isfinite(value.number)) {
        out.PutNumber(value.number, style.DecimalMark());
    }
}

// Names a cell by row, then column, as CompStringGrid.1.2 for row 1, column 2. Each index is made
// into one digit, so the scheme holds only while the indexes stay below 10.
template <typename Grid>
void AppendGridHeader(std::string& line, std::string_view name, char separator)
{
    for (int r = 1; r < Grid::kRows; ++r)
        for (int c = 1; c < Grid::kColumns; ++c) {
            line += separator;
            line += name;
            line += '.';
            line += static_cast<char>('0' + r);
            line += '.';
            line += static_cast<char>('0' + c);
        }
}

template <typename Grid>
void AppendGridCells(std::string& line, const Grid& grid, CsvStyle style)
{
    for (int r = 1; r < Grid::kRows; ++r)
        for (int c = 1; c < Grid::kColumns; ++c) {
            line += style.Separator();
            AppendCsvResultText(line, grid.Cell(c, r), style);
        }
}

void AppendCount(std::string& out, std::size_t count)
{
    // A 64-bit count has at most 20 digits, so the buffer suffices and the result needs no check.
    // to_chars adds no terminator, hence the end pointer.
    std::array<char, 24> buffer;
    const std::to_chars_result end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), count);
    out.append(buffer.data(), end.ptr);
}

// The missing observations' names, each quoted for JSON or bare for CSV,
// joined by the separator.
void AppendNotSampled(std::string& out, const NotSampledMarks& marks, std::string_view separator, bool quoted)
{
    const std::array<std::pair<bool, std::string_view>, 3> observations = {
        {{marks.ObsTP, "ObsTPText"}, {marks.ObsChlrA, "ObsChlrAText"}, {marks.ObsSecchi, "ObsSecchiText"}}};
    // The separator goes before each name but the first one written, which need not be the first
    // in the list: with TP sampled and the other two missing, the text starts at ObsChlrAText.
    bool first = true;
    for (const auto& [missing, name] : observations) {
        if (!missing) continue;
        if (!first) out += separator;
        first = false;
        if (quoted) {
            AppendJsonString(out, name);
        } else {
            out += name;
        }
    }
}

}  // namespace

// Each member after source brings its own leading comma, so optional groups can be left out
// without a stray one. The columns and extras loops run over the layout's names, not the record's
// values, so a short record still gets each key, with an empty string or null.
void AppendJsonLine(std::string& out, const OutputLayout& layout, const RunRecord& record)
{
    out += "{\"source\":";
    AppendJsonString(out, record.source);
    AppendJsonMember(out, "message", record.message);
    out += record.calculated ? ",\"Calculated\":true" : ",\"Calculated\":false";
    for (const Box& box : kOutputBoxes) AppendJsonMember(out, box.name, record.texts.*box.text);
    AppendJsonGrid(out, "CompStringGrid", record.texts.CompStringGrid);
    AppendJsonGrid(out, "ChlrStringGrid", record.texts.ChlrStringGrid);
    for (const Box& box : kTsiBoxes) AppendJsonMember(out, box.name, record.texts.*box.text);
    // Without row details this group is left out whole, unlike in CSV, where its cells must keep
    // their places.
    if (layout.tableRows && record.row != nullptr) {
        const RowDetails& row = *record.row;
        out += ",\"line\":";
        AppendCount(out, row.line);
        AppendJsonMember(out, "LakeName", row.lakeName);
        AppendJsonMember(out, "field", row.field);
        out += ",\"warnings\":[";
        for (std::size_t k = 0; k < row.warnings.size(); ++k) {
            if (k > 0) out += ',';
            AppendJsonString(out, row.warnings[k]);
        }
        out += "],\"columns\":{";
        for (std::size_t k = 0; k < layout.columnNames.size(); ++k) {
            if (k > 0) out += ',';
            AppendJsonString(out, layout.columnNames[k]);
            out += ':';
            AppendJsonString(out, k < row.columns.size() ? std::string_view(row.columns[k]) : std::string_view());
        }
        out += '}';
    }
    if (record.row != nullptr) {
        ExtraWriter extras(out);
        for (std::size_t k = 0; k < layout.extraNames.size(); ++k) {
            // The extra names are the program's own, [a-z0-9_]: no escape.
            extras.PutKey(layout.extraNames[k]);
            AppendJsonExtra(extras, k < record.row->extras.size() ? record.row->extras[k] : kNoValue);
        }
    }
    if (layout.notSampled) {
        out += ",\"not_sampled\":[";
        if (record.row != nullptr) AppendNotSampled(out, record.row->notSampled, ",", true);
        out += ']';
    }
    out += "}\n";
}

// Names the cells of AppendCsvRow in their order; a change to one needs the same change to the
// other. Column and extra names go through AppendCsvText because they could need quoting, while
// the fixed names go out as they are.
void AppendCsvHeader(std::string& out, const OutputLayout& layout)
{
    const CsvStyle style = layout.csvStyle;
    const char separator = style.Separator();
    out += "source";
    out += separator;
    out += "message";
    out += separator;
    out += "Calculated";
    for (const Box& box : kOutputBoxes) {
        out += separator;
        out += box.name;
    }
    AppendGridHeader<CompGrid>(out, "CompStringGrid", separator);
    AppendGridHeader<ChlrGrid>(out, "ChlrStringGrid", separator);
    for (const Box& box : kTsiBoxes) {
        out += separator;
        out += box.name;
    }
    if (layout.tableRows) {
        for (const std::string_view name : {"line", "LakeName", "field", "warnings"}) {
            out += separator;
            out += name;
        }
        for (const std::string& name : layout.columnNames) {
            out += separator;
            AppendCsvText(out, name, style);
        }
    }
    for (const std::string& name : layout.extraNames) {
        out += separator;
        AppendCsvText(out, name, style);
    }
    if (layout.notSampled) {
        out += separator;
        out += "not_sampled";
    }
    out += "\r\n";
}

// Each separator is written whether or not its cell has a value, so a record without row details
// still has as many cells as the header.
void AppendCsvRow(std::string& out, const OutputLayout& layout, const RunRecord& record)
{
    const CsvStyle style = layout.csvStyle;
    const char separator = style.Separator();
    AppendCsvText(out, record.source, style);
    out += separator;
    AppendCsvText(out, record.message, style);
    out += separator;
    // Logical values as R, pandas and spreadsheets read them.
    out += record.calculated ? "TRUE" : "FALSE";
    for (const Box& box : kOutputBoxes) {
        out += separator;
        AppendCsvResultText(out, record.texts.*box.text, style);
    }
    AppendGridCells(out, record.texts.CompStringGrid, style);
    AppendGridCells(out, record.texts.ChlrStringGrid, style);
    for (const Box& box : kTsiBoxes) {
        out += separator;
        AppendCsvResultText(out, record.texts.*box.text, style);
    }
    const RowDetails* row = record.row;
    if (layout.tableRows) {
        out += separator;
        if (row != nullptr) AppendCount(out, row->line);
        out += separator;
        if (row != nullptr) AppendCsvText(out, row->lakeName, style);
        out += separator;
        if (row != nullptr) AppendCsvText(out, row->field, style);
        out += separator;
        // The warnings in one cell, joined by "; ", quoted as one field
        // (always with ';' between cells, when there are two or more).
        if (row != nullptr) {
            const std::span<const std::string> warnings = row->warnings;
            // With a decimal comma, the warnings a and b"c make the cell "a; b""c": the outer
            // quotes keep the join in one field, and the inner quote is doubled.
            bool needsQuotes = style.decimalComma && warnings.size() > 1;
            for (const std::string& warning : warnings)
                needsQuotes = needsQuotes || !CsvFieldAsItStands(warning, separator);
            if (needsQuotes) out += '"';
            // The apostrophe goes inside the quotes because it is part of the cell's text, where
            // it keeps a spreadsheet from taking the cell for a formula.
            if (FormulaLike(warnings)) out += '\'';
            for (std::size_t k = 0; k < warnings.size(); ++k) {
                if (k > 0) out += "; ";
                for (const char c : warnings[k]) {
                    if (needsQuotes && c == '"') out += '"';
                    out += c;
                }
            }
            if (needsQuotes) out += '"';
        }
        for (std::size_t k = 0; k < layout.columnNames.size(); ++k) {
            out += separator;
            if (row != nullptr && k < row->columns.size()) AppendCsvText(out, row->columns[k], style);
        }
    }
    {
        // The braces end the writer's life before the lines below append to out directly.
        ExtraWriter extras(out);
        for (std::size_t k = 0; k < layout.extraNames.size(); ++k) {
            extras.Put(separator);
            if (row != nullptr && k < row->extras.size()) AppendCsvExtra(extras, row->extras[k], style);
        }
    }
    if (layout.notSampled) {
        out += separator;
        if (row != nullptr) {
            // Two or more names joined by "; " hold the separator ';'.
            const std::size_t count =
                static_cast<std::size_t>(row->notSampled.ObsTP) + row->notSampled.ObsChlrA + row->notSampled.ObsSecchi;
            const bool quoted = style.decimalComma && count > 1;
            if (quoted) out += '"';
            AppendNotSampled(out, row->notSampled, "; ", false);
            if (quoted) out += '"';
        }
    }
    out += "\r\n";
}

// ---- records for a program's columns ----------------------------------------

namespace {

// The extra values that are words or truth values; every other one is a
// number (or null).
constexpr std::array<std::string_view, 5> kTextExtras = {"eco_region", "target", "target_message",
                                                         "calibrated_target_message", "chance_message"};
constexpr std::string_view kLogicalExtra = "calibration_significant";

// The column list and the record writer both ask here, so that they work from the same kind. A
// name not listed counts as a number, so a new extra that holds words has to be entered in
// kTextExtras, or its column is declared Number.
ColumnKind ExtraKind(std::string_view name)
{
    if (name == kLogicalExtra) return ColumnKind::Logical;
    for (const std::string_view text : kTextExtras)
        if (name == text) return ColumnKind::Text;
    return ColumnKind::Number;
}

// Bytes go out as they lie in memory, so whoever reads them needs the same byte order and the same
// sizes.
void AppendRaw(std::string& out, const void* bytes, std::size_t size)
{
    out.append(static_cast<const char*>(bytes), size);
}

// Each cell begins with a letter for its type: n for null, d for a double, b for a truth value, t
// for text. Null has nothing after it.
void PutNull(std::string& out) { out += 'n'; }

void PutNumber(std::string& out, double value)
{
    out += 'd';
    AppendRaw(out, &value, sizeof value);
}

void PutLogical(std::string& out, bool value)
{
    out += 'b';
    out += value ? '\1' : '\0';
}

// A four-byte length stands before the text and no terminator after it, so the text may hold any
// byte but its size has to fit 32 bits. TP takes seven bytes: the letter t, the length 2, then T
// and P.
void PutText(std::string& out, std::string_view text)
{
    out += 't';
    const auto size = static_cast<std::uint32_t>(text.size());
    AppendRaw(out, &size, sizeof size);
    out += text;
}

// An extra value in the kind of its column: a number that the line keeps as
// its text (the calibration values, written out once per region) read back
// to its double, and the truth values CSV writes as TRUE and FALSE.
void PutExtra(std::string& out, const ExtraValue& value, ColumnKind kind)
{
    // Null is settled first, whatever the column's kind; otherwise a missing truth value would be
    // written as false.
    if (value.kind == ExtraValue::Kind::Null) return PutNull(out);
    if (kind == ColumnKind::Number) {
        if (value.kind == ExtraValue::Kind::Number) {
            if (std::isfinite(value.number)) return PutNumber(out, value.number);
            return PutNull(out);
        }
        double number = 0;
        const char* end = value.text.data() + value.text.size();
        const std::from_chars_result read = std::from_chars(value.text.data(), end, number);
        // The whole text has to be a number: from 12abc from_chars takes 12 and stops at the a, so
        // the cell goes out as text even in a number column.
        if (read.ec == std::errc() && read.ptr == end) return PutNumber(out, number);
        return PutText(out, value.text);
    }
    // Only these two spellings are true; any other text is written as false.
    if (kind == ColumnKind::Logical && value.kind != ExtraValue::Kind::Number)
        return PutLogical(out, value.text == "TRUE" || value.text == "true");
    // A number in a text or logical column keeps its own type letter, so a reader has to go by the
    // letter of each cell, not by the column's kind alone.
    if (value.kind == ExtraValue::Kind::Number) return PutNumber(out, value.number);
    PutText(out, value.text);
}

// The observations not sampled, as the CSV cell names them.
std::string NotSampledText(const NotSampledMarks& marks)
{
    std::string text;
    AppendNotSampled(text, marks, "; ", false);
    return text;
}

}  // namespace

// Describes the cells of AppendRecordRow one for one and in the same order. The layout has to be
// the same in both calls, since it decides which columns exist.
std::vector<OutputColumn> OutputColumns(const OutputLayout& layout)
{
    std::vector<OutputColumn> columns;
    auto text = [&columns](std::string name) { columns.push_back({std::move(name), ColumnKind::Text}); };
    text("source");
    text("message");
    columns.push_back({"Calculated", ColumnKind::Logical});
    for (const Box& box : kOutputBoxes) text(std::string(box.name));
    for (const auto& [name, rows, cells] : {std::tuple{"CompStringGrid", CompGrid::kRows, CompGrid::kColumns},
                                            std::tuple{"ChlrStringGrid", ChlrGrid::kRows, ChlrGrid::kColumns}})
        for (int r = 1; r < rows; ++r)
            for (int c = 1; c < cells; ++c)
                text(std::string(name) + '.' + static_cast<char>('0' + r) + '.' + static_cast<char>('0' + c));
    for (const Box& box : kTsiBoxes) text(std::string(box.name));
    if (layout.tableRows) {
        columns.push_back({"line", ColumnKind::Number});
        for (const char* name : {"LakeName", "field", "warnings"}) text(name);
        for (const std::string& name : layout.columnNames) text(name);
    }
    for (const std::string& name : layout.extraNames) columns.push_back({name, ExtraKind(name)});
    if (layout.notSampled) text("not_sampled");
    return columns;
}

// Writes a record as a four-byte size and then its cells. The size is known only at the end, so
// zero is written first and overwritten last. Without row details the cells are still there: nulls
// for the four table fields and the extras, empty texts for the passed-through columns and the
// observations not sampled.
void AppendRecordRow(std::string& out, const OutputLayout& layout, const RunRecord& record)
{
    // An offset, not a pointer, because the string may move its storage while it grows.
    const std::size_t start = out.size();
    const std::uint32_t placeholder = 0;
    AppendRaw(out, &placeholder, sizeof placeholder);
    PutText(out, record.source);
    PutText(out, record.message);
    PutLogical(out, record.calculated);
    for (const Box& box : kOutputBoxes) PutText(out, record.texts.*box.text);
    for (int r = 1; r < CompGrid::kRows; ++r)
        for (int c = 1; c < CompGrid::kColumns; ++c) PutText(out, record.texts.CompStringGrid.Cell(c, r));
    for (int r = 1; r < ChlrGrid::kRows; ++r)
        for (int c = 1; c < ChlrGrid::kColumns; ++c) PutText(out, record.texts.ChlrStringGrid.Cell(c, r));
    for (const Box& box : kTsiBoxes) PutText(out, record.texts.*box.text);
    const RowDetails* row = record.row;
    if (layout.tableRows) {
        if (row != nullptr) {
            PutNumber(out, static_cast<double>(row->line));
            PutText(out, row->lakeName);
            PutText(out, row->field);
            std::string warnings;
            for (std::size_t k = 0; k < row->warnings.size(); ++k) {
                if (k > 0) warnings += "; ";
                warnings += row->warnings[k];
            }
            PutText(out, warnings);
        } else {
            for (int k = 0; k < 4; ++k) PutNull(out);
        }
        for (std::size_t k = 0; k < layout.columnNames.size(); ++k) {
            if (row != nullptr && k < row->columns.size()) {
                PutText(out, row->columns[k]);
            } else {
                PutText(out, "");
            }
        }
    }
    for (std::size_t k = 0; k < layout.extraNames.size(); ++k) {
        if (row != nullptr && k < row->extras.size()) {
            PutExtra(out, row->extras[k], ExtraKind(layout.extraNames[k]));
        } else {
            PutNull(out);
        }
    }
    if (layout.notSampled) {
        if (row != nullptr) {
            PutText(out, NotSampledText(row->notSampled));
        } else {
            PutText(out, "");
        }
    }
    // The size leaves out its own four bytes: a record that takes 104 bytes in out stores 100.
    // With it a reader can step from one record to the next.
    const auto size = static_cast<std::uint32_t>(out.size() - start - sizeof placeholder);
    std::memcpy(out.data() + start, &size, sizeof size);
}

}  // namespace vorande
