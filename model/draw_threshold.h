// The allowable inflow of one draw of the Monte Carlo chance: the largest
// average inflow TP at which that draw of the model's error just meets the
// goal, within the load target's range of inflows (kLowestAvgInTP to
// kHighestAvgInTP), to kChanceLogTolerance in ln units. The draws are
// searched in the order of their error, so that each search can start where
// its neighbours point and settle in a few secant steps; the bracketing
// search is the one that always ends.
#pragma once

#include "model/checked_math.h"
#include "model/goal_scale.h"
#include "model/load_target.h"

namespace vorande {

enum class ThresholdReach { Found, EveryInflow, NoInflow };
struct DrawThreshold {
    ThresholdReach reach = ThresholdReach::Found;
    Extended logAvgInTP = 0;  // the largest inflow found to meet the goal
};

// About how fast the exceedance rises with ln P at a typical lake: the first
// step's guess, before two points give the secant (as the load target's).
Extended ChanceNominalSlope(TargetKind kind);

// The largest ln(average inflow TP) at which the draw z of the model's error
// meets the goal: steps along the secant until the goal is bracketed, then
// false position with the Illinois modification (Dowell & Jarratt 1971)
// until the bracket is narrower than the tolerance. `start` is a guess,
// `slope` of the exceedance against ln P, kept up to date for the next draw.
// Throws ArithmeticFault where the relations fail.
DrawThreshold FindDrawThreshold(const GoalModel& model, Extended z, Extended start, Extended& slope);

// From a start close to a draw's own allowable inflow (where its neighbours
// point), secant steps until a step is below 1e-10 in ln units, its error
// then far below the load target's tolerance; FindDrawThreshold where four
// steps do not settle.
DrawThreshold NearDrawThreshold(const GoalModel& model, Extended z, Extended start, Extended& slope);

}  // namespace vorande
