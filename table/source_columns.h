// The load-source columns of a lakes table: one column per land-use category
// with its area unit in the header ("Forest (ha)", "Row Crops (acres)"),
// "Septic Capita Years", "Point Load (kg/yr)" and "Internal Load (kg/yr)".
// Where a row has sources they form its Stream P.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "io/expected.h"
#include "io/result.h"
#include "model/load_sources.h"
#include "table/lakes_columns.h"
#include "table/load_sources_file.h"
#include "table/number_convention.h"

namespace vorande {

struct TableSourceColumn {
    std::size_t cell = 0;  // the column's place in the header
    std::string header;    // as written
    SourceKind kind = SourceKind::LandUse;
    std::string name;       // the category's name, or the kind's
    std::string shortName;  // in the output keys
    std::string unit;       // the area unit of a land use
    // A land use's category in each coefficient region (kCoefficientRegionNames):
    // its kg/ha/yr, and whether a plan may cut it. A row takes those of its
    // own EcoRegion.
    std::array<LoadRange, kCoefficientRegionCount> coefficients{};
    std::array<bool, kCoefficientRegionCount> controllable{};
};

struct TableSourceColumns {
    std::vector<TableSourceColumn> columns;
    // The rows carry a load target (from the command line or a Target
    // column), so their sources' controllable cut is asked for too.
    bool withTarget = false;

    bool Any() const { return !columns.empty(); }
};

// The source columns among the header cells, land uses matched against the
// categories. A header naming a category with a unit that is not an area unit,
// a point or internal load in a unit other than kg/yr, and a source named
// twice fail; a category named without a unit is no source column.
Expected<TableSourceColumns> ReadSourceColumns(std::span<const std::string> header,
                                               const RegionalCategories& categories, bool withTarget);

// The land-use categories that price a table's columns under a
// --coefficients file, region by region: the defaults, each one a row of the
// file names (by its name or its short name, compared as headers are)
// replaced by that row in its place, then the file's other rows, new
// categories, in the file's order. A row that names no ecoregion goes over
// its category in every region; a row that names one goes over it in that
// region alone, after (and so over) the rows for every region, whatever
// their order in the file. The categories the file does not name keep each
// region's defaults. A row that names two default categories (its name one,
// its short name another), or the category of an earlier row for the same
// ecoregion, fails with a sentence naming the row, as does a category of the
// file's own that some region would be without.
Expected<RegionalCategories> MergeCoefficientRows(const RegionalCategories& defaults,
                                                  const std::vector<CoefficientRow>& rows);

// The notice of a --coefficients file: the categories it prices (with the
// ecoregion of a row that names one), and those that keep their defaults.
std::string CoefficientsNotice(const RegionalCategories& defaults, const std::vector<CoefficientRow>& rows);

// A column of the table's own whose header reads as the area of a land use
// (a name with an area unit, "Cranberry Bogs (ha)") that no category prices
// fails the table, naming it: passed through, its area would silently be
// missing from the watershed load. A header that names an input field, or
// that could (a "did you mean", two fields it might be), is not one.
[[nodiscard]] Result CheckUnpricedLandUses(const TableColumns& columns, const std::vector<LandUseCategory>& categories);

// The sources of a row: the cells of the source columns that are not empty
// (as table_cells.h reads empty), read as numbers under the table's
// convention, a land use priced by the categories of the row's own
// ecoregion (the text its sheet holds, compared as CoefficientRegionOf does).
// given lists the headers of the cells given; problem says why a cell cannot
// be read, naming its column.
struct RowSources {
    std::vector<LoadSource> sources;
    std::vector<std::size_t> columns;  // the source column of each source
    std::vector<std::string> given;
    std::string problem;
};
RowSources ReadRowSources(const TableSourceColumns& table, std::span<const std::string> cells,
                          const NumberConvention& convention, std::string_view ecoRegion);

// Why the row's load sources cannot form its Stream P, as a row's message,
// or "": a source cell that cannot be read, or a StreamPText cell (the
// column streamPColumn; past the cells for none) filled beside them.
std::string RowSourcesProblem(const RowSources& row, std::span<const std::string> cells, std::size_t streamPColumn);

}  // namespace vorande
