#include "ui/load_sources_dialog.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "io/text_width.h"
#include "model/load_spread.h"
#include "run/load_source_runs.h"
#include "ui/load_source_faults.h"
#include "ui/missing_calculation.h"

namespace vorande {

namespace {

using TextField = std::string LoadSourceRow::*;

// The text of each typed column; the kind, Controllable and the results have none.
constexpr std::array<TextField, kSourceColumnCount> kTexts = {
    nullptr,
    &LoadSourceRow::name,
    &LoadSourceRow::amount,
    &LoadSourceRow::unit,
    &LoadSourceRow::low,
    &LoadSourceRow::likely,
    &LoadSourceRow::high,
    &LoadSourceRow::retentionLow,
    &LoadSourceRow::retentionLikely,
    &LoadSourceRow::retentionHigh,
    &LoadSourceRow::yearShare,
    &LoadSourceRow::days,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    nullptr,
};

constexpr int kSharesFontPoints = 8;

// A text broken between words into lines no wider than width pixels (at
// the screen's 96 pixels an inch), from its top-left corner at x, y.
void DrawWrapped(Canvas& canvas, const std::string& text, int x, int y, int width, int points)
{
    constexpr double kPixelsPerPoint = 96.0 / 72.0;
    const int lineHeight = static_cast<int>(points * 1.15 * kPixelsPerPoint + 0.5);
    std::string line;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        const std::string longer = line.empty() ? word : line + " " + word;
        if (!line.empty() && TextWidthPoints(longer, points) * kPixelsPerPoint > width) {
            canvas.SmoothText(x, y, line);
            y += lineHeight;
            line = word;
        } else {
            line = longer;
        }
        start = end + 1;
    }
    if (!line.empty()) canvas.SmoothText(x, y, line);
}

TextField TextOf(SourceColumn column)
{
    const auto index = static_cast<std::size_t>(column);
    return index < kTexts.size() ? kTexts[index] : nullptr;
}

void Show(RangeTexts& texts, const LoadRange& range, const char* picture, const Separators& separators)
{
    texts.low = FormatNumber(range.low, picture, separators);
    texts.likely = FormatNumber(range.likely, picture, separators);
    texts.high = FormatNumber(range.high, picture, separators);
}

std::string Percent(double fraction, const Separators& separators)
{
    return FormatNumber(static_cast<Extended>(fraction) * 100, "0.0'%", separators);
}

// The predictions at the three Stream Ps, where all three were formed.
void ShowPredictions(const LoadSourcesRun& runs, LoadSourcesView& view, const Separators& separators)
{
    const std::array<const std::optional<SourcePrediction>*, 3> levels = {&runs.low, &runs.likely, &runs.high};
    for (const auto* level : levels) {
        if (!*level || !(*level)->calculated) {
            if (*level) view.messages.push_back((*level)->message);
            return;
        }
    }
    auto show = [&](RangeTexts& texts, double SourcePrediction::*field, const char* picture) {
        Show(texts, {(*runs.low).*field, (*runs.likely).*field, (*runs.high).*field}, picture, separators);
    };
    show(view.predTP, &SourcePrediction::predTP, "#,##0.0");
    show(view.predChlrA, &SourcePrediction::predChlrA, "#,##0.0");
    show(view.predSecchi, &SourcePrediction::predSecchi, "#,##0.00");
    show(view.tsi, &SourcePrediction::tsi, "0");
    view.streamPText = runs.likely->streamPText;
}

// Each source's share of the watershed load's variance: which coefficient's
// range widens the load most. Empty while the load has no spread.
std::vector<std::optional<double>> ShowVarianceShares(const std::vector<LoadSource>& sources, LoadSourcesView& view,
                                                      const Separators& separators)
{
    const WatershedSpread spread = SpreadOfSources(sources);
    std::vector<std::optional<double>> shares(sources.size());
    for (std::size_t i = 0; i < spread.sources.size() && i < view.rows.size(); ++i) {
        shares[i] = spread.sources[i].varianceShare;
        if (shares[i]) view.rows[i].varianceShare = Percent(*shares[i], separators);
    }
    return shares;
}

// The cut for the allowable load of the latest calculation, which the boxes
// explain where there is none.
void ShowCut(const LoadSourcesRun& runs, const InputSheet& boxes, const LakeScreening& latest,
             const std::optional<LoadTarget>& target, Observations observations, LoadSourcesView& view,
             const Separators& separators)
{
    if (!target) {
        view.messages.push_back("Choose a goal in Tools, Load Target... to see the cut of the controllable sources.");
        return;
    }
    if (!runs.likely || !runs.likely->calculated) return;
    if (const std::string missing = MissingCalculation(boxes, latest.run, observations); !missing.empty()) {
        view.messages.push_back(missing);
        return;
    }
    const LoadTargetResult& solved = ScreeningTarget(latest, *target);
    if (!solved.solved) {
        view.messages.push_back(solved.message);
        return;
    }
    view.allowable = FormatNumber(solved.allowablePhosLoad, "#,##0.0", separators);
    const ControllableCut cut = CutControllableSources(runs.sources, solved.allowablePhosLoad);
    if (!cut.reached) {
        view.messages.push_back(cut.message);
        return;
    }
    view.cut = FormatNumber(cut.cutPct, "0.0'%", separators);
    for (std::size_t i = 0; i < cut.loadsAfterCut.size() && i < view.rows.size(); ++i) {
        if (runs.sources.sources[i].controllable)
            view.rows[i].afterCut = FormatNumber(cut.loadsAfterCut[i], "#,##0.0", separators);
    }
}

}  // namespace

