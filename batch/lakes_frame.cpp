/*
 * Turns a lakes table into the columns of a data frame, with one value per column for each lake
 * row. ReadLakesFrame decodes the source and picks the workbook or text path of FrameReading by
 * its encoding. Both paths read the header, settle one number convention for the whole table, and
 * then pass the records to a FrameBuilder, which appends to the shared LakesFrame. The builder
 * needs the final header, since its constructor lays out the columns that Add fills by position. A
 * row's problem is written into that row, while a problem of the table ends the reading without
 * columns.
 */
#include "batch/lakes_frame.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <sstream>

#include "batch/lake_warnings.h"
#include "batch/run_output.h"
#include "batch/run_target.h"
#include "batch/run_usage.h"
#include "batch/run_values.h"
#include "batch/table_header.h"
#include "input/conversion.h"
#include "input/parse_number.h"
#include "io/utf8.h"
#include "model/checked_math.h"
#include "model/phosphorus_prediction.h"
#include "table/convention_keeper.h"
#include "table/csv_reader.h"
#include "table/shown_text.h"
#include "table/source_columns.h"
#include "table/table_cells.h"
#include "table/table_encoding.h"
#include "table/table_row.h"
#include "table/unit_spellings.h"
#include "table/workbook_archive.h"
#include "table/workbook_records.h"

