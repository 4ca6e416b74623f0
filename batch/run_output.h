// What vorande-run prints for one run: a JSON object on one line, or a CSV
// row under a header. Other programs read this output, so its keys, their
// order and the texts in them change only on purpose: today's keys come
// first and stay as they are; a table row then carries where it came from
// and what was noticed on the way, then the table's own columns that the
// model does not read, then any extra values, then the observations the
// lake was not sampled for, always in that order.
//
// Lines are written straight into a caller's buffer, which the caller keeps
// and reuses; nothing is allocated per value once the buffer has grown.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "batch/output_fields.h"
#include "model/not_sampled.h"
#include "model/result_texts.h"

namespace vorande {

// A value written after everything else: a number at full precision (JSON
// null and an empty CSV cell when absent or not finite), a text, or a JSON
// value already written out (a list, say), put into a JSON line as it is
// and into a CSV row as a text (a number written out, as a number).
struct ExtraValue {
    enum class Kind { Null, Number, Text, Json };
    Kind kind = Kind::Null;
    double number = 0;
    std::string_view text;

    static ExtraValue Number(double value) { return {Kind::Number, value, {}}; }
    static ExtraValue Text(std::string_view value) { return {Kind::Text, 0, value}; }
    static ExtraValue Json(std::string_view value) { return {Kind::Json, 0, value}; }
};

// The keys and columns one invocation writes beyond today's, fixed before the
// first line so that every line (and the CSV header) has the same shape.
struct OutputLayout {
    // Lines of a lakes table: after today's keys come line, LakeName, field,
    // warnings and the passed-through columns.
    bool tableRows = false;
    std::vector<std::string> columnNames;  // the table's columns that name no input field, in its order
    std::vector<std::string> extraNames;   // extra values, in the order written (plain names: a-z, 0-9, _)
    // Last of all, not_sampled: the observations the lake was not sampled
    // for, named by their sheet fields in the grid's order (ObsTPText,
    // ObsChlrAText, ObsSecchiText); on every table row, and on a model-run
    // file's line with --allow-unsampled.
    bool notSampled = false;
    // How CSV lines are written: separator and decimal mark.
    CsvStyle csvStyle;
    // The lines are records a program reads back into columns
    // (AppendRecordRow), not text: the CSV's columns, typed, with no header.
    bool records = false;
};

// What a row of a lakes table adds to its line.
struct RowDetails {
    std::size_t line = 0;       // the table's line where the record starts; the header is line 1
    std::string_view lakeName;  // as the sheet holds it
    std::string_view field;     // the field whose text stopped the conversion, or ""
    std::span<const std::string> warnings;
    std::span<const std::string> columns;  // one text per OutputLayout::columnNames
    std::span<const ExtraValue> extras;    // one value per OutputLayout::extraNames
    NotSampledMarks notSampled;            // the observations of the run that were not sampled
};

struct RunRecord {
    std::string_view source;   // the path as given, or "TABLE.csv:N"
    std::string_view message;  // "" when the run completed, else its error box's text
    bool calculated = false;
    const ResultTexts& texts;
    // Set for the rows of a lakes table; for a model-run file it may carry
    // extra values alone (the layout's tableRows being false).
    const RowDetails* row = nullptr;
};

// The JSON object on one line, with its line end. Texts are escaped as JSON
// requires (control bytes as \b \f \n \r \t or \u00xx); bytes that are not
// UTF-8 (a file name, say) become U+FFFD, one for each broken sequence.
void AppendJsonLine(std::string& out, const OutputLayout& layout, const RunRecord& record);
// The header row and a data row of the CSV output, each with its CR LF, in
// the layout's style. A text cell that a spreadsheet could take for a formula
// gets a leading apostrophe (AppendCsvText); the number fields are written
// with the style's decimal mark, and so, as the window shows them under such
// a locale, are the result texts that are numbers (AppendCsvResultText).
void AppendCsvHeader(std::string& out, const OutputLayout& layout);
void AppendCsvRow(std::string& out, const OutputLayout& layout, const RunRecord& record);

// What a column of the CSV output holds, for a program that reads the lines
// back typed: a text (the texts of the result boxes among them, as shown), a
// number or a truth value.
enum class ColumnKind { Text, Number, Logical };
struct OutputColumn {
    std::string name;
    ColumnKind kind = ColumnKind::Text;
};
// The columns of the CSV output of the layout, in the header's order, each
// with what it holds.
std::vector<OutputColumn> OutputColumns(const OutputLayout& layout);

// The values of a CSV row as one record of bytes: its length (4 bytes, the
// machine's order), then per column of OutputColumns a tag, 'n' for null,
// 'd' and the 8 bytes of a double, 'b' and 0 or 1, 't', a length of 4 bytes
// and the text as it is (no apostrophe, no decimal comma: the result texts as
// the window shows them under the C locale). The record's own program reads
// it back (batch/screened_table.h); it is never written to a file.
void AppendRecordRow(std::string& out, const OutputLayout& layout, const RunRecord& record);

}  // namespace vorande