const std::vector<std::string>& LoadSourceColumnCaptions()
{
    static const std::vector<std::string> captions = {"Kind",
                                                      "Name",
                                                      "Amount",
                                                      "Unit",
                                                      "Low",
                                                      "Most likely",
                                                      "High",
                                                      "Retention low",
                                                      "Retention likely",
                                                      "Retention high",
                                                      "Share of year",
                                                      "Days",
                                                      "Controllable",
                                                      "Load (kg/yr)",
                                                      "Share",
                                                      "After cut (kg/yr)",
                                                      "Variance share"};
    return captions;
}

bool IsTypedColumn(SourceColumn column) { return TextOf(column) != nullptr; }

const std::array<SourceColumn, kSourceColumnCount>& LoadSourceColumnOrder()
{
    using C = SourceColumn;
    static constexpr std::array<SourceColumn, kSourceColumnCount> order = {
        C::Kind,          C::Name,      C::Amount, C::Unit, C::Load,         C::Share,           C::AfterCut,
        C::Controllable,  C::Low,       C::Likely, C::High, C::RetentionLow, C::RetentionLikely, C::RetentionHigh,
        C::VarianceShare, C::YearShare, C::Days};
    return order;
}

int LoadSourceColumnWidth(SourceColumn column)
{
    // In the order of SourceColumn: room for the caption and for the widest
    // usual entry ("Low-Density Residential", "12,345.6").
    static constexpr std::array<int, kSourceColumnCount> widths = {62, 170, 62, 62, 48, 76, 48,  90, 104,
                                                                   92, 84,  44, 88, 86, 54, 110, 100};
    return widths[static_cast<std::size_t>(column)];
}

std::vector<SourceColumn> LoadSourceColumnsInSight(int width)
{
    std::vector<SourceColumn> inSight;
    int right = 0;
    for (const SourceColumn column : LoadSourceColumnOrder()) {
        right += LoadSourceColumnWidth(column);
        if (right > width) break;
        inSight.push_back(column);
    }
    return inSight;
}

LoadSourcesLayout LayOutLoadSources(int width, int height)
{
    width = std::max(width, kLoadSourcesMinWidth);
    height = std::max(height, kLoadSourcesMinHeight);
    constexpr int kMargin = 8, kButtonRow = 36, kGroupHeight = 262, kMessageHeight = 30;
    constexpr int kResultsWidth = 530, kButtonWidth = 89;
    LoadSourcesLayout layout;
    layout.buttonsY = height - 38;
    layout.message = {12, layout.buttonsY - 4 - kMessageHeight, width - 24, kMessageHeight};
    const int groupsTop = layout.message.y - 4 - kGroupHeight;
    layout.results = {kMargin, groupsTop, kResultsWidth, kGroupHeight};
    const int sharesX = kMargin + kResultsWidth + kMargin;
    layout.shares = {sharesX, groupsTop, width - sharesX - kMargin, kGroupHeight};
    layout.chart = {8, 22, layout.shares.width - 14, 230};
    layout.addRowY = groupsTop - kButtonRow;
    layout.table = {kMargin, kMargin, width - 2 * kMargin, layout.addRowY - 2 * kMargin};
    layout.closeX = width - kMargin - kButtonWidth;
    layout.helpX = layout.closeX - kMargin - kButtonWidth;
    return layout;
}