namespace vorande {
namespace {

// The reader's bounds are vorande-run's: a cell is kept up to 100,000 bytes.
constexpr std::size_t kCellByteLimit = 100'000;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The message of a row whose conversion returns false; Add then takes the name of the field from
// FailedField. An ArithmeticFault brings its own text instead.
constexpr const char* kInvalidInput = "Invalid Input Parameter!";

// One input of the model as the frame holds it: its column, the header it
// reads back under, and the sheet field it comes from.
struct FrameInput {
    std::string_view column;
    std::string_view header;
    // Must be a name that InputSheet::FieldIndex knows: ModelValue branches on it and looks up by
    // it each field it has no branch for.
    std::string_view field;
};

// In the order of --values' inputs, the observations after the mean depth.
constexpr std::array<FrameInput, 22> kFrameInputs = {{
    {"wat_area_km2", "WatAreaText (km2)", "WatAreaText"},
    {"surf_area_km2", "SurfAreaText (km2)", "SurfAreaText"},
    {"mean_depth_m", "MeanDepthText (m)", "MeanDepthText"},
    {"obs_tp_ug_l", "ObsTPText (ug/L)", "ObsTPText"},
    {"obs_chla_ug_l", "ObsChlrAText (ug/L)", "ObsChlrAText"},
    {"obs_secchi_m", "ObsSecchiText (m)", "ObsSecchiText"},
    {"alkalinity_meq_l", "AlkalinityText (meq/L)", "AlkalinityText"},
    {"stream_p_ug_l", "StreamPText (ug/L)", "StreamPText"},
    {"precip_m_yr", "PrecipText", "PrecipText"},
    {"evap_m_yr", "EvapText", "EvapText"},
    {"runoff_m_yr", "RunoffText", "RunoffText"},
    {"atmos_load_kg_km2_yr", "AtmosLoadText", "AtmosLoadText"},
    {"v1", "V1Text", "V1Text"},
    {"v2", "V2Text", "V2Text"},
    {"v3", "V3Text", "V3Text"},
    {"v4", "V4Text", "V4Text"},
    {"v5", "V5Text", "V5Text"},
    {"v6", "V6Text", "V6Text"},
    {"v7", "V7Text", "V7Text"},
    {"v8", "V8Text", "V8Text"},
    {"s1", "S1Text", "S1Text"},
    {"s2", "S2Text", "S2Text"},
}};

// Columns that tell about a row and are no input of it. LakesFrameHeader gives them an empty
// header, so a new column of this kind belongs here too, or it would read back under its own name.
constexpr std::array<std::string_view, 6> kAccountColumns = {"source",  "line",     "field",
                                                             "message", "warnings", "not_sampled"};

// An empty list gives "", which leaves the cell empty; "a" and "b" give "a; b". The separator
// depends on the text gathered so far, so an empty first text adds none.
std::string Joined(const std::vector<std::string>& texts)
{
    std::string joined;
    for (const std::string& text : texts) {
        if (!joined.empty()) joined += "; ";
        joined += text;
    }
    return joined;
}

// The value of one input of a row's sheet in model units, as the
// conversion stores it; NaN where its text is no number (or empty), or
// where its unit's factor takes it past the range (fault says so).
double ModelValue(const InputSheet& sheet, std::string_view field, bool& notSampled, std::string& fault)
{
    // Each call converts one field into a fresh run, so that InputError can only come from that
    // field and a bad cell leaves the row's other numbers alone.
    ModelRun run;
    auto stored = [&run](double value) { return run.InputError == 0 ? value : kNaN; };
    try {
        // The comma makes the conversion run first; only then does stored look at InputError and
        // at the converted member.
        if (field == "WatAreaText") return ConvertWatArea(sheet, run), stored(run.WatArea);
        if (field == "SurfAreaText") return ConvertSurfArea(sheet, run), stored(run.SurfArea);
        if (field == "MeanDepthText") return ConvertMeanDepth(sheet, run), stored(run.MeanDepth);
        if (field == "ObsTPText") {
            ConvertTP(sheet, run, Observations::MayBeMissing);
            // The mark has to be read before the value: an observation that was not sampled is
            // reported through notSampled and gives NaN, without being an error of the row.
            notSampled = run.NotSampled.ObsTP;
            return notSampled ? kNaN : stored(run.ObsTP);
        }
        if (field == "ObsChlrAText") {
            ConvertChlrA(sheet, run, Observations::MayBeMissing);
            notSampled = run.NotSampled.ObsChlrA;
            return notSampled ? kNaN : stored(run.ObsChlrA);
        }
        if (field == "ObsSecchiText") {
            ConvertSechi(sheet, run, Observations::MayBeMissing);
            notSampled = run.NotSampled.ObsSecchi;
            return notSampled ? kNaN : stored(run.ObsSecchi);
        }
        if (field == "AlkalinityText") {
            ConvertAlkalinity(sheet, run);
            // Alkalinity is judged by its own read flag rather than by InputError, and is brought
            // to meq/L here because the run keeps it together with its unit.
            return run.Alkalinity.read ? AlkalinityInMeqPerLitre(run.Alkalinity) : kNaN;
        }
    } catch (const ArithmeticFault& error) {
        // A number that overflows once its unit's factor is applied stops
        // the run with the fault's message.
        fault = error.what();
        return kNaN;
    }
    // The calibration values and error terms are stored as typed.
    const FieldNumber value = ReadReal48Field(sheet.Field(InputSheet::FieldIndex(field)));
    // An errorPosition of 0 means that the whole text was read as a number; any other position
    // gives NaN.
    return value.errorPosition == 0 ? value.value : kNaN;
}

// A number of a load-source cell under the table's convention, in the unit
// of its header; NaN where it is empty or cannot be read.
double SourceValue(const std::string& cell, const NumberConvention& convention)
{
    // Two steps: the convention first turns the cell into plain number text, dealing with its
    // decimal and grouping marks, and ParseNumber then reads that text. A cell of any other kind
    // than Number stops at the first step.
    const NumberCell number = ReadNumberCell(cell, convention);
    if (number.kind != NumberCell::Kind::Number) return kNaN;
    const ParsedNumber value = ParseNumber(number.text);
    return value.errorPosition == 0 ? static_cast<double>(value.value) : kNaN;
}

// The observations not sampled, as the CSV cell of not_sampled names them.
std::string NotSampledText(const NotSampledMarks& marks)
{
    std::vector<std::string> names;
    if (marks.ObsTP) names.emplace_back("ObsTPText");
    if (marks.ObsChlrA) names.emplace_back("ObsChlrAText");
    if (marks.ObsSecchi) names.emplace_back("ObsSecchiText");
    return Joined(names);
}

// The frame's columns of field and message (after source, line, LakeName).
constexpr std::size_t kFieldColumn = 3;
// This and kFieldColumn must match the order of the add calls in FrameBuilder's constructor, since
// Add goes back to these two cells once the row's inputs are converted.
constexpr std::size_t kMessageColumn = 4;

// A record together with its number, so that a row that is held back and built later still gets
// the number it had when it was read.
struct FrameRow {
    CsvRecord record;
    std::size_t number = 0;  // its place in the numbering of source
};

// The frame's columns, filled one row at a time.
class FrameBuilder {
public:
    FrameBuilder(const std::string& displayName, const TableHeader& header, const NumberConvention& convention,
                 LakesFrame& frame)
        : name_(WellFormedUtf8(displayName)), header_(header), convention_(convention), frame_(frame)
    {
        const TableColumns& columns = header.columns;
        // Appends an empty column and returns its index. The order of these calls is the order of
        // the frame, and Add relies on it.
        auto add = [&](std::string name, ColumnKind kind) {
            frame_.columns.push_back({std::move(name), kind, {}, {}, {}});
            return frame_.columns.size() - 1;
        };
        add("source", ColumnKind::Text);
        add("line", ColumnKind::Number);
        for (const char* name : {"LakeName", "field", "message", "warnings", "eco_region"}) add(name, ColumnKind::Text);
        for (const FrameInput& input : kFrameInputs) add(std::string(input.column), ColumnKind::Number);
        if (header.withTarget)
            for (std::size_t option = 0; option < kRowOptionNames.size(); ++option)
                for (const TableColumn& column : columns.columns)
                    if (column.role == ColumnRole::Option && column.index == option) {
                        // Only the first table column with this option's role counts, hence the
                        // break. An option without a column in the table gets none in the frame.
                        options_.push_back({option, add(std::string(kRowOptionNames[option]), ColumnKind::Text)});
                        break;
                    }
        for (const TableSourceColumn& source : header.sources.columns)
            sources_.push_back({source.cell, add(source.header, ColumnKind::Number)});
        // Pass-through columns stand side by side from here on, so Add finds the n-th of them at
        // firstPassed_ + n.
        firstPassed_ = frame_.columns.size();
        for (const std::string& name : columns.passThroughNames) add(name, ColumnKind::Text);
        // Has to stay the last column, because Add writes to it as columns.size() - 1.
        add("not_sampled", ColumnKind::Text);
        const std::size_t streamP = IndexOf(SheetField::StreamPText);
        streamPColumn_ = columns.fieldColumn[streamP];
    }

