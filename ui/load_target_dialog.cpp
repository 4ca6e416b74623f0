#include "ui/load_target_dialog.h"

#include "input/parse_number.h"
#include "ui/load_source_runs.h"

namespace vorande {

namespace {

constexpr double kConfidences[] = {50, 75, 90, 95};
// The goal each kind suggests when picked: the usual goals of lake programmes.
constexpr const char* kSuggestedValues[] = {"20", "10", "2", "50", "10"};

int KindCount() { return static_cast<int>(LoadTargetKindCaptions().size()); }

bool ValidKind(int index) { return index >= 0 && index < KindCount(); }

// The goal of the choices, its value 0 where the text is not a number.
LoadTarget TargetOf(const LoadTargetDialogState& state, const ParsedNumber& number)
{
    LoadTarget target;
    target.kind = static_cast<TargetKind>(ValidKind(state.kindIndex) ? state.kindIndex : 0);
    const int confidenceIndex = state.confidenceIndex >= 0 && state.confidenceIndex < 4 ? state.confidenceIndex : 0;
    target.confidence = kConfidences[confidenceIndex];
    if (number.errorPosition == 0) target.value = static_cast<double>(number.value);
    return target;
}

}  // namespace

const std::vector<std::string>& LoadTargetKindCaptions()
{
    static const std::vector<std::string> captions = {"Total phosphorus (ug/L)", "Chlorophyll a (ug/L)",
                                                      "Secchi depth (m)", "Trophic state index of TP",
                                                      "Chlorophyll a above 20 ug/L (% of time)"};
    return captions;
}

const std::vector<std::string>& LoadTargetConfidenceCaptions()
{
    static const std::vector<std::string> captions = {"50 %", "75 %", "90 %", "95 %"};
    return captions;
}

LoadTargetDialogState InitialLoadTargetDialog()
{
    LoadTargetDialogState state;
    state.valueText = kSuggestedValues[0];
    return state;
}

void LoadTargetKindChange(LoadTargetDialogState& state, int kindIndex)
{
    if (!ValidKind(kindIndex)) return;
    if (ValidKind(state.kindIndex) && state.valueText == kSuggestedValues[state.kindIndex])
        state.valueText = kSuggestedValues[kindIndex];
    state.kindIndex = kindIndex;
}

LoadTargetView ShowLoadTarget(const ModelRun& run, const LoadTargetDialogState& state, const Separators& separators)
{
    LoadTargetView view;
    const int kindIndex = ValidKind(state.kindIndex) ? state.kindIndex : 0;
    const auto kind = static_cast<TargetKind>(kindIndex);
    view.confidenceEnabled = kind != TargetKind::Bloom20;
    // A failed conversion after the calculation left new inputs beside the old
    // budget: the lake must be calculated again.
    if (!run.Calculated || run.InputError != 0) {
        view.message = kCalculateFirst;
        return view;
    }
    auto shown = [&](double value, const char* picture) { return FormatNumber(value, picture, separators); };

    const ParsedNumber number = ParseNumber(state.valueText);
    const LoadTargetResult result = SolveLoadTarget(run, TargetOf(state, number));
    if (result.phosLoad) view.phosLoad = shown(*result.phosLoad, "#,##0.0");
    if (state.valueText.empty()) {
        view.message = "Type the goal's value.";
        return view;
    }
    if (number.errorPosition != 0) {
        view.message = "The goal's value is not a number.";
        return view;
    }
    view.message = result.message;
    if (!result.solved) return view;

    view.allowableAvgInTP = shown(result.allowableAvgInTP, "#,##0.0");
    view.allowablePhosLoad = shown(result.allowablePhosLoad, "#,##0.0");
    if (result.loadReductionPct) view.loadReduction = shown(*result.loadReductionPct, "0.0'%");
    view.predTP = shown(result.predTP, "#,##0.0");
    view.predChlrA = shown(result.predChlrA, "#,##0.0");
    view.predSecchi = shown(result.predSecchi, "#,##0.00");
    if (result.allowableStreamP) {
        view.allowableStreamP = shown(*result.allowableStreamP, "#,##0.00");
        view.streamPText = StreamPSheetText(*result.allowableStreamP);
    }
    return view;
}

std::optional<LoadTarget> ChosenLoadTarget(const LoadTargetDialogState& state)
{
    const ParsedNumber number = ParseNumber(state.valueText);
    if (state.valueText.empty() || number.errorPosition != 0) return std::nullopt;
    return TargetOf(state, number);
}

bool ApplyLoadTargetStreamP(InputSheet& sheet, const LoadTargetView& view)
{
    if (view.streamPText.empty()) return false;
    sheet.StreamPText = view.streamPText;
    return true;
}

}  // namespace vorande