LoadSourcesDialogState InitialLoadSourcesDialog(const std::string& ecoRegion)
{
    LoadSourcesDialogState state;
    state.ecoRegion = ecoRegion;
    state.categories = DefaultLandUseCategories(ecoRegion);
    for (const LandUseCategory& category : state.categories) state.rows.push_back(LandUseRow(category, "0", "ha"));
    state.rows.push_back(SepticRow());
    state.rows.push_back(DirectLoadRow(SourceKind::Point));
    state.rows.push_back(DirectLoadRow(SourceKind::Internal));
    return state;
}

bool HasDefaultCoefficients(const LoadSourceRow& row)
{
    auto is = [](const std::string& low, const std::string& likely, const std::string& high, const LoadRange& range) {
        const std::array<std::pair<const std::string*, double>, 3> texts = {
            {{&low, range.low}, {&likely, range.likely}, {&high, range.high}}};
        for (const auto& [text, value] : texts) {
            // Read as the nearest double, as the file wrote it ("0.10" is 0.1).
            double read = 0;
            const char* end = text->data() + text->size();
            const auto [at, error] = std::from_chars(text->data(), end, read);
            if (text->empty() || error != std::errc() || at != end || read != value) return false;
        }
        return true;
    };
    switch (row.kind) {
        case SourceKind::LandUse: {
            const RegionalCategories& regional = DefaultRegionalCategories();
            const LandUseCategory* named = FindLandUseCategory(regional.Names(), row.name);
            if (named == nullptr) return false;
            const auto index = static_cast<std::size_t>(named - regional.Names().data());
            for (const std::vector<LandUseCategory>& categories : regional.regions)
                if (is(row.low, row.likely, row.high, categories[index].coefficient)) return true;
            return index < EarlierDefaultCoefficients().size() &&
                   is(row.low, row.likely, row.high, EarlierDefaultCoefficients()[index]);
        }
        case SourceKind::Septic: {
            const SepticDefaults& septic = DefaultSepticCoefficients();
            if (!is(row.low, row.likely, row.high, septic.coefficient)) return false;
            return is(row.retentionLow, row.retentionLikely, row.retentionHigh, septic.soilRetention) ||
                   is(row.retentionLow, row.retentionLikely, row.retentionHigh, kEarlierSepticRetention);
        }
        case SourceKind::Point:
        case SourceKind::Internal:
            return false;
    }
    return false;
}

bool FollowEcoRegion(LoadSourcesDialogState& state, const std::string& ecoRegion)
{
    state.ecoRegion = ecoRegion;
    state.categories = DefaultLandUseCategories(ecoRegion);
    bool changed = false;
    for (LoadSourceRow& row : state.rows) {
        if (!HasDefaultCoefficients(row)) continue;
        LoadSourceRow followed = row;
        if (row.kind == SourceKind::LandUse) {
            const LandUseCategory* category = FindLandUseCategory(state.categories, row.name);
            if (category == nullptr) continue;
            const LoadSourceRow fresh = LandUseRow(*category, row.amount, row.unit);
            followed.low = fresh.low;
            followed.likely = fresh.likely;
            followed.high = fresh.high;
        } else {
            const LoadSourceRow fresh = SepticRow();
            followed.low = fresh.low;
            followed.likely = fresh.likely;
            followed.high = fresh.high;
            followed.retentionLow = fresh.retentionLow;
            followed.retentionLikely = fresh.retentionLikely;
            followed.retentionHigh = fresh.retentionHigh;
        }
        if (followed == row) continue;
        row = std::move(followed);
        changed = true;
    }
    return changed;
}

std::string LoadSourceCell(const LoadSourceRow& row, SourceColumn column)
{
    if (column == SourceColumn::Kind) return SourceKindWord(row.kind);
    if (column == SourceColumn::Controllable) return row.controllable ? "yes" : "no";
    const TextField field = TextOf(column);
    return field ? row.*field : std::string();
}

void SetLoadSourceCell(LoadSourceRow& row, SourceColumn column, const std::string& text)
{
    if (const TextField field = TextOf(column)) row.*field = text;
}

void SetTypedLoadSourceCell(LoadSourceRow& row, SourceColumn column, const std::string& text,
                            const Separators& separators)
{
    const bool numeric = IsTypedColumn(column) && column != SourceColumn::Name && column != SourceColumn::Unit;
    SetLoadSourceCell(row, column, numeric ? TypedSourceNumber(text, separators) : text);
}

