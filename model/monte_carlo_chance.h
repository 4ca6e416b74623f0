// The Monte Carlo answer of the chance that a lake meets its goal: draws of
// the model's error and of the load's ratio (model/draws.h), the same on
// every machine for a seed, a draw count and the lake's key. Each draw has a
// load of its own at which it just meets the goal (the allowable load of the
// load target for the draw's own model error, spread by the draw's load
// ratio), so the chance at a load is the share of draws whose own allowable
// load is at or above it: it falls as the load rises, and the allowable load
// at a chance p is where that share falls below p. With a known load the
// draws differ by their model error alone, and are kept in the order in
// which they meet the goal. The goal's quantity today at kChancePercentiles
// is the sample quantile of type 7 (Hyndman & Fan 1996) of the draws.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "model/chance_lake.h"
#include "model/checked_math.h"
#include "model/draw_threshold.h"
#include "model/goal_chance.h"
#include "model/goal_scale.h"
#include "model/load_spread.h"
#include "model/model_run.h"

namespace vorande {

class MonteCarloChance {
public:
    // `loadDraws` null: the watershed load is known. Throws ArithmeticFault
    // where the relations fail.
    MonteCarloChance(const ChanceLake& lake, const GoalModel& model, const ModelRun& run,
                     const WatershedDraws* loadDraws, const ChanceSettings& settings, TargetKind kind);

    // The share of the draws that meet the goal at a nominal load.
    double At(double load) const;

    // At today's load and `cutLoads`, with the allowable load at the chance
    // levelPct (%).
    ChanceAnswer Answer(const std::array<double, 4>& cutLoads, double levelPct);

private:
    double Share(std::size_t met) const { return static_cast<double>(met) / static_cast<double>(n_); }
    void DrawOwnAllowable();
    double NominalAllowable(const DrawThreshold& threshold, double ratio) const;
    void Allowable(double levelPct, ChanceAnswer& answer);
    void Percentiles(ChanceAnswer& answer) const;

    const ChanceLake& lake_;
    const GoalModel& model_;
    const ModelRun& run_;
    std::size_t n_ = 0;
    Extended slope_ = 1;
    std::vector<double> uniform_;
    std::vector<double> ratios_;     // of the watershed load to its most likely figure
    std::vector<Extended> z_;        // the model errors, with a spread load
    std::vector<double> allowable_;  // sorted, with a spread load
};

}  // namespace vorande