    // Appends one row to the frame, whether or not the lake can run. The checks go from the row's
    // shape to its cells, its load sources and the conversion, and each is skipped once a message
    // is set, so the first problem found is the one reported. The numbers that can still be read
    // are filled in all the same.
    void Add(FrameRow& row)
    {
        CsvRecord& record = row.record;
        // Changes the record's cells in place, so everything after this line, the load sources
        // included, sees the decoded texts.
        DecodeTableCells(record.cells);
        InputSheet sheet;
        TableRowCells cells;
        std::string message = RowProblem(record);
        // Runs even when RowProblem found something, because LakeName, the numbers and the
        // passed-through cells of such a row are still shown.
        ReadTableRow(record.cells, header_.columns, convention_, kRowOptionNames.size(), sheet, cells);
        std::vector<std::string> warnings = std::move(cells.warnings);
        if (record.cellCut)
            warnings.push_back("a cell of this row is longer than " + GroupedCount(kCellByteLimit) +
                               " bytes: its first " + GroupedCount(kCellByteLimit) + " are kept");
        std::string field;
        if (message.empty() && !cells.failedField.empty()) {
            message = cells.failure;
            field = std::string(cells.failedField);
            // Where the row has date cells, a problem that DateCellProblem finds in the failed
            // field's column replaces the general failure text; an empty answer keeps that text.
            if (!record.dateCells.empty())
                if (std::string date =
                        DateCellProblem(record, field, header_.columns.fieldColumn[InputSheet::FieldIndex(field)]);
                    !date.empty())
                    message = std::move(date);
        }
        // Stays false unless the row really has load sources. When it is true, the stream
        // phosphorus is formed from them and its own column is set to NaN below.
        bool sourced = false;
        if (message.empty() && header_.sources.Any()) message = ReadSources(record, sheet, sourced);
        // A cell read as a number that the conversion cannot take (beyond
        // the 48-bit range, say) stops the run, as it stops the window's;
        // so does a number that its unit's factor takes past the range, a
        // fault, named below at its field.
        if (message.empty()) {
            // This run is a trial whose results are dropped: it only finds out whether the whole
            // sheet converts. The values themselves come from ModelValue, field by field.
            ModelRun run;
            try {
                if (!ConvertInputSheet(sheet, run, Observations::MayBeMissing)) {
                    field = std::string(FailedField(sheet, Observations::MayBeMissing));
                    message = kInvalidInput;
                }
            } catch (const ArithmeticFault& fault) {
                message = fault.what();
            }
        }
        AddSheetWarnings(sheet, warnings);

        // k walks the columns in the constructor's order: seven leading columns at 0 to 6, then
        // the 22 inputs at 7 to 28. Options, load sources and passed-through columns follow and
        // are addressed by their stored indexes instead. Each column must get exactly one value
        // here, or the rows of the frame would no longer line up.
        std::size_t k = 0;
        Text(k++, name_ + ':' + std::to_string(row.number));
        frame_.columns[k++].numbers.push_back(static_cast<double>(record.line));
        Text(k++, sheet.LakeName);
        Text(k++, field);
        Text(k++, message);
        Text(k++, Joined(warnings));
        // An ecoregion that is not among the choices falls back to the last choice, so the column
        // shows the one whose defaults apply and not the text of the cell.
        const auto listed = std::find(kEcoRegionChoices.begin(), kEcoRegionChoices.end(), sheet.EcoRegion);
        Text(k++, listed != kEcoRegionChoices.end() ? *listed : kEcoRegionChoices.back());
        // The field that failed, or whose unit did, has no value.
        std::size_t failed = field.empty() ? InputSheet::kFieldCount : InputSheet::FieldIndex(field);
        // When the failed field is a unit text, the number it belongs to is the field just before
        // it. If field 5 is the unit of field 4, failed goes from 5 to 4, and the number of field
        // 4 becomes NaN below. The tests on the range come first, since kFieldCount stands for no
        // failure and failed - 1 needs a field before it.
        if (failed > 0 && failed < InputSheet::kFieldCount && !IsNumberField(failed) &&
            UnitFieldOf(failed - 1) == failed)
            --failed;
        NotSampledMarks marks;
        for (const FrameInput& input : kFrameInputs) {
            bool notSampled = false;
            std::string fault;
            double value = ModelValue(sheet, input.field, notSampled, fault);
            // The conversion of the whole sheet gave a fault's text but not its field. The first
            // input that raises the same text on its own is taken as that field; the test for an
            // empty field cell keeps later inputs from replacing it.
            if (!fault.empty() && *frame_.columns[kMessageColumn].texts.back() == fault &&
                frame_.columns[kFieldColumn].texts.back()->empty())
                *frame_.columns[kFieldColumn].texts.back() = input.field;
            if (InputSheet::FieldIndex(input.field) == failed) value = kNaN;
            // A number in the stream phosphorus cell would not be the one that the model uses
            // here, as the load sources form it.
            if (input.field == "StreamPText" && sourced) value = kNaN;
            if (input.field == "ObsTPText") marks.ObsTP = notSampled;
            if (input.field == "ObsChlrAText") marks.ObsChlrA = notSampled;
            if (input.field == "ObsSecchiText") marks.ObsSecchi = notSampled;
            frame_.columns[k++].numbers.push_back(value);
        }
        for (const auto& [option, column] : options_) Text(column, cells.options[option]);
        // Load sources are shown for rows with a problem too. A short row may end before the
        // source's cell, so the index is checked first and a cell that is absent gives NaN.
        for (const auto& [cell, column] : sources_)
            frame_.columns[column].numbers.push_back(
                cell < record.cells.size() ? SourceValue(record.cells[cell], convention_) : kNaN);
        for (std::size_t passed = 0; passed < cells.passed.size(); ++passed)
            Text(firstPassed_ + passed, cells.passed[passed]);
        Text(frame_.columns.size() - 1, NotSampledText(marks));
        ++frame_.rows;
    }

private:
    void Text(std::size_t column, std::string text) { frame_.columns[column].texts.emplace_back(std::move(text)); }

