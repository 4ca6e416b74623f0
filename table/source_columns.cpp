#include "table/source_columns.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "input/input_sheet.h"
#include "input/parse_number.h"
#include "table/header_names.h"
#include "table/shown_text.h"
#include "table/table_cells.h"
#include "table/unit_spellings.h"

namespace vorande {

namespace {

struct DirectColumn {
    const char* name;
    SourceKind kind;
    const char* shortName;
};
constexpr DirectColumn kDirectColumns[] = {{"Septic Capita Years", SourceKind::Septic, "septic"},
                                           {"Point Load", SourceKind::Point, "point"},
                                           {"Internal Load", SourceKind::Internal, "internal"}};

constexpr std::size_t kNoCategory = static_cast<std::size_t>(-1);

// The category a header's name names: its name or short name, compared as
// header names are.
const LandUseCategory* CategoryNamed(const std::vector<LandUseCategory>& categories, std::string_view name)
{
    const std::string folded = FoldedHeaderName(name);
    if (folded.empty()) return nullptr;
    for (const LandUseCategory& category : categories) {
        if (FoldedHeaderName(category.name) == folded || FoldedHeaderName(category.shortName) == folded)
            return &category;
    }
    return nullptr;
}

// The entry of the watershed area's unit selector an area unit written in a
// header names ("ha" gives "HA"), or "" when the unit is no area unit.
std::string AreaUnitEntry(std::string_view unit)
{
    const FieldUnit area = UnitForField(IndexOf(SheetField::WatAreaText), unit);
    if (!area.problem.empty() || !HectaresPerUnit(area.selectorEntry)) return "";
    return area.selectorEntry;
}

// The names of the categories, "Forest, Wetland and Open Water".
std::string NameList(const std::vector<const LandUseCategory*>& categories)
{
    std::string list;
    for (std::size_t k = 0; k < categories.size(); ++k) {
        if (k > 0) list += k + 1 == categories.size() ? " and " : ", ";
        list += ShownText(categories[k]->name);
    }
    return list;
}

// The source of one header cell, none when it names none, or why a cell that
// names a source cannot be one. The unit is written as the table's other
// headers write theirs: "Forest (ha)", "Forest [acres]", "Forest, km2",
// "Forest_ha".
Expected<std::optional<TableSourceColumn>> MatchSourceHeader(const std::string& header,
                                                             const RegionalCategories& categories)
{
    std::string_view name = header, unit;
    if (!SplitHeaderUnit(header, name, unit)) {
        name = header;
        unit = {};
    }
    TableSourceColumn column;
    column.header = header;
    const std::string folded = FoldedHeaderName(name);
    for (const DirectColumn& direct : kDirectColumns) {
        if (folded != FoldedHeaderName(direct.name)) continue;
        column.kind = direct.kind;
        column.name = direct.name;
        column.shortName = direct.shortName;
        if (direct.kind == SourceKind::Septic) {
            if (!unit.empty())
                return Result::Failure("column " + ShownQuoted(header) +
                                       " takes no unit: capita-years are people × years");
        } else if (FoldedUnit(unit) != "kg/yr" && FoldedUnit(unit) != "kg/y") {
            return Result::Failure("column " + ShownQuoted(header) + " must give its load in kg/yr, as in \"" +
                                   direct.name + " (kg/yr)\"");
        }
        return {std::move(column)};
    }
    const std::vector<LandUseCategory>& names = categories.Names();
    const LandUseCategory* category = CategoryNamed(names, name);
    if (category == nullptr || unit.empty()) return {std::nullopt};
    column.kind = SourceKind::LandUse;
    column.name = category->name;
    column.shortName = category->shortName;
    const auto index = static_cast<std::size_t>(category - names.data());
    for (std::size_t region = 0; region < kCoefficientRegionCount; ++region) {
        const LandUseCategory& priced = categories.regions[region][index];
        column.coefficients[region] = priced.coefficient;
        column.controllable[region] = priced.controllable;
    }
    // An area is spelled as the watershed's area is.
    column.unit = AreaUnitEntry(unit);
    if (column.unit.empty())
        return Result::Failure("column " + ShownQuoted(header) + ": the area unit " + ShownQuoted(unit) +
                               " is not ha, acres, km2 or mi2 (nor another spelling of them)");
    return {std::move(column)};
}

}  // namespace

namespace {

// Each name and short name of a list of categories, folded as a header is,
// and the place of the category it names.
class CategoryOwners {
public:
    void Own(const LandUseCategory& category, std::size_t k)
    {
        for (const std::string* name : {&category.name, &category.shortName})
            if (std::string folded = FoldedHeaderName(*name); !folded.empty()) owners_.emplace(std::move(folded), k);
    }
    std::size_t Owner(const std::string& name) const
    {
        const auto found = owners_.find(FoldedHeaderName(name));
        return found == owners_.end() ? kNoCategory : found->second;
    }

private:
    std::unordered_map<std::string, std::size_t> owners_;
};

// The place in categories of the category a row names (kNoCategory for one
// of its own), or why the row cannot go there: it names two categories, or
// one an earlier row of the same rows named (fromFile).
Result PlaceOfRow(const LandUseCategory& row, const std::vector<LandUseCategory>& categories,
                  const CategoryOwners& owners, const std::vector<bool>& fromFile, std::size_t& place)
{
    const std::size_t byName = owners.Owner(row.name);
    const std::size_t byShortName = owners.Owner(row.shortName);
    const std::string shown = ShownQuoted(row.name);
    if (byName != kNoCategory && byShortName != kNoCategory && byName != byShortName) {
        if (!fromFile[byName] && !fromFile[byShortName])
            return Result::Failure("The row " + shown + " names two default categories, " +
                                   ShownText(categories[byName].name) + " by its name and " +
                                   ShownText(categories[byShortName].name) + " by its short name " +
                                   ShownQuoted(row.shortName) + ": give it the names of one category.");
        const std::size_t earlier = fromFile[byName] ? byName : byShortName;
        return Result::Failure("The rows " + ShownQuoted(categories[earlier].name) + " and " + shown +
                               " name one category, as a column's header reads their names.");
    }
    place = byName != kNoCategory ? byName : byShortName;
    if (place != kNoCategory && fromFile[place])
        return Result::Failure("The rows " + ShownQuoted(categories[place].name) + " and " + shown +
                               " name one category, as a column's header reads their names.");
    return {};
}

}  // namespace

Expected<RegionalCategories> MergeCoefficientRows(const RegionalCategories& defaults,
                                                  const std::vector<CoefficientRow>& rows)
{
    // First the rows for every ecoregion, over the defaults' names: such a row
    // may rename its category, and every region takes it alike.
    std::vector<LandUseCategory> names = defaults.Names();
    std::vector<std::array<const LandUseCategory*, kCoefficientRegionCount>> priced;
    for (std::size_t k = 0; k < names.size(); ++k) {
        priced.emplace_back();
        for (std::size_t region = 0; region < kCoefficientRegionCount; ++region)
            priced[k][region] = &defaults.regions[region][k];
    }
    CategoryOwners owners;
    for (std::size_t k = 0; k < names.size(); ++k) owners.Own(names[k], k);
    std::vector<bool> fromFile(names.size(), false);
    for (const CoefficientRow& row : rows) {
        if (!row.ecoRegion.empty()) continue;
        std::size_t k = kNoCategory;
        if (Result placed = PlaceOfRow(row.category, names, owners, fromFile, k); !placed) return placed;
        if (k == kNoCategory) {
            k = names.size();
            names.push_back(row.category);
            priced.emplace_back();
            fromFile.push_back(true);
        } else {
            names[k] = row.category;
            fromFile[k] = true;
        }
        priced[k].fill(&row.category);
        owners.Own(row.category, k);
    }
    // Then the rows that name an ecoregion go over their category's figures
    // there, keeping its names; a category of the file's own that no row for
    // every region brought takes the names of the first row naming it.
    const std::size_t shared = names.size();
    std::array<std::vector<bool>, kCoefficientRegionCount> regionFromFile;
    regionFromFile.fill(std::vector<bool>(shared, false));
    for (const CoefficientRow& row : rows) {
        if (row.ecoRegion.empty()) continue;
        const std::size_t region = CoefficientRegionOf(row.ecoRegion);
        std::vector<bool>& marked = regionFromFile[region];
        marked.resize(names.size(), false);
        std::size_t k = kNoCategory;
        if (Result placed = PlaceOfRow(row.category, names, owners, marked, k); !placed) return placed;
        if (k == kNoCategory) {
            k = names.size();
            names.push_back(row.category);
            priced.emplace_back();
            marked.push_back(false);
            owners.Own(row.category, k);
        }
        priced[k][region] = &row.category;
        marked[k] = true;
    }
    RegionalCategories regional;
    for (std::size_t k = 0; k < names.size(); ++k) {
        for (std::size_t region = 0; region < kCoefficientRegionCount; ++region) {
            if (priced[k][region] == nullptr)
                return Result::Failure("The category " + ShownQuoted(names[k].name) + " has no coefficients for " +
                                       kCoefficientRegionNames[region] +
                                       ": a category of the file's own needs a row without an EcoRegion, or one "
                                       "for each of NLF, CHF, WCP and NGP.");
            LandUseCategory category = *priced[k][region];
            category.name = names[k].name;
            category.shortName = names[k].shortName;
            regional.regions[region].push_back(std::move(category));
        }
    }
    return regional;
}

std::string CoefficientsNotice(const RegionalCategories& defaults, const std::vector<CoefficientRow>& rows)
{
    std::vector<std::string> priced;
    std::vector<const LandUseCategory*> kept;
    std::unordered_set<std::string> named;
    for (const CoefficientRow& row : rows) {
        priced.push_back(ShownText(row.category.name) + (row.ecoRegion.empty() ? "" : " in " + row.ecoRegion));
        named.insert(FoldedHeaderName(row.category.name));
        named.insert(FoldedHeaderName(row.category.shortName));
    }
    for (const LandUseCategory& category : defaults.Names())
        if (!named.contains(FoldedHeaderName(category.name)) && !named.contains(FoldedHeaderName(category.shortName)))
            kept.push_back(&category);
    std::string notice = "its export coefficients price ";
    for (std::size_t k = 0; k < priced.size(); ++k) {
        if (k > 0) notice += k + 1 == priced.size() ? " and " : ", ";
        notice += priced[k];
    }
    notice += kept.empty() ? "; no category keeps its default" : "; " + NameList(kept) + " keep their defaults";
    return notice;
}

Result CheckUnpricedLandUses(const TableColumns& columns, const std::vector<LandUseCategory>& categories)
{
    for (std::size_t column = 0; column < columns.columns.size() && column < columns.names.size(); ++column) {
        if (columns.columns[column].role != ColumnRole::PassThrough) continue;
        const std::string& header = columns.names[column];
        std::string_view name, unit;
        if (!SplitHeaderUnit(header, name, unit) || AreaUnitEntry(unit).empty()) continue;
        const HeaderMatch match = MatchHeader(header);
        if (match.field != InputSheet::kFieldCount || !match.ambiguity.empty() || !match.suggestion.empty()) continue;
        std::vector<const LandUseCategory*> known;
        for (const LandUseCategory& category : categories) known.push_back(&category);
        return Result::Failure("column " + ShownQuoted(header) +
                               " reads as the area of a land use, but no export coefficient prices " +
                               ShownQuoted(name) + ": the land uses priced are " + NameList(known) +
                               "; give its coefficients in a --coefficients file, or rename the column");
    }
    return {};
}

Expected<TableSourceColumns> ReadSourceColumns(std::span<const std::string> header,
                                               const RegionalCategories& categories, bool withTarget)
{
    TableSourceColumns table;
    table.withTarget = withTarget;
    for (std::size_t cell = 0; cell < header.size(); ++cell) {
        Expected<std::optional<TableSourceColumn>> match = MatchSourceHeader(header[cell], categories);
        if (!match) return match.Status();
        if (!*match) continue;
        TableSourceColumn& column = **match;
        for (const TableSourceColumn& earlier : table.columns) {
            if (earlier.shortName == column.shortName)
                return Result::Failure("columns \"" + earlier.header + "\" and \"" + column.header +
                                       "\" name the same source");
        }
        column.cell = cell;
        table.columns.push_back(std::move(column));
    }
    return table;
}

RowSources ReadRowSources(const TableSourceColumns& table, std::span<const std::string> cells,
                          const NumberConvention& convention, std::string_view ecoRegion)
{
    RowSources row;
    const std::size_t region = CoefficientRegionOf(ecoRegion);
    for (std::size_t i = 0; i < table.columns.size(); ++i) {
        const TableSourceColumn& column = table.columns[i];
        if (column.cell >= cells.size()) continue;
        const NumberCell cell = ReadNumberCell(cells[column.cell], convention);
        if (cell.kind == NumberCell::Kind::Empty) continue;
        const ParsedNumber number = ParseNumber(cell.text);
        if (cell.kind == NumberCell::Kind::Refused || number.errorPosition != 0) {
            if (row.problem.empty())
                row.problem =
                    "Column \"" + column.header + "\": " +
                    (cell.problem.empty() ? "'" + ShownText(cells[column.cell]) + "' is not a number" : cell.problem);
            continue;
        }
        const double amount = static_cast<double>(number.value);
        LoadSource source;
        switch (column.kind) {
            case SourceKind::LandUse:
                source = LandUseSource(
                    {column.name, column.shortName, column.coefficients[region], column.controllable[region], ""},
                    amount, column.unit);
                break;
            case SourceKind::Septic:
                source = SepticSource(column.name, amount, 1);
                break;
            case SourceKind::Point:
            case SourceKind::Internal:
                source = DirectLoadSource(column.kind, column.name, amount);
                break;
        }
        row.sources.push_back(std::move(source));
        row.columns.push_back(i);
        row.given.push_back(column.header);
    }
    return row;
}

std::string RowSourcesProblem(const RowSources& row, std::span<const std::string> cells, std::size_t streamPColumn)
{
    if (!row.problem.empty()) return ShownText(row.problem);
    if (row.sources.empty()) return "";
    if (streamPColumn < cells.size() && !IsMissingValue(TrimmedCell(cells[streamPColumn]))) {
        std::string given;
        for (const std::string& header : row.given) given += (given.empty() ? "" : ", ") + ShownText(header);
        return "The row gives both load sources (" + given +
               ") and a StreamPText: the sources form the Stream P, so give one or the other";
    }
    return "";
}

}  // namespace vorande