void AddLoadSourceRow(LoadSourcesDialogState& state, SourceKind kind)
{
    switch (kind) {
        case SourceKind::LandUse: {
            if (state.categories.empty()) return;
            const LandUseCategory* unused = &state.categories.front();
            for (const LandUseCategory& category : state.categories) {
                const bool inTable = std::any_of(state.rows.begin(), state.rows.end(), [&](const LoadSourceRow& row) {
                    return row.kind == SourceKind::LandUse && FindLandUseCategory({category}, row.name);
                });
                if (!inTable) {
                    unused = &category;
                    break;
                }
            }
            state.rows.push_back(LandUseRow(*unused, "0", "ha"));
            return;
        }
        case SourceKind::Septic:
            state.rows.push_back(SepticRow());
            return;
        case SourceKind::Point:
        case SourceKind::Internal:
            state.rows.push_back(DirectLoadRow(kind));
            return;
    }
}

void RemoveLoadSourceRow(LoadSourcesDialogState& state, int index)
{
    if (index < 0 || index >= static_cast<int>(state.rows.size())) return;
    state.rows.erase(state.rows.begin() + index);
}

namespace {

// The dialog's view, but for the sentence on the boxes.
LoadSourcesView ShowSources(const InputSheet& boxes, const LakeScreening& latest, const LoadSourcesDialogState& state,
                            const std::optional<LoadTarget>& target, const Separators& separators,
                            Observations observations)
{
    LoadSourcesView view;
    view.rows.resize(state.rows.size());
    for (std::size_t i = 0; i < state.rows.size(); ++i)
        view.rows[i].faults = LoadSourceCellFaults(state.rows[i], state.categories);
    std::vector<std::string> errors;
    const std::vector<LoadSource> sources = SourcesOfRows(state.rows, state.categories, errors);
    if (!errors.empty()) {
        view.messages = errors;
        return view;
    }
    const LoadSourcesRun runs = RunLoadSources(boxes, sources, observations);
    if (!runs.message.empty()) {
        view.messages.push_back(runs.message);
        return view;
    }
    const SourcesResult& result = runs.sources;
    if (!result.Computed()) {
        view.messages = result.errors;
        return view;
    }
    const std::vector<std::optional<double>> varianceShares = ShowVarianceShares(sources, view, separators);
    for (std::size_t i = 0; i < result.sources.size(); ++i) {
        const SourceLoadShare& source = result.sources[i];
        view.rows[i].load = FormatNumber(source.load.likely, "#,##0.0", separators);
        // Without a watershed load a share means nothing: the cell stays empty.
        if (source.share) view.rows[i].share = Percent(*source.share, separators);
        if (source.load.likely > 0 && source.share)
            view.shares.push_back({source.name, *source.share, source.controllable, varianceShares[i]});
    }
    Show(view.watershedLoad, result.watershedLoad, "#,##0.0", separators);
    view.atmosphere = FormatNumber(result.atmosphericLoad, "#,##0.0", separators);
    if (result.atmosphericShare)
        view.atmosphere += " (" + Percent(*result.atmosphericShare, separators) + " of the whole load)";
    if (!result.areaMessage.empty()) view.messages.push_back(result.areaMessage);
    if (!result.streamP) {
        view.messages.push_back(result.streamPMessage);
        return view;
    }
    Show(view.streamP, *result.streamP, "#,##0.00", separators);
    ShowPredictions(runs, view, separators);
    // A Stream P of 0 would leave the lake the atmosphere's load alone: it
    // comes from a table not filled in, not from a watershed.
    if (!(result.watershedLoad.likely > 0)) {
        view.streamPText.clear();
        view.messages.push_back(kNoSourceLoad);
    }
    ShowCut(runs, boxes, latest, target, observations, view, separators);
    return view;
}

}  // namespace

LoadSourcesView ShowLoadSources(const InputSheet& boxes, const LakeScreening& latest,
                                const LoadSourcesDialogState& state, const std::optional<LoadTarget>& target,
                                const Separators& separators, Observations observations)
{
    LoadSourcesView view = ShowSources(boxes, latest, state, target, separators, observations);
    if (BoxesChangedSince(latest, boxes)) view.messages.insert(view.messages.begin(), kBoxesChanged);
    return view;
}

LoadSourcesView ShowLoadSources(const InputSheet& sheet, const LoadSourcesDialogState& state,
                                const std::optional<LoadTarget>& target, const Separators& separators,
                                Observations observations)
{
    ScreeningOptions calculation;
    calculation.observations = observations;
    LakeScreening calculated;
    ScreenLake(sheet, calculation, calculated);
    return ShowLoadSources(sheet, calculated, state, target, separators, observations);
}

bool ApplyLoadSourcesStreamP(InputSheet& sheet, const LoadSourcesView& view)
{
    if (view.streamPText.empty()) return false;
    sheet.StreamPText = view.streamPText;
    return true;
}

Result SaveSourcesClick(const LoadSourcesDialogState& state, const std::string& path)
{
    return SaveLoadSources(state.rows, path);
}