    // Why a row cannot run as a lake, as the screening says it, or "".
    std::string RowProblem(const CsvRecord& record) const
    {
        // Looked at before the cell count, because a quote that takes in the following lines can
        // also upset the count, and the quote is the more useful cause to name.
        if (record.unclosedQuote)
            return "A quote in this row is never closed: lines " + std::to_string(record.line) + " to " +
                   std::to_string(record.lastLine) + " of the table are read as its cell";
        if (record.cellCount != header_.columns.columns.size())
            return "The row has " + std::to_string(record.cellCount) + " fields but the header names " +
                   std::to_string(header_.columns.columns.size());
        return "";
    }

    // Where the row has load sources they form its Stream P; why they
    // cannot, as the screening says it, or "".
    std::string ReadSources(const CsvRecord& record, const InputSheet& sheet, bool& sourced) const
    {
        // The ecoregion of the row goes in along with its cells, so the sheet must have been read
        // before this. Without any source the answer is "" and sourced stays false, which leaves
        // the row's own stream phosphorus in use.
        const RowSources row = ReadRowSources(header_.sources, record.cells, convention_, sheet.EcoRegion);
        if (std::string problem = RowSourcesProblem(row, record.cells, streamPColumn_); !problem.empty())
            return problem;
        if (row.sources.empty()) return "";
        sourced = true;
        return "";
    }

