// vorande-run --lakes: screens every row of a table of lakes, each from the
// initial sheet with the defaults of its ecoregion and then its own cells,
// on a crew of threads, printing the rows' lines in the table's order.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "batch/output_fields.h"
#include "batch/response_pictures.h"
#include "batch/run_output.h"
#include "batch/run_streams.h"
#include "batch/run_target.h"
#include "model/export_coefficients.h"
#include "run/lake_screening.h"
#include "table/lakes_columns.h"
#include "table/number_convention.h"

namespace vorande {

// The rows read and the lines not yet written hold at most this many bytes
// at a time (beyond a single row larger than that, which is screened alone),
// whatever the width of the rows; a pipe's rows held to decide the number
// convention too.
constexpr std::size_t kBytesInFlight = std::size_t{64} << 20;

// How a lakes table is read and written.
struct TableOptions {
    bool csv = false;
    CsvStyle csvStyle;   // how CSV lines and the response's CSV rows are written (--csv-decimal-comma)
    char separator = 0;  // 0: found from the header line
    // The decimal mark given by --decimal-point or --decimal-comma; None: the
    // table's own cells decide.
    NumberMark decimalMark = NumberMark::None;
    std::vector<ColumnChoice> columns;  // --column FIELD=HEADER
    // --sheet NAME or N: the sheet of a workbook read; none: its first.
    std::optional<std::string> sheet;
    // Where there is one, the names of a workbook's sheets in their order,
    // once the workbook is opened (a sheet it lacks or cannot read too).
    std::vector<std::string>* sheetsSeen = nullptr;
    std::size_t threads = 0;  // 0: every processor the process may use
    std::size_t bytesInFlight = kBytesInFlight;
    // What every line carries after everything else: the model's numbers
    // (--values), then the load target's fields when a target is given on
    // the command line or the table has a Target column.
    bool values = false;
    CommandTarget target;
    // The land-use categories of the table's source columns, per
    // coefficient region: the defaults, with those of --coefficients over
    // them (MergeCoefficientRows). A row takes its own ecoregion's.
    RegionalCategories categories = DefaultRegionalCategories();
    // --response N: the load response on N loads and its scenario table; 0 for none.
    int responsePoints = 0;
    // --response-pictures DIR: each completed lake's picture saved there; none without.
    const ResponsePictures* pictures = nullptr;
    // The lines are records for a program's columns (AppendRecordRow), with
    // no header; csv is set with it, for the CSV's columns.
    bool records = false;
    // Where there is one, the layout of the lines is copied there before the
    // first row is screened (not for a table refused whole).
    OutputLayout* layoutSeen = nullptr;
    // Where there is one, each row's screening once the row is screened: its
    // line in the table (the line key) and the lake's screening, its sheet as
    // screened (the row's cells over its ecoregion's defaults; the Stream P
    // its load sources form as Apply Stream P types it). Called on the
    // calculating threads, several at once and in no order; a window keeps
    // the sheets so that a row opens as the lake it was.
    std::function<void(std::size_t line, const LakeScreening& lake)> lakeScreened;
};

// The end of the notice of a workbook of several sheets read at its first,
// "sheet "Lakes" is read (1 of 3; --sheet NAME or N reads another)": a
// window says in its own words how another is read.
inline constexpr std::string_view kOtherSheetHint = "--sheet NAME or N reads another";

// Screens the lakes table read from source (displayName names it in the
// output and in messages), printing to out and problems to err, and with a
// response the rows of the response CSV file to responseOut where there is
// one, told Ended once every row has been screened (not for a table refused
// whole or one whose reading or writing failed); returns the exit status.
[[nodiscard]] int ScreenLakesTable(TableSource& source, const std::string& displayName, const TableOptions& options,
                                   ResultSink& out, std::ostream& err, ResultSink* responseOut = nullptr);

}  // namespace vorande
