#include "model/goal_chance.h"

#include <algorithm>
#include <optional>

#include "model/calibrated_target.h"
#include "model/chance_lake.h"
#include "model/draws.h"
#include "model/first_order_chance.h"
#include "model/goal_scale.h"
#include "model/load_spread.h"
#include "model/monte_carlo_chance.h"

namespace vorande {

namespace {

std::string ChanceProblem(const ModelRun& run, const LoadTarget& target, const ChanceSettings& settings)
{
    LoadTarget judged = target;
    judged.confidence = 50;
    if (std::string problem = LoadTargetProblem(run, judged); !problem.empty()) return problem;
    if (!(run.PhosLoad > 0))
        return "The lake has no phosphorus load today, so there is no chance of meeting the goal to give.";
    if (!(settings.levelPct >= kLeastChanceLevelPct && settings.levelPct <= kLargestChanceLevelPct))
        return "The chance must lie between 50 and 99 %.";
    if (settings.monteCarlo && settings.draws == 0) return "The Monte Carlo answer needs at least one draw.";
    return "";
}

void Calculate(const ModelRun& run, const LoadTarget& target, const std::vector<LoadSource>& sources,
               const ChanceSettings& settings, GoalChance& chance)
{
    chance.message = ChanceProblem(run, target, settings);
    if (!chance.message.empty()) return;
    chance.loadsOnly = target.kind == TargetKind::Bloom20;

    std::optional<QuantityCalibration> calibration;
    if (settings.calibrated) {
        calibration = CalibrateToLake(run).Of(CalibratedQuantityOf(target.kind));
        if (!calibration) {
            // Why there is nothing to calibrate to, as the calibrated target says it.
            chance.message = settings.calibratedTarget != nullptr
                                 ? settings.calibratedTarget->target.message
                                 : SolveCalibratedLoadTarget(run, target).target.message;
            return;
        }
    }
    std::optional<WatershedSpread> spread;
    if (!sources.empty()) {
        spread = SpreadOfSources(sources);
        if (!spread->Computed()) {
            for (const std::string& error : spread->errors)
                chance.message += (chance.message.empty() ? "" : " ") + error;
            return;
        }
        // Sources without a load, or without a range, spread nothing.
        if (!(spread->likelyLoad > 0 && spread->variance > 0)) spread.reset();
    }
    chance.loadSpread = spread.has_value();
    if (spread)
        for (const SourceSpread& source : spread->sources) chance.spreadSources += source.variance > 0 ? 1 : 0;

    const GoalModel model(run, target, calibration ? &*calibration : nullptr);
    const ChanceLake lake(run, model, spread ? &*spread : nullptr);
    chance.phosLoad = run.PhosLoad;
    chance.atmosphericLoad = lake.Atmospheric();
    for (std::size_t c = 0; c < kScenarioCutsPct.size(); ++c)
        chance.cutLoads[c] = ScenarioLoad(run, kScenarioCutsPct[c]);

    std::optional<MonteCarloChance> monteCarlo;
    if (settings.monteCarlo) {
        std::optional<WatershedDraws> draws;
        if (spread) draws.emplace(sources);
        monteCarlo.emplace(lake, model, run, draws ? &*draws : nullptr, settings, target.kind);
        chance.monteCarlo = monteCarlo->Answer(chance.cutLoads, settings.levelPct);
    }
    if (settings.firstOrder)
        chance.firstOrder = FirstOrderChanceAnswer(lake, model, run, chance.cutLoads, settings.levelPct);

    const auto pointAt = [&](double load) {
        ChanceCurvePoint point;
        point.phosLoad = load;
        if (monteCarlo) point.monteCarlo = monteCarlo->At(load);
        if (settings.firstOrder) point.firstOrder = lake.FirstOrder(load).chance;
        return point;
    };
    for (const double load : settings.atLoads) chance.atLoads.push_back(pointAt(load));

    if (settings.curvePoints < 2) return;
    // The picture's loads: as the load response's, from the atmosphere's
    // load (or 1 % of today's) to twice today's or 1.2 times the larger
    // allowable load at the chance.
    std::optional<double> farthest;
    for (const std::optional<ChanceAnswer>* answer : {&chance.monteCarlo, &chance.firstOrder})
        if (*answer && (*answer)->allowablePhosLoad)
            farthest = std::max(farthest.value_or(0), *(*answer)->allowablePhosLoad);
    const ResponseRange range = LoadResponseRange(run, farthest);
    std::vector<double> loads;
    for (int i = 0; i < settings.curvePoints; ++i)
        loads.push_back(i == settings.curvePoints - 1
                            ? range.highest
                            : StoreDouble(range.lowest +
                                          (Extended(range.highest) - range.lowest) * i / (settings.curvePoints - 1)));
    loads.insert(std::upper_bound(loads.begin(), loads.end(), run.PhosLoad), run.PhosLoad);
    for (const double load : loads) chance.curve.push_back(pointAt(load));
}

}  // namespace

GoalChance CalcGoalChance(const ModelRun& run, const LoadTarget& target, const std::vector<LoadSource>& sources,
                          const ChanceSettings& settings)
{
    GoalChance chance;
    try {
        Calculate(run, target, sources, settings, chance);
    } catch (const ArithmeticFault& fault) {
        chance = GoalChance{};
        chance.message = std::string("The relations fail for this lake: ") + FaultMessage(fault.Kind());
    }
    return chance;
}

}  // namespace vorande