    const std::string name_;
    // The header, the convention and the frame are borrowed, so they must outlive the builder; the
    // name is a copy of its own.
    const TableHeader& header_;
    const NumberConvention& convention_;
    LakesFrame& frame_;
    std::vector<std::pair<std::size_t, std::size_t>> options_;  // option, frame column
    std::vector<std::pair<std::size_t, std::size_t>> sources_;  // table cell, frame column
    std::size_t firstPassed_ = 0;
    std::size_t streamPColumn_ = TableColumns::kNone;
};

// The rows after the header, the record under it first where it is one.
void ReadRows(TableRecords& reader, TableHeader& header, std::vector<FrameRow>& held, FrameBuilder& builder)
{
    // A unit row or a record read ahead under the header has already used number 1, so the next
    // record becomes 2; otherwise counting starts at 1. Records marked blank by the reader take no
    // number, unlike records whose cells are all blank.
    std::size_t rowNumber = header.unitRow || header.nextRead ? 1 : 0;
    for (FrameRow& row : held) builder.Add(row);
    if (!held.empty()) rowNumber = held.back().number;
    FrameRow row;
    while (reader.Next(row.record, header.columns.columns.size())) {
        if (row.record.blank) continue;
        row.number = ++rowNumber;
        // A record of blanks is no lake; it keeps its number.
        if (IsBlankRecord(row.record)) continue;
        builder.Add(row);
    }
}

// One reading of one table. Its messages gather in err_, and each way to finish goes through
// Ended, which moves them into the frame. Those methods return the frame so that a caller can stop
// and report in a single return statement.
class FrameReading {
public:
    FrameReading(const std::string& displayName, const TableOptions& options, LakesFrame& frame)
        : displayName_(displayName), shown_(ShownText(displayName)), options_(options), frame_(frame)
    {
    }