Result OpenSourcesClick(LoadSourcesDialogState& state, const std::string& path)
{
    // What a killed save of this file left beside it goes now, as the next
    // save of it would remove it.
    RemoveStaleSaveTemporaries(path);
    Expected<std::vector<LoadSourceRow>> rows = OpenLoadSources(path);
    if (!rows) return rows.Status();
    state.rows = *std::move(rows);
    FollowEcoRegion(state, state.ecoRegion);
    return {};
}

std::string SharesChartMessage(const LoadSourcesView& view)
{
    if (!view.shares.empty()) return "";
    // Nothing was computed: the first message says why.
    if (view.watershedLoad.likely.empty() && !view.messages.empty()) return view.messages.front();
    return kNoSourceShares;
}

void DrawSourceShares(Canvas& canvas, const std::vector<ShareBar>& bars, int width, int height,
                      const Separators& separators, const std::string& emptyText)
{
    constexpr int kLabelWidth = 150;   // the names' column
    constexpr int kPercentWidth = 50;  // room for "100.0 %" after a full bar
    constexpr int kMargin = 4;
    canvas.SetBrushColor(kWhite);
    canvas.FillRect(0, 0, width, height);
    canvas.SetFontName("Arial");
    canvas.SetFontSize(kSharesFontPoints);
    canvas.SetFontColor(kBlack);
    if (bars.empty()) {
        DrawWrapped(canvas, emptyText, kMargin, kMargin, width - 2 * kMargin, kSharesFontPoints);
        return;
    }
    const bool withVariance =
        std::any_of(bars.begin(), bars.end(), [](const ShareBar& bar) { return bar.varianceShare.has_value(); });
    constexpr int kLegendHeight = 16;
    const int scaleLeft = kLabelWidth;
    // Two percentages need more room after the bars.
    const int scaleWidth = std::max(1, width - kLabelWidth - (withVariance ? 2 : 1) * kPercentWidth - kMargin);
    const int rows = height - 2 * kMargin - (withVariance ? kLegendHeight : 0);
    const int pitch = std::clamp(rows / static_cast<int>(bars.size()), 1, 20);
    const int barHeight = std::max(1, pitch - 6);
    const int loadHeight = withVariance ? std::max(1, barHeight * 3 / 5) : barHeight;
    const auto fraction = [](double share) { return std::clamp(share, 0.0, 1.0); };
    const auto box = [&canvas](double left, double top, double right, double bottom) {
        canvas.Polygon({{left, top}, {right, top}, {right, bottom}, {left, bottom}});
    };
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const ShareBar& bar = bars[i];
        const int top = kMargin + static_cast<int>(i) * pitch;
        canvas.SmoothText(kMargin, top, bar.name);
        // The bar as long as its share of the scale, to the fraction of a pixel.
        const double end = scaleLeft + fraction(bar.share) * scaleWidth;
        canvas.SetBrushColor(bar.controllable ? kControllableBar : kBackgroundBar);
        if (fraction(bar.share) > 0) box(scaleLeft, top + 2, end, top + 2 + loadHeight);
        std::string percent = Percent(bar.share, separators);
        double textLeft = end;
        if (withVariance) {
            const double variance = bar.varianceShare.value_or(0);
            const double varianceEnd = scaleLeft + fraction(variance) * scaleWidth;
            canvas.SetBrushColor(kVarianceBar);
            if (fraction(variance) > 0) box(scaleLeft, top + 3 + loadHeight, varianceEnd, top + 2 + barHeight);
            percent += " / " + Percent(variance, separators);
            textLeft = std::max(textLeft, varianceEnd);
        }
        canvas.SmoothText(textLeft + kMargin, top, percent);
    }
    if (withVariance) {
        // Which bar is which, under the rows.
        const int top = height - kMargin - kLegendHeight + 3;
        canvas.SetBrushColor(kControllableBar);
        box(kMargin, top + 3, kMargin + 10, top + 10);
        canvas.SmoothText(kMargin + 14, top, "share of the load");
        canvas.SetBrushColor(kVarianceBar);
        box(kMargin + 120, top + 3, kMargin + 130, top + 10);
        canvas.SmoothText(kMargin + 134, top, kVarianceLegend);
    }
    // The scale's zero line, along the pixel column before the bars.
    canvas.SetPenColor(kBlack);
    canvas.SetPenWidth(1);
    canvas.Polyline({{scaleLeft - 0.5, double(kMargin)},
                     {scaleLeft - 0.5, double(kMargin + static_cast<int>(bars.size()) * pitch)}});
}

}  // namespace vorande
