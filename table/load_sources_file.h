// The load sources of a lake as the user typed them, and their own small file:
// CSV with one header line and one line per source, saved as safely as a
// model-run file. The model-run file itself carries no sources.
//
// Also the reader of an export-coefficient table, whose categories go over
// the default land-use categories they name (vorande-run's --coefficients).
// Both files are read by the lakes table's reader (table/csv_reader.h), with
// the comma as their one separator and their numbers in the input syntax.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "io/expected.h"
#include "io/result.h"
#include "io/safe_save.h"
#include "model/load_sources.h"

namespace vorande {

// One source, every number as typed (read with the input's number syntax).
// Which texts count depends on the kind, as for LoadSource: the retention and
// the share of the year only for septic systems, the days only for flows and
// release rates, the coefficients not for a load typed in kg/yr.
struct LoadSourceRow {
    SourceKind kind = SourceKind::LandUse;
    std::string name;
    std::string amount;
    std::string unit;
    std::string low, likely, high;
    std::string retentionLow, retentionLikely, retentionHigh;
    std::string yearShare;
    std::string days;
    bool controllable = true;
    bool operator==(const LoadSourceRow&) const = default;
};

// A row of a land use of the category with its default coefficients.
LoadSourceRow LandUseRow(const LandUseCategory& category, const std::string& area, const std::string& unit);
// Rows with the defaults of their kind: septic systems with the default
// coefficients and retention, a point or internal load in kg/yr.
LoadSourceRow SepticRow();
LoadSourceRow DirectLoadRow(SourceKind kind);

// The sources of the rows. A land use names one of the categories, whose
// figures fill coefficients left empty; another name is a land use of its
// own and needs its coefficients. A text that is not a number is reported by
// the source's name in errors and its row left out: with any error the
// sources are not to be computed. ComputeSources checks the values.
std::vector<LoadSource> SourcesOfRows(const std::vector<LoadSourceRow>& rows,
                                      const std::vector<LandUseCategory>& categories, std::vector<std::string>& errors);

// The word of each kind in the file: "land use", "septic", "point", "internal".
const char* SourceKindWord(SourceKind kind);

// The file's header line, which also marks it as a sources file.
inline constexpr std::string_view kLoadSourcesHeader =
    "Kind,Name,Amount,Unit,Low,Most likely,High,Retention low,Retention most likely,Retention high,Share of year,"
    "Days,Controllable";

std::string LoadSourcesFileBytes(const std::vector<LoadSourceRow>& rows);
[[nodiscard]] Result SaveLoadSources(const std::vector<LoadSourceRow>& rows, const std::string& path,
                                     const SaveSystemCalls& calls = SaveSystemCalls::Posix());

// The rows of a sources file, or the message naming the file and the line.
Expected<std::vector<LoadSourceRow>> ReadLoadSourcesBytes(std::string_view bytes, const std::string& displayName);
Expected<std::vector<LoadSourceRow>> OpenLoadSources(const std::string& path);

// An export-coefficient table: CSV with the header
// "Category,Short name,Low,Most likely,High,Controllable,Source" (names
// matched as column names are), and optionally an "EcoRegion" column in any
// place, and one line per land-use category, its coefficients in kg/ha/yr.
// A row's EcoRegion is empty (its figures go for every ecoregion) or one of
// NLF, CHF, WCP and NGP, written as a lakes table's EcoRegion cells are
// compared: whole, case and all (NGP's figures also price every other
// ecoregion text). Every line is checked: the rows, or why the file cannot be
// read, naming the line.
struct CoefficientRow {
    LandUseCategory category;
    std::string ecoRegion;  // "" for every ecoregion
};
Expected<std::vector<CoefficientRow>> ReadCoefficientTableBytes(std::string_view bytes, const std::string& displayName);
Expected<std::vector<CoefficientRow>> OpenCoefficientTable(const std::string& path);

}  // namespace vorande