    void Notice(const std::string& text) { err_ << "vorande-run: " << shown_ << ": " << text << "\n"; }
    LakesFrame& Refused(const std::string& problem)
    {
        Notice(problem);
        return Ended(kSomeNotCompleted);
    }
    LakesFrame& ReadFailed(const std::string& cause)
    {
        err_ << "vorande-run: Cannot read file " << ShownQuoted(displayName_) << ". " << cause << "\n";
        return Ended(kSomeNotCompleted);
    }
    LakesFrame& Usage(const std::string& problem)
    {
        (void)UsageError(err_, shown_ + ": " + problem);
        return Ended(kUsageError);
    }
    LakesFrame& Ended(int status)
    {
        // Called once, as the last step, since it empties err_. With a nonzero status it also
        // drops rows already built, so a read error halfway through a table leaves no partial
        // frame.
        frame_.status = status;
        frame_.messages = std::move(err_).str();
        if (status != 0) {
            frame_.read = false;
            frame_.columns.clear();
            frame_.rows = 0;
        }
        return frame_;
    }
    // The header read, or the problem said.
    bool Header(TableRecords& reader, TableHeader& header)
    {
        const TableProblem read = ReadTableHeader(reader, options_, header);
        if (read.result) return true;
        // A reader that failed is asked first, so that a read error is reported as such and not as
        // a problem of the header. On false the frame is already ended, and the caller only has to
        // return it.
        if (reader.Failed()) {
            ReadFailed(reader.Error());
        } else if (read.usage) {
            Usage(read.result.Error());
        } else {
            Refused(read.result.Error());
        }
        return false;
    }

