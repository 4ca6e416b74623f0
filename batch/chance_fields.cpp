/*
 * Names and fills the output values for the chance of meeting the goal. ChanceFieldNames gives the
 * keys and AppendChanceValues the values, and both must keep the same order and count: the leading
 * fields, the percentiles of one goal or of every goal, then the message. All values are laid out
 * empty first, so a return at any point leaves a full set with the message saying why.
 */
#include "batch/chance_fields.h"

#include <array>

#include "model/goal_chance.h"
#include "table/shown_text.h"

namespace vorande {

namespace {

// The goal's quantity in the percentiles' keys, with its unit, in the order
// of TargetKind.
struct QuantityKey {
    const char* quantity;
    const char* unit;  // "" for none
};
constexpr std::array<QuantityKey, 5> kQuantityKeys = {{
    {"tp", "_ug_l"},
    {"chla", "_ug_l"},
    {"secchi", "_m"},
    {"tp_tsi", ""},
    {"case_c_exceed_20", ""},
}};
constexpr std::size_t kKindCount = kQuantityKeys.size();

// chance_meets_goal, its four cuts and the allowable load.
constexpr std::size_t kLeadingFields = 6;
constexpr std::size_t kPercentileCount = kChancePercentiles.size();

// Pads the percentile to two digits: 5 gives pred_tp_p05_ug_l for the first kind, and
// pred_tp_tsi_p05 where there is no unit.
void AddPercentileNames(TargetKind kind, std::vector<std::string>& names)
{
    const QuantityKey& key = kQuantityKeys[static_cast<std::size_t>(kind)];
    for (const int percentile : kChancePercentiles) {
        const std::string pp = percentile < 10 ? "0" + std::to_string(percentile) : std::to_string(percentile);
        names.push_back("pred_" + std::string(key.quantity) + "_p" + pp + key.unit);
    }
}

// A usage problem ("target value \"x\" is not a number") as a sentence.
std::string Sentence(std::string problem)
{
    if (!problem.empty() && problem[0] >= 'a' && problem[0] <= 'z') problem[0] = static_cast<char>(problem[0] - 32);
    return problem + ".";
}

}  // namespace

std::vector<std::string> ChanceFieldNames(std::optional<TargetKind> goal)
{
    std::vector<std::string> names = {"chance_meets_goal"};
    for (const int cut : kScenarioCutsPct) names.push_back("chance_meets_goal_cut_" + std::to_string(cut));
    names.emplace_back("allowable_phos_load_at_chance_kg_yr");
    if (goal) {
        AddPercentileNames(*goal, names);
    } else {
        for (std::size_t k = 0; k < kKindCount; ++k) AddPercentileNames(static_cast<TargetKind>(k), names);
    }
    names.emplace_back("chance_message");
    return names;
}

// everyGoal must be true exactly when ChanceFieldNames was called without a goal, or the values
// would no longer stand under their keys.
void AppendChanceValues(const LakeScreening& lake, const RunTarget& target, const ChanceRequest& request,
                        bool calibrated, const std::vector<LoadSource>* sources, std::uint64_t key, bool everyGoal,
                        ChanceScratch& scratch, std::vector<ExtraValue>& values)
{
    const std::size_t kinds = everyGoal ? kKindCount : 1;
    const std::size_t first = values.size();
    // With five percentiles this adds 6 + 5 + 1 = 12 values for one goal, or 6 + 25 + 1 = 32 for
    // all five.
    values.resize(first + kLeadingFields + kinds * kPercentileCount + 1, ExtraValue{});
    // Writes the last of the values just added, so nothing may be appended to the vector before
    // the final call. The text is kept in scratch.message, which the next call overwrites.
    const auto message = [&](std::string text) {
        scratch.message = std::move(text);
        values.back() = ExtraValue::Text(scratch.message);
    };
    if (!target.problem.empty()) return message(Sentence(ShownText(target.problem)));
    if (!target.target) return message("No target is given for this lake.");

    ChanceSettings settings;
    settings.levelPct = request.levelPct;
    settings.draws = request.draws;
    settings.seed = request.seed;
    settings.key = key;
    settings.calibrated = calibrated;
    // The screening solved the calibrated target for the goal already.
    if (calibrated) settings.calibratedTarget = &ScreeningCalibratedTarget(lake, *target.target);
    settings.monteCarlo = !request.firstOrder;
    settings.firstOrder = request.firstOrder;
    static const std::vector<LoadSource> kNoSources;
    const GoalChance chance =
        CalcGoalChance(lake.run, *target.target, sources != nullptr ? *sources : kNoSources, settings);
    if (!chance.message.empty()) return message(chance.message);
    // The two opposite flags above asked for exactly one of the answers, and the same flag picks
    // it here.
    const ChanceAnswer& answer = request.firstOrder ? *chance.firstOrder : *chance.monteCarlo;
    std::size_t k = first;
    values[k++] = ExtraValue::Number(answer.today);
    for (const double cut : answer.cuts) values[k++] = ExtraValue::Number(cut);
    if (answer.allowablePhosLoad) values[k] = ExtraValue::Number(*answer.allowablePhosLoad);
    // Steps on even when there is no allowable load, so the percentiles keep their places.
    ++k;
    // The row's own goal among every goal's percentiles.
    if (everyGoal) k += static_cast<std::size_t>(target.target->kind) * kPercentileCount;
    // The bloom goal's share of the time as a fraction, as the other keys give it.
    const double scale = target.target->kind == TargetKind::Bloom20 ? 0.01 : 1.0;
    for (const double percentile : answer.percentiles) values[k++] = ExtraValue::Number(percentile * scale);
    // Comes after the numbers, which stand even where this text explains a missing allowable load.
    message(answer.allowableMessage);
}

}  // namespace vorande
