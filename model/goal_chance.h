// The chance that a lake meets its goal: the probability that the goal's
// quantity (TP, chlorophyll a, Secchi depth, the TP index, or the share of
// time above 20 ug/L of chlorophyll a) meets the goal, today and at each cut
// of the scenario table, with two spreads counted together:
//
//   - the load's, from the ranges of the sources' coefficients
//     (model/load_spread.h), where the lake's sources are given;
//   - the model's own error of the goal's quantity: lognormal, the variance
//     of its logarithm the one the load target's margin of safety takes
//     (VarTP, VarChlrA, VarSecchi at the load drawn), or, for the answer
//     calibrated to the lake, the observation's error V6, V7 or V8 about
//     the calibrated prediction (model/calibrated_target.h).
//
// The bloom goal's Case C percentage carries the model's error in its
// spread already, so for it only the load's spread is counted.
//
// Two ways, side by side, so that each checks the other:
//
//   - first order (the propagation of error of the export-coefficient
//     procedure, Reckhow, Beaulac & Simpson 1980): the variance of the log
//     prediction is the load's variance through the model's slope at the
//     mean of the load's distribution, (d ln Q / d ln L)² × CV(L)², plus the
//     model's variance there; the chance is Φ of the margin over its
//     standard deviation. For a lake without sources this is exactly the
//     one-sided bound of the load target: at the allowable load for a
//     confidence c the chance is c.
//   - Monte Carlo: draws of the load and of the model's error
//     (model/draws.h), the same on every machine for a seed, a draw count
//     and the lake's key. Each draw has a load of its own at which it just
//     meets the goal (the allowable load of the load target for the draw's
//     own model error, spread by the draw's load ratio), so the chance at a
//     load is the share of draws whose own allowable load is at or above
//     it: it falls as the load rises, and the allowable load at a chance p
//     is where that share falls below p.
//
// A load of the plan is nominal, as the sheet and the sources' most likely
// coefficients give it: the lake receives the atmosphere's load plus the
// drawn ratio R times the nominal watershed part (below the atmosphere's
// load alone nothing is left to spread).
//
// The parts: the goal on its scale (model/goal_scale.h), the lake's loads
// and the first-order chance at one load (model/chance_lake.h), the
// first-order answer (model/first_order_chance.h), the Monte Carlo answer
// (model/monte_carlo_chance.h) and the search of each draw's own allowable
// inflow (model/draw_threshold.h).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/calibrated_target.h"
#include "model/load_response.h"
#include "model/load_sources.h"
#include "model/load_target.h"
#include "model/model_run.h"

namespace vorande {

inline constexpr std::size_t kDefaultChanceDraws = 10000;
inline constexpr std::uint64_t kDefaultChanceSeed = 1;
// %, the chance the allowable load is sought for.
inline constexpr double kDefaultChanceLevelPct = 90;
inline constexpr double kLeastChanceLevelPct = 50;
inline constexpr double kLargestChanceLevelPct = 99;
// The percentiles of the goal's quantity today.
inline constexpr std::array<int, 5> kChancePercentiles = {5, 25, 50, 75, 95};

struct ChanceSettings {
    double levelPct = kDefaultChanceLevelPct;  // %, 50 to 99
    std::size_t draws = kDefaultChanceDraws;   // of the Monte Carlo answer, at least 1
    std::uint64_t seed = kDefaultChanceSeed;
    std::uint64_t key = 1;    // the lake's own: its record number in a table
    bool calibrated = false;  // the prediction calibrated to the lake's observation
    bool monteCarlo = true;   // which answers to form
    bool firstOrder = true;
    int curvePoints = 0;  // loads of the picture's curve; 0 for none
    // Nominal loads (kg/yr) to give the chance at as well.
    std::vector<double> atLoads = {};
    // With calibrated: the load target calibrated to the lake for the goal,
    // where the caller has solved it (the lake's screening keeps it), whose
    // message says why there is nothing to calibrate to; null: solved here
    // when that is to be said.
    const CalibratedTargetResult* calibratedTarget = nullptr;
};

// One way's answer.
struct ChanceAnswer {
    double today = 0;              // probability, 0 to 1
    std::array<double, 4> cuts{};  // at each cut of kScenarioCutsPct
    // kg/yr, nominal: the largest load met with the chance of the settings;
    // none where no load is, or every load is (the message says which).
    std::optional<double> allowablePhosLoad;
    std::string allowableMessage;
    // The goal's quantity today at kChancePercentiles, in its unit (% of the
    // time for the bloom goal); by linear interpolation between the order
    // statistics for Monte Carlo (the sample quantile of type 7).
    std::array<double, 5> percentiles{};
};

struct ChanceCurvePoint {
    double phosLoad = 0;    // kg/yr
    double monteCarlo = 0;  // probability, where formed
    double firstOrder = 0;
};

struct GoalChance {
    // Why there is no chance; "" when there is one.
    std::string message;
    bool loadsOnly = false;         // the bloom goal: the load's spread alone
    bool loadSpread = false;        // the sources' spread is counted
    std::size_t spreadSources = 0;  // the sources whose load has a range
    double phosLoad = 0;            // kg/yr, today's
    double atmosphericLoad = 0;
    std::array<double, 4> cutLoads{};  // kg/yr, of the scenario table
    std::optional<ChanceAnswer> monteCarlo, firstOrder;
    std::vector<ChanceCurvePoint> curve;    // in order of load, with today's among them
    std::vector<ChanceCurvePoint> atLoads;  // at the settings' loads, in their order
};

// The chance for a lake whose run has a complete water budget and a load
// today (the conditions of the load response), for the target's kind and
// value (its confidence is not used), with the sources' spread where
// `sources` is not empty (they must be accepted by ComputeSources, or the
// message names their faults). Never throws and changes nothing.
GoalChance CalcGoalChance(const ModelRun& run, const LoadTarget& target, const std::vector<LoadSource>& sources,
                          const ChanceSettings& settings);

}  // namespace vorande