    LakesFrame& Workbook(TableSource& source);
    // Takes the raw source as well as the decoded one: the raw one is what gets rewound when the
    // table is read a second time.
    LakesFrame& Text(TableSource& source, std::unique_ptr<DecodedTableSource> decoded);
    // A table refused before its reading: a sentence of its own.
    LakesFrame& NotRead(const std::string& sentence)
    {
        err_ << "vorande-run: " << shown_ << " " << sentence << "\n";
        return Ended(kSomeNotCompleted);
    }

private:
    const std::string& displayName_;
    const std::string shown_;
    const TableOptions& options_;
    LakesFrame& frame_;
    std::ostringstream err_;
};

LakesFrame& FrameReading::Workbook(TableSource& source)
{
    if (options_.decimalMark == NumberMark::Comma)
        return Usage(
            "--decimal-comma reads the numbers of a text table; a workbook stores its numbers as numbers, with no "
            "decimal mark to decide");
    std::string bytes;
    std::string error;
    for (;;) {
        const std::size_t had = bytes.size();
        // Grows the buffer by 1 MiB, reads into the new part, and cuts it back to what arrived.
        // The size is checked after each read, so at most one such step beyond the limit is ever
        // held.
        bytes.resize(had + (std::size_t{1} << 20));
        const long got = source.Read(bytes.data() + had, bytes.size() - had, error);
        if (got < 0) return ReadFailed(error);
        bytes.resize(had + static_cast<std::size_t>(got));
        if (got == 0) break;
        if (bytes.size() > kMaxWorkbookFileBytes)
            return Refused("the workbook is larger than " + ByteCount(kMaxWorkbookFileBytes) +
                           ", the most that is read; save its sheet as CSV (UTF-8)");
    }
    WorkbookRecords workbook(kCellByteLimit);
    if (const Result opened = workbook.Open(std::move(bytes), options_.sheet); !opened) return Refused(opened.Error());
    TableHeader header;
    if (!Header(workbook, header)) return frame_;
    const std::vector<std::string>& sheets = workbook.SheetNames();
    std::string sheet = "sheet " + ShownQuoted(sheets[workbook.SheetIndex()]) + " is read";
    // With three sheets and the first one read, the notice ends in " (1 of 3" and then a hint
    // about the others, or just ")" where the user chose the sheet.
    if (sheets.size() > 1)
        sheet += " (" + std::to_string(workbook.SheetIndex() + 1) + " of " + std::to_string(sheets.size()) +
                 (options_.sheet ? std::string(")") : "; " + std::string(kOtherSheetHint) + ")");
    Notice(sheet);
    for (const std::string& text : header.columns.notices) Notice(text);
    // The numbers are the doubles the workbook stores; a number typed as
    // text is read with a decimal point.
    const NumberConvention convention = options_.decimalMark == NumberMark::Point
                                            ? ConventionOfOption(NumberMark::Point)
                                            : NumberConvention{NumberMark::Point, NumberMark::None};
    std::vector<FrameRow> held;
    // The header reader may have read one record ahead to see whether it is a unit row. That
    // record is a lake here, and would be lost if it were not held for ReadRows.
    if (header.nextRead && !IsBlankRecord(header.next)) held.push_back(FrameRow{std::move(header.next), 1});
    frame_.read = true;
    FrameBuilder builder(displayName_, header, convention, frame_);
    ReadRows(workbook, header, held, builder);
    if (workbook.Failed()) return ReadFailed(workbook.Error());
    return Ended(0);
}

LakesFrame& FrameReading::Text(TableSource& source, std::unique_ptr<DecodedTableSource> decoded)
{
    if (options_.sheet) return Usage("--sheet chooses a sheet of a workbook (.xlsx, .ods), and this is a text table");
    std::string error;
    std::unique_ptr<CsvReader> reader;
    TableHeader header;
    // The table opened (again, from its start) and its header read.
    auto open = [&](bool again) {
        // The first call uses the decoded source that was passed in; later calls build a new one,
        // for which the caller must have rewound source. The header is read again each time, as
        // that is what brings the reader to the first row.
        if (again) {
            decoded = std::make_unique<DecodedTableSource>(source);
            if (const Result opened = decoded->Open(); !opened) return ReadFailed(opened.Error()), false;
        }
        reader = std::make_unique<CsvReader>(*decoded, kCellByteLimit);
        if (options_.separator != 0) {
            reader->SetSeparator(options_.separator);
        } else {
            reader->DetectSeparator();
        }
        if (reader->Failed()) return ReadFailed(reader->Error()), false;
        header = TableHeader{};
        return Header(*reader, header);
    };
    if (!open(false)) return frame_;
    // The number convention: from the option, or from the number cells of
    // the whole table, read once for it where the table can be read twice,
    // else held as they are read.
    ConventionKeeper keeper(header.columns, options_.decimalMark);
    const std::size_t columnCount = header.columns.columns.size();
    // An option that fixes the convention makes the first pass needless, so the source is not
    // rewound then. A successful Rewind has already moved the source, which is why the table must
    // be opened again at once.
    const bool rewindable = !keeper.Fixed() && source.Rewind();
    if (rewindable && !open(true)) return frame_;
    std::vector<FrameRow> held;
    if (header.nextRead && !IsBlankRecord(header.next)) {
        keeper.Add(header.next, false);
        held.push_back(FrameRow{std::move(header.next), 1});
    }
    // Collects evidence from the whole table before any row is built, since a late cell can settle
    // how the earlier ones are read. A source that cannot be rewound has its rows kept in memory
    // with their numbers, counted as in ReadRows.
    if (!keeper.Fixed()) {
        std::size_t rowNumber = header.unitRow || header.nextRead ? 1 : 0;
        FrameRow row;
        while (reader->Next(row.record, columnCount)) {
            if (row.record.blank) continue;
            ++rowNumber;
            if (IsBlankRecord(row.record)) continue;
            keeper.Add(row.record, false);
            if (!rewindable) {
                row.number = rowNumber;
                held.push_back(std::move(row));
                // The record was moved into held, so the reader gets a fresh one to fill.
                row = FrameRow{};
            }
        }
        if (reader->Failed()) return ReadFailed(reader->Error());
    }
    if (rewindable) {
        if (!source.Rewind()) return ReadFailed(std::strerror(ESPIPE));
        if (!open(true)) return frame_;
        // The record held during the first pass comes up again on reopening and would otherwise be
        // built twice.
        held.clear();
        if (header.nextRead && !IsBlankRecord(header.next)) held.push_back(FrameRow{std::move(header.next), 1});
    }
    const ConventionEvidence& evidence = keeper.Evidence();
    // Conflicting evidence refuses the table before the other notices and before any row, as no
    // single convention would fit.
    if (evidence.Conflicts()) return Refused("the table is refused: " + evidence.ConflictProblem());
    for (const std::string& text : header.columns.notices) Notice(text);
    if (keeper.Fixed()) {
        Notice(std::string("numbers are read with a decimal ") +
               (keeper.Convention().decimal == NumberMark::Point
                    ? "point and ',' grouping thousands, as --decimal-point says"
                    : "comma and '.' grouping thousands, as --decimal-comma says"));
    } else if (const std::string found = evidence.Notice(); !found.empty()) {
        Notice(found);
    }
    frame_.read = true;
    FrameBuilder builder(displayName_, header, keeper.Convention(), frame_);
    // After a rewind, or with a fixed convention, the reader stands just behind the header and its
    // rows are still to come. Otherwise it has reached the end, and held has all of them.
    if (rewindable || keeper.Fixed()) {
        ReadRows(*reader, header, held, builder);
        if (reader->Failed()) return ReadFailed(reader->Error());
    } else {
        for (FrameRow& row : held) builder.Add(row);
    }
    return Ended(0);
}

}  // namespace

LakesFrame ReadLakesFrame(TableSource& source, const std::string& displayName, const TableOptions& options)
{
    LakesFrame frame;
    FrameReading reading(displayName, options, frame);
    auto decoded = std::make_unique<DecodedTableSource>(source);
    if (const Result opened = decoded->Open(); !opened) {
        reading.ReadFailed(opened.Error());
    } else if (decoded->Encoding() == TableEncoding::CompoundFile) {
        reading.NotRead(
            "is an .xls workbook, or one saved with a password, which is not read: save it without a password as "
            ".xlsx, .ods or CSV (UTF-8)");
    } else if (decoded->Encoding() == TableEncoding::Workbook) {
        reading.Workbook(*decoded);
    } else {
        // Only the text path is given ownership of the decoded source, because it may replace it;
        // the workbook path reads through it once.
        reading.Text(source, std::move(decoded));
    }
    return frame;
}

std::string LakesFrameHeader(std::string_view column)
{
    if (std::find(kAccountColumns.begin(), kAccountColumns.end(), column) != kAccountColumns.end()) return "";
    if (column == "eco_region") return "EcoRegion";
    for (const FrameInput& input : kFrameInputs)
        if (input.column == column) return std::string(input.header);
    // Names not found above go back unchanged, so "Target" stays "Target", while "wat_area_km2"
    // has already become "WatAreaText (km2)".
    return std::string(column);
}

std::vector<std::string_view> LakesFrameInputNames()
{
    std::vector<std::string_view> names = {"eco_region"};
    for (const FrameInput& input : kFrameInputs) names.push_back(input.column);
    return names;
}

}  // namespace vorande
