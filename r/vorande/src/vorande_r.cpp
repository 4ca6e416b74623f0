// The R package's calls into the core: a lakes table screened into a data
// frame's columns exactly as vorande-run --csv writes them (ScreenTableColumns),
// model-run files run as vorande-run FILE runs them, the load-response points
// of --response-csv, and the load-response picture the window draws, as the
// drawing calls of the core's own chart for R to replay.
//
// Nothing of R is touched while the core works: the crew of threads that
// screens a table fills C++ columns, which become R vectors once it is done.
#include <Rcpp.h>

#include <charconv>
#include <cmath>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "batch/command_line.h"
#include "batch/lake_run.h"
#include "batch/lakes_frame.h"
#include "batch/model_run_files.h"
#include "batch/response_pictures.h"
#include "batch/run_output.h"
#include "batch/run_streams.h"
#include "batch/run_usage.h"
#include "batch/screened_table.h"
#include "io/csv_text.h"
#include "io/plain_number.h"
#include "io/recording_canvas.h"
#include "io/response_chart.h"
#include "io/response_csv.h"
#include "model/result_texts.h"
#include "table/csv_reader.h"
#include "table/shown_text.h"
#include "table/table_source.h"

namespace {

using namespace vorande;

// A text as R keeps it, in UTF-8 as every text of the output is.
SEXP Utf8(std::string_view text) { return Rf_mkCharLenCE(text.data(), static_cast<int>(text.size()), CE_UTF8); }

// An R error with the command's words: what it writes on standard error,
// without the usage's synopsis that follows a usage problem, and without
// its last line end.
[[noreturn]] void Refuse(std::string message)
{
    if (const std::size_t synopsis = message.find("\n\nUsage:"); synopsis != std::string::npos) message.erase(synopsis);
    while (!message.empty() && message.back() == '\n') message.pop_back();
    Rcpp::stop(message);
}

// ---- a data frame written as a lakes table --------------------------------

void AppendQuoted(std::string& out, std::string_view text)
{
    out += '"';
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

// One cell of a column: numbers at full precision (the shortest text that
// reads back to the same double, as vorande-run writes its own), texts
// quoted, a missing value empty.
void AppendCell(std::string& out, SEXP column, R_xlen_t row)
{
    switch (TYPEOF(column)) {
        case REALSXP: {
            const double value = REAL(column)[row];
            if (ISNAN(value)) return;
            if (!std::isfinite(value)) {
                out += value > 0 ? "Inf" : "-Inf";
                return;
            }
            AppendPlainNumber(out, value);
            return;
        }
        case INTSXP: {
            const int value = INTEGER(column)[row];
            if (value != NA_INTEGER) out += std::to_string(value);
            return;
        }
        case LGLSXP: {
            const int value = LOGICAL(column)[row];
            if (value != NA_LOGICAL) out += value ? "TRUE" : "FALSE";
            return;
        }
        case STRSXP: {
            const SEXP text = STRING_ELT(column, row);
            if (text != NA_STRING) AppendQuoted(out, Rf_translateCharUTF8(text));
            return;
        }
        default:
            Refuse("a column of a lakes data frame must hold numbers, texts or truth values");
    }
}

// The columns (numbers, integers, truth values or texts, all of one length)
// as the text of a CSV table with a header row.
std::string TableText(const Rcpp::List& columns)
{
    const Rcpp::CharacterVector names = columns.names();
    std::string text;
    for (R_xlen_t k = 0; k < columns.size(); ++k) {
        if (k > 0) text += ',';
        AppendQuoted(text, Rf_translateCharUTF8(STRING_ELT(names, k)));
    }
    text += "\r\n";
    const R_xlen_t rows = columns.size() == 0 ? 0 : Rf_xlength(columns[0]);
    for (R_xlen_t row = 0; row < rows; ++row) {
        for (R_xlen_t k = 0; k < columns.size(); ++k) {
            if (k > 0) text += ',';
            AppendCell(text, columns[k], row);
        }
        text += "\r\n";
    }
    return text;
}

// ---- columns into R vectors -----------------------------------------------

SEXP NumberVector(const std::vector<double>& numbers)
{
    Rcpp::NumericVector vector(numbers.size());
    for (std::size_t i = 0; i < numbers.size(); ++i) vector[i] = std::isnan(numbers[i]) ? NA_REAL : numbers[i];
    return vector;
}

SEXP TextVector(const std::vector<std::optional<std::string>>& texts)
{
    Rcpp::CharacterVector vector(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i)
        SET_STRING_ELT(vector, static_cast<R_xlen_t>(i), texts[i] ? Utf8(*texts[i]) : NA_STRING);
    return vector;
}

SEXP LogicalVector(const std::vector<signed char>& logicals)
{
    Rcpp::LogicalVector vector(logicals.size());
    for (std::size_t i = 0; i < logicals.size(); ++i) vector[i] = logicals[i] < 0 ? NA_LOGICAL : logicals[i];
    return vector;
}

// The typed columns; a table of no rows still has its columns, empty.
Rcpp::List ColumnList(const std::vector<OutputColumn>& layout, const std::vector<ScreenedColumn>& screened)
{
    Rcpp::List list(layout.size());
    Rcpp::CharacterVector names(layout.size());
    for (std::size_t k = 0; k < layout.size(); ++k) {
        SET_STRING_ELT(names, static_cast<R_xlen_t>(k), Utf8(layout[k].name));
        const ScreenedColumn empty{layout[k].name, layout[k].kind, {}, {}, {}};
        const ScreenedColumn& column = k < screened.size() ? screened[k] : empty;
        switch (layout[k].kind) {
            case ColumnKind::Number:
                list[k] = NumberVector(column.numbers);
                break;
            case ColumnKind::Text:
                list[k] = TextVector(column.texts);
                break;
            case ColumnKind::Logical:
                list[k] = LogicalVector(column.logicals);
                break;
        }
    }
    list.names() = names;
    return list;
}

// ---- a CSV text of the output read back typed -----------------------------

// A text cell as it was before the output marked it: the apostrophe before
// a formula-like text taken off again.
std::string_view Unmarked(std::string_view cell)
{
    if (cell.size() > 1 && cell.front() == '\'' && FormulaLike(cell.substr(1))) cell.remove_prefix(1);
    return cell;
}

std::optional<double> NumberOf(std::string_view cell)
{
    double number = 0;
    const char* end = cell.data() + cell.size();
    const std::from_chars_result read = std::from_chars(cell.data(), end, number);
    if (cell.empty() || read.ec != std::errc() || read.ptr != end) return std::nullopt;
    return number;
}

// The rows of CSV text (written in the default style, its header first) as
// the columns given, checked against the header's names.
std::vector<ScreenedColumn> ReadCsvColumns(const std::string& text, const std::vector<OutputColumn>& layout)
{
    std::vector<ScreenedColumn> columns(layout.size());
    for (std::size_t k = 0; k < layout.size(); ++k) {
        columns[k].name = layout[k].name;
        columns[k].kind = layout[k].kind;
    }
    StringSource source(text);
    CsvReader reader(source, static_cast<std::size_t>(-1));
    CsvRecord record;
    bool header = true;
    while (reader.Next(record, layout.size() + 1)) {
        if (record.blank) continue;
        if (record.cells.size() != layout.size()) Refuse("the output's columns are not those expected of it");
        if (header) {
            for (std::size_t k = 0; k < layout.size(); ++k)
                if (record.cells[k] != layout[k].name) Refuse("the output's header is not the one expected of it");
            header = false;
            continue;
        }
        for (std::size_t k = 0; k < layout.size(); ++k) {
            const std::string& cell = record.cells[k];
            ScreenedColumn& column = columns[k];
            switch (column.kind) {
                case ColumnKind::Number:
                    column.numbers.push_back(NumberOf(cell).value_or(NAN));
                    break;
                case ColumnKind::Text:
                    column.texts.emplace_back(std::string(Unmarked(cell)));
                    break;
                case ColumnKind::Logical:
                    column.logicals.push_back(cell == "TRUE" ? 1 : cell == "FALSE" ? 0 : -1);
                    break;
            }
        }
    }
    if (reader.Failed()) Refuse(reader.Error());
    return columns;
}

// The columns of the response CSV file: source, line, LakeName, the keys.
std::vector<OutputColumn> ResponseLayout()
{
    std::vector<OutputColumn> layout = {
        {"source", ColumnKind::Text}, {"line", ColumnKind::Number}, {"LakeName", ColumnKind::Text}};
    for (const std::string_view key : ResponsePointKeys()) layout.push_back({std::string(key), ColumnKind::Number});
    return layout;
}

Rcpp::List ResponseList(const std::string& rows)
{
    const std::vector<OutputColumn> layout = ResponseLayout();
    return ColumnList(layout, ReadCsvColumns(rows, layout));
}

// ---- the load-response picture --------------------------------------------

// Takes the picture of one lake (by its number: its table line, or its
// place among the files) instead of saving it, while the screening runs.
class KeptPicture final : public ResponsePictures {
public:
    explicit KeptPicture(std::size_t number) : ResponsePictures(""), number_(number) {}
    void Save(std::size_t number, std::string_view lakeName, const ResponseChartContent& content) const override
    {
        if (number != number_) return;
        const std::lock_guard<std::mutex> lock(mutex_);
        content_ = content;
        content_->title = ResponsePictureTitle(std::string(lakeName), content.quantityTitle);
    }
    const std::optional<ResponseChartContent>& Content() const { return content_; }

private:
    std::size_t number_;
    mutable std::mutex mutex_;
    mutable std::optional<ResponseChartContent> content_;
};

std::string Colour(Rgb colour)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text = "#";
    for (const std::uint8_t part : {colour.red, colour.green, colour.blue}) {
        text += kDigits[part >> 4];
        text += kDigits[part & 15];
    }
    return text;
}

// The window's picture of the content, as the calls of its drawing on the
// saved picture's frame (520 x 270 pixels at 96 to the inch), with the
// plot's scales so that R can put the load and the value on its axes.
Rcpp::List PictureList(const ResponseChartContent& content)
{
    RecordingCanvas canvas;
    DrawResponseChart(canvas, kResponsePictureFrame, content);
    const std::vector<DrawCall>& calls = canvas.Calls();
    const std::size_t n = calls.size();
    Rcpp::CharacterVector kind(n), text(n), brush(n), pen(n), font(n), fontName(n);
    Rcpp::NumericVector x1(n), y1(n), x2(n), y2(n), penWidth(n), fontSize(n);
    Rcpp::List points(n);
    for (std::size_t i = 0; i < n; ++i) {
        const DrawCall& call = calls[i];
        static constexpr const char* kKinds[] = {"rect", "line", "text", "polyline", "polygon", "smooth_text"};
        kind[i] = kKinds[static_cast<int>(call.kind)];
        x1[i] = call.x1;
        y1[i] = call.y1;
        x2[i] = call.x2;
        y2[i] = call.y2;
        Rcpp::NumericMatrix xy(static_cast<int>(call.points.size()), 2);
        for (std::size_t p = 0; p < call.points.size(); ++p) {
            xy(static_cast<int>(p), 0) = call.points[p].x;
            xy(static_cast<int>(p), 1) = call.points[p].y;
        }
        points[i] = xy;
        SET_STRING_ELT(text, static_cast<R_xlen_t>(i), Utf8(call.text));
        brush[i] = Colour(call.brush);
        pen[i] = Colour(call.pen);
        font[i] = Colour(call.font);
        penWidth[i] = call.penWidth;
        fontSize[i] = call.fontSize;
        fontName[i] = call.fontName;
    }
    const ResponseChartLayout layout = LayOutResponseChart(kResponsePictureFrame, content);
    Rcpp::List scales;
    if (layout.drawable)
        scales = Rcpp::List::create(
            Rcpp::Named("load") = Rcpp::NumericVector::create(0, layout.loadMax),
            Rcpp::Named("value") = Rcpp::NumericVector::create(layout.valueMin, layout.valueMax),
            Rcpp::Named("x") = Rcpp::NumericVector::create(layout.PlotX(0), layout.PlotX(layout.loadMax)),
            Rcpp::Named("y") =
                Rcpp::NumericVector::create(layout.PlotY(layout.valueMin), layout.PlotY(layout.valueMax)));
    Rcpp::List drawn = Rcpp::List::create(
        Rcpp::Named("kind") = kind, Rcpp::Named("x1") = x1, Rcpp::Named("y1") = y1, Rcpp::Named("x2") = x2,
        Rcpp::Named("y2") = y2, Rcpp::Named("points") = points, Rcpp::Named("text") = text,
        Rcpp::Named("brush") = brush, Rcpp::Named("pen") = pen, Rcpp::Named("font") = font,
        Rcpp::Named("pen_width") = penWidth, Rcpp::Named("font_size") = fontSize, Rcpp::Named("font_name") = fontName);
    return Rcpp::List::create(Rcpp::Named("calls") = drawn, Rcpp::Named("width") = kResponsePictureWidth,
                              Rcpp::Named("height") = kResponsePictureHeight,
                              Rcpp::Named("pixels_per_point") = kResponsePicturePixelsPerPoint,
                              Rcpp::Named("scales") = scales,
                              Rcpp::Named("title") = Rcpp::String(content.title, CE_UTF8),
                              Rcpp::Named("message") = Rcpp::String(content.response.message, CE_UTF8));
}

// The command's options read as vorande-run reads them; a usage problem is
// an R error in its words.
CommandLine ReadOptions(const std::vector<std::string>& arguments)
{
    Expected<CommandLine> read = ReadCommandLine(arguments);
    if (!read) Refuse(read.Error());
    CommandLine command = *std::move(read);
    if (command.help || command.version) Refuse("--help and --version print the command's own texts; not here");
    if (command.responseCsv || command.responsePictures)
        Refuse(
            "--response-csv and --response-pictures write files; the points and the picture come from "
            "response() and plot_response()");
    return command;
}

// The command of a lakes table named name with the package's further words,
// its CSV lines asked for and its --coefficients read as vorande-run reads
// them; an R error in the command's words where it cannot be.
CommandLine TableCommand(const std::string& name, const std::vector<std::string>& arguments)
{
    std::vector<std::string> words = {"--lakes", name, "--csv"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    CommandLine command = ReadOptions(words);
    command.table.csv = true;
    if (command.coefficients) {
        std::ostringstream err;
        if (!ReadCoefficients(*command.coefficients, command.table, err)) Refuse(err.str());
    }
    return command;
}

}  // namespace

// Screens a lakes table: `table` is the path of a file (isPath) or the
// columns of a data frame, named displayName in the output and its messages;
// `arguments` are vorande-run's options. Gives the columns with the exit
// status and the messages; with responseRows the points of --response-csv;
// with pictureLine above 0 the picture of the lake of that table line.
// [[Rcpp::export(name = ".screen_table")]]
Rcpp::List ScreenTable(SEXP table, bool isPath, std::string displayName, std::vector<std::string> arguments,
                       bool responseRows, double pictureLine)
{
    CommandLine command = TableCommand(displayName, arguments);
    std::optional<KeptPicture> picture;
    if (pictureLine > 0) {
        picture.emplace(static_cast<std::size_t>(pictureLine));
        command.table.pictures = &*picture;
    }
    std::string text;
    std::unique_ptr<FdSource> file;
    std::unique_ptr<StringSource> memory;
    TableSource* source = nullptr;
    if (isPath) {
        const std::string path = Rcpp::as<std::string>(table);
        Expected<std::unique_ptr<FdSource>> opened = OpenForReading(path);
        if (!opened) Refuse("Cannot open file " + ShownQuoted(path) + ". " + opened.Error());
        file = *std::move(opened);
        source = file.get();
    } else {
        text = TableText(Rcpp::List(table));
        memory = std::make_unique<StringSource>(text);
        source = memory.get();
    }
    StringSink responses;
    const ScreenedColumns screened =
        ScreenTableColumns(*source, displayName, command.table, responseRows ? &responses : nullptr);
    if (!screened.table.read || screened.table.status == kUsageError) Refuse(screened.table.messages);
    Rcpp::List result = Rcpp::List::create(
        Rcpp::Named("columns") = ColumnList(screened.table.layout, screened.columns),
        Rcpp::Named("status") = screened.table.status,
        Rcpp::Named("messages") = Rcpp::String(screened.table.messages, CE_UTF8),
        Rcpp::Named("response") = responseRows ? SEXP(ResponseList(responses.text)) : R_NilValue,
        Rcpp::Named("picture") = picture && picture->Content() ? SEXP(PictureList(*picture->Content())) : R_NilValue);
    return result;
}

// Runs model-run files as vorande-run FILE... runs them, with vorande-run's
// options: the columns of its CSV output (one row per file), the exit
// status and the messages; with responseRows the points of --response-csv;
// with pictureNumber above 0 the picture of that file (its place, from 1).
// [[Rcpp::export(name = ".run_files")]]
Rcpp::List RunFiles(std::vector<std::string> paths, std::vector<std::string> arguments, bool responseRows,
                    double pictureNumber)
{
    std::vector<std::string> words = {"--csv"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    words.emplace_back("--");
    words.insert(words.end(), paths.begin(), paths.end());
    CommandLine command = ReadOptions(words);
    if (command.lakes) Refuse("--lakes screens a table: screen()");
    std::optional<KeptPicture> picture;
    if (pictureNumber > 0) picture.emplace(static_cast<std::size_t>(pictureNumber));
    StringSource standardInput("");
    StringSink out;
    StringSink responses;
    std::ostringstream err;
    ModelRunOptions options;
    options.csv = true;
    options.csvStyle = command.table.csvStyle;
    options.values = command.table.values;
    options.target = command.table.target;
    options.allowUnsampled = command.allowUnsampled;
    options.responsePoints = command.table.responsePoints;
    options.pictures = picture ? &*picture : nullptr;
    const int status =
        RunModelRunFiles(command.files, options, standardInput, out, err, responseRows ? &responses : nullptr);
    if (status == kUsageError) Refuse(err.str());
    // The columns vorande-run's header names, typed as a table's are.
    const ExtraBlocks extras(command.table.values, command.table.target.target.has_value(),
                             command.table.responsePoints, true, &command.table.target);
    const OutputLayout layout{false, {}, extras.Names(), command.allowUnsampled, {}, false};
    const std::vector<OutputColumn> columns = OutputColumns(layout);
    return Rcpp::List::create(
        Rcpp::Named("columns") = ColumnList(columns, ReadCsvColumns(out.text, columns)), Rcpp::Named("status") = status,
        Rcpp::Named("messages") = Rcpp::String(err.str(), CE_UTF8),
        Rcpp::Named("response") = responseRows ? SEXP(ResponseList(responses.text)) : R_NilValue,
        Rcpp::Named("picture") = picture && picture->Content() ? SEXP(PictureList(*picture->Content())) : R_NilValue);
}

// Reads a lakes table as VORANDE reads it, with vorande-run's reading
// options (--sheet, --decimal-point, --column, ...): one row per record, its
// inputs in the model's units (batch/lakes_frame.h).
// [[Rcpp::export(name = ".read_lakes")]]
Rcpp::List ReadLakes(std::string path, std::vector<std::string> arguments)
{
    CommandLine command = TableCommand(path, arguments);
    const Expected<std::unique_ptr<FdSource>> source = OpenForReading(path);
    if (!source) Refuse("Cannot open file " + ShownQuoted(path) + ". " + source.Error());
    const LakesFrame frame = ReadLakesFrame(**source, path, command.table);
    if (!frame.read || frame.status != 0) Refuse(frame.messages);
    std::vector<OutputColumn> layout;
    for (const ScreenedColumn& column : frame.columns) layout.push_back({column.name, column.kind});
    return Rcpp::List::create(Rcpp::Named("columns") = ColumnList(layout, frame.columns),
                              Rcpp::Named("messages") = Rcpp::String(frame.messages, CE_UTF8));
}

// The headers under which the columns of a lakes frame read back as the
// same inputs ("" for a column that is the frame's account of its rows).
// [[Rcpp::export(name = ".lakes_frame_headers")]]
std::vector<std::string> LakesFrameHeaders(std::vector<std::string> names)
{
    std::vector<std::string> headers;
    for (const std::string& name : names) headers.push_back(LakesFrameHeader(name));
    return headers;
}

// The headings of the window's two grids, row 0 and column 0 of each.
// [[Rcpp::export(name = ".grid_headings")]]
Rcpp::List GridHeadings()
{
    const CompGrid comp = ResultTexts::MakeCompGrid();
    const ChlrGrid chlr = ResultTexts::MakeChlrGrid();
    auto headings = [](const auto& grid) {
        using Grid = std::decay_t<decltype(grid)>;
        Rcpp::CharacterVector rows(Grid::kRows - 1), columns(Grid::kColumns - 1);
        for (int r = 1; r < Grid::kRows; ++r) SET_STRING_ELT(rows, r - 1, Utf8(grid.Cell(0, r)));
        for (int c = 1; c < Grid::kColumns; ++c) SET_STRING_ELT(columns, c - 1, Utf8(grid.Cell(c, 0)));
        return Rcpp::List::create(Rcpp::Named("rows") = rows, Rcpp::Named("columns") = columns);
    };
    return Rcpp::List::create(Rcpp::Named("CompStringGrid") = headings(comp),
                              Rcpp::Named("ChlrStringGrid") = headings(chlr));
}
