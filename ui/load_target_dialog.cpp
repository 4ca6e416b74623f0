#include "ui/load_target_dialog.h"

#include <algorithm>
#include <cmath>

#include "input/parse_number.h"
#include "io/response_chart.h"
#include "model/calibrated_target.h"
#include "model/explicit_margin.h"
#include "run/load_source_runs.h"

namespace vorande {

namespace {

constexpr double kConfidences[] = {50, 75, 90, 95};
// The goal each kind suggests when picked: the usual goals of lake programmes.
constexpr const char* kSuggestedValues[] = {"20", "10", "2", "50", "10"};

// The picture's decimals, and more while the value is small, so that it
// shows at least two significant digits ("0.013", never "0.0").
int DecimalsShown(double value, int decimals)
{
    while (decimals < 9 && value != 0 && std::fabs(value) < std::pow(10.0, 1 - decimals)) ++decimals;
    return decimals;
}

std::string ShownNumber(double value, int decimals, const Separators& separators)
{
    decimals = DecimalsShown(value, decimals);
    return FormatNumber(value, "#,##0." + std::string(static_cast<std::size_t>(decimals), '0'), separators);
}

// Numbers shown side by side to be compared: each with the decimals the
// smallest of them needs ("2.30" beside "0.49").
int SharedDecimals(const std::optional<double>& a, const std::optional<double>& b, int decimals)
{
    int shared = decimals;
    for (const std::optional<double>* value : {&a, &b})
        if (*value) shared = std::max(shared, DecimalsShown(**value, decimals));
    return shared;
}

// A load reduction in percent, its thousands grouped ("-19,406.9%").
std::string ReductionText(double pct, const Separators& separators)
{
    return FormatNumber(pct, "#,##0.0'%", separators);
}

// Where the reduction is -1,000 % or beyond (an allowable load of 11 times
// today's or more), a percentage too large to read: how many times today's
// load the lake could take and still meet the goal.
std::string RoomSentence(double reductionPct, const Separators& separators)
{
    if (!(reductionPct <= -1000)) return "";
    const double times = 1 - reductionPct / 100;
    return "The allowable load is " + FormatNumber(times, "#,##0.0", separators) + " times today's.";
}

// A message ends with its full stop.
std::string Sentence(std::string text)
{
    if (!text.empty() && text.back() != '.') text += '.';
    return text;
}

// The captions of today's rows and the decimals of their numbers, by kind.
struct TodayRows {
    const char* predicted;
    const char* observed;
    int decimals;
};
constexpr TodayRows kTodayRows[] = {
    {"Predicted TP (ug/L)", "Observed TP (ug/L)", 1},
    {"Predicted chlorophyll a (ug/L)", "Observed chlorophyll a (ug/L)", 1},
    {"Predicted Secchi depth (m)", "Observed Secchi depth (m)", 2},
    {"Predicted TP index", "Index of the observed TP", 1},
    {"Predicted time above 20 ug/L (%)", "Observed time above 20 ug/L (%)", 1},
};

int KindCount() { return static_cast<int>(LoadTargetKindCaptions().size()); }

bool ValidKind(int index) { return index >= 0 && index < KindCount(); }

int ConfidenceIndexOf(const LoadTargetDialogState& state)
{
    return state.confidenceIndex >= 0 && state.confidenceIndex < 4 ? state.confidenceIndex : 0;
}

// Whether today's observation of the goal's quantity differs from the
// model's prediction, by the grid's t statistic, two-sided at 5 %.
std::string SignificanceNote(ObservedQuantity quantity, const QuantityCalibration& c, const Separators& separators)
{
    const std::string t = FormatNumber(c.tTest, "#,##0.00", separators);
    const std::string critical = FormatNumber(kSignificantT, "0.00", separators);
    const std::string name = ObservedQuantityName(quantity);
    if (c.significant)
        return "The observed " + name + " differs significantly from the model's prediction (t = " + t +
               ", beyond \u00b1" + critical + ", two-sided 5 %): weigh the answer calibrated to the lake.";
    return "The observed " + name + " does not differ significantly from the model's prediction (t = " + t +
           ", within \u00b1" + critical + ", two-sided 5 %).";
}

// The calibrated answer in its column, its note, and its Stream P text.
void ShowCalibrated(const LakeScreening& latest, const LoadTarget& target, bool goalRead,
                    const std::string& modelMessage, const Separators& separators, LoadTargetView& view,
                    std::string& streamPText)
{
    auto shown = [&](double value, int decimals) { return ShownNumber(value, decimals, separators); };
    const ObservedQuantity quantity = CalibratedQuantityOf(target.kind);
    const CalibratedTargetResult& result = ScreeningCalibratedTarget(latest, target);
    std::string note;
    if (result.calibration) {
        view.calibrationFactor = shown(result.calibration->factor, 2);
        note = SignificanceNote(quantity, *result.calibration, separators);
    }
    // Why the column is empty, unless the model's own answer says it already.
    const std::string why = Sentence(result.target.message);
    if (!result.calibration) {
        note = why;
    } else if (goalRead && !why.empty() && why != Sentence(modelMessage)) {
        note += " Calibrated to the lake: " + why;
    }
    view.calibrationNote = note;
    if (!goalRead || !result.target.solved) return;
    LoadTargetView::CalibratedColumn& column = view.calibrated;
    const LoadTargetResult& t = result.target;
    column.allowableAvgInTP = shown(t.allowableAvgInTP, 1);
    column.allowablePhosLoad = shown(t.allowablePhosLoad, 1);
    if (t.loadReductionPct) column.loadReduction = ReductionText(*t.loadReductionPct, separators);
    if (result.atAllowable.predTP) column.predTP = shown(*result.atAllowable.predTP, 1);
    if (result.atAllowable.predChlrA) column.predChlrA = shown(*result.atAllowable.predChlrA, 1);
    if (result.atAllowable.predSecchi) column.predSecchi = shown(*result.atAllowable.predSecchi, 2);
    if (t.allowableStreamP) {
        column.allowableStreamP = shown(*t.allowableStreamP, 2);
        streamPText = StreamPSheetText(*t.allowableStreamP);
    }
}

}  // namespace

// The goals are the picture's quantities: the list names each as the value
// axis of the load-response picture does.
const std::vector<std::string>& LoadTargetKindCaptions() { return ResponseQuantityTitles(); }

const std::vector<std::string>& LoadTargetConfidenceCaptions()
{
    static const std::vector<std::string> captions = {"50 %", "75 %", "90 %", "95 %"};
    return captions;
}

const std::vector<std::string>& LoadTargetAnswerCaptions()
{
    static const std::vector<std::string> captions = {kLoadTargetCaptions.modelColumn,
                                                      kLoadTargetCaptions.calibratedColumn};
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

ChosenGoal ChosenLoadTarget(const LoadTargetDialogState& state)
{
    ChosenGoal chosen;
    chosen.target.kind = static_cast<TargetKind>(ValidKind(state.kindIndex) ? state.kindIndex : 0);
    chosen.target.confidence = kConfidences[ConfidenceIndexOf(state)];
    const ParsedNumber number = ParseNumber(state.valueText);
    chosen.valueRead = !state.valueText.empty() && number.errorPosition == 0;
    if (number.errorPosition == 0) chosen.target.value = static_cast<double>(number.value);
    return chosen;
}

namespace {

// The numbers of the latest calculation for the dialog's choices, with the
// message below them.
void ShowCalculatedTarget(const LakeScreening& latest, const LoadTargetDialogState& state, const Separators& separators,
                          LoadTargetView& view)
{
    const ModelRun& run = latest.run;
    const int kindIndex = ValidKind(state.kindIndex) ? state.kindIndex : 0;
    const auto kind = static_cast<TargetKind>(kindIndex);
    const TodayRows& rows = kTodayRows[kindIndex];
    auto shown = [&](double value, int decimals) { return ShownNumber(value, decimals, separators); };

    const GoalToday today = TodayOfGoal(run, kind);
    const int todayDecimals = SharedDecimals(today.predicted, today.observed, rows.decimals);
    if (today.predicted) view.todayPredicted = shown(*today.predicted, todayDecimals);
    if (today.notSampled) {
        view.todayObserved = kLoadTargetCaptions.notSampled;
    } else if (today.observed) {
        view.todayObserved = shown(*today.observed, todayDecimals);
    }

    const ParsedNumber number = ParseNumber(state.valueText);
    const LoadTarget target = ChosenLoadTarget(state).target;
    const LoadTargetResult& result = ScreeningTarget(latest, target);
    if (result.phosLoad) view.phosLoad = shown(*result.phosLoad, 1);
    std::string calibratedStreamPText;
    const bool goalRead = !state.valueText.empty() && number.errorPosition == 0;
    ShowCalibrated(latest, target, goalRead, result.message, separators, view, calibratedStreamPText);
    if (goalRead && state.explicitMarginPct > 0) {
        const ExplicitMarginResult margin = SolveExplicitMargin(run, target, state.explicitMarginPct);
        if (margin.capacity) view.capacity = shown(*margin.capacity, 1);
        if (margin.allowablePhosLoad) view.explicitMarginLoad = shown(*margin.allowablePhosLoad, 1);
        if (margin.loadReductionPct) view.explicitMarginReduction = ReductionText(*margin.loadReductionPct, separators);
    }
    if (view.answerIndex == kCalibratedAnswer) view.streamPText = calibratedStreamPText;
    if (state.valueText.empty()) {
        view.message = "Type the goal's value.";
        return;
    }
    if (number.errorPosition != 0) {
        view.message = "The goal's value is not a number.";
        return;
    }
    view.message = Sentence(result.message);
    if (!result.solved) return;

    view.allowableAvgInTP = shown(result.allowableAvgInTP, 1);
    view.allowablePhosLoad = shown(result.allowablePhosLoad, 1);
    if (result.loadReductionPct) {
        view.loadReduction = ReductionText(*result.loadReductionPct, separators);
        // At or below the allowable load the lake meets the goal today; the
        // negative reduction is its room to spare.
        if (*result.loadReductionPct <= 0)
            view.message = view.message.empty() ? kGoalMetToday : std::string(kGoalMetToday) + " " + view.message;
        if (const std::string room = RoomSentence(*result.loadReductionPct, separators); !room.empty())
            view.message += " " + room;
    }
    view.predTP = shown(result.predTP, 1);
    view.predChlrA = shown(result.predChlrA, 1);
    view.predSecchi = shown(result.predSecchi, 2);
    if (result.allowableStreamP) {
        view.allowableStreamP = shown(*result.allowableStreamP, 2);
        if (view.answerIndex == kModelAnswer) view.streamPText = StreamPSheetText(*result.allowableStreamP);
    }
}

}  // namespace

LoadTargetView ShowLoadTarget(const InputSheet& boxes, const LakeScreening& latest, const LoadTargetDialogState& state,
                              const Separators& separators, Observations observations)
{
    LoadTargetView view;
    const int kindIndex = ValidKind(state.kindIndex) ? state.kindIndex : 0;
    const auto kind = static_cast<TargetKind>(kindIndex);
    const int confidenceIndex = ConfidenceIndexOf(state);
    view.confidenceEnabled = kind != TargetKind::Bloom20;
    view.confidenceIndex = view.confidenceEnabled ? confidenceIndex : -1;
    view.answerIndex = state.answerIndex == kCalibratedAnswer ? kCalibratedAnswer : kModelAnswer;
    view.explicitMarginPct = state.explicitMarginPct;
    // A failed conversion after the calculation left new inputs beside the old
    // budget: the lake must be calculated again.
    const TodayRows& rows = kTodayRows[kindIndex];
    view.todayPredictedCaption = rows.predicted;
    view.todayObservedCaption = rows.observed;
    view.message = MissingCalculation(boxes, latest.run, observations);
    if (!view.message.empty()) return view;
    ShowCalculatedTarget(latest, state, separators, view);
    if (BoxesChangedSince(latest, boxes))
        view.message = view.message.empty() ? kBoxesChanged : std::string(kBoxesChanged) + " " + view.message;
    return view;
}

LoadTargetView ShowLoadTarget(const InputSheet& sheet, const ModelRun& run, const LoadTargetDialogState& state,
                              const Separators& separators, Observations observations)
{
    LakeScreening calculated;
    ScreenCalculatedLake(sheet, run, RunOutcome{}, {}, calculated);
    return ShowLoadTarget(sheet, calculated, state, separators, observations);
}

bool ApplyLoadTargetStreamP(InputSheet& sheet, const LoadTargetView& view)
{
    if (view.streamPText.empty()) return false;
    sheet.StreamPText = view.streamPText;
    return true;
}

}  // namespace vorande
