// The first-order answer of the chance that a lake meets its goal: the
// chance today and at each cut of the scenario table by the propagation of
// error at each load (model/chance_lake.h), the goal's quantity today at
// kChancePercentiles as the normal quantiles of its scale about the
// prediction at the mean load, and the allowable load at the chance, found
// by bisection on ln L, since the chance falls as the load rises. For a lake
// without sources the chance is exactly the one-sided bound of the load
// target: at the allowable load for a confidence c the chance is c.
#pragma once

#include <array>

#include "model/chance_lake.h"
#include "model/goal_chance.h"
#include "model/goal_scale.h"
#include "model/model_run.h"

namespace vorande {

// At today's load and `cutLoads`, with the allowable load at the chance
// levelPct (%). Throws ArithmeticFault where the relations fail.
ChanceAnswer FirstOrderChanceAnswer(const ChanceLake& lake, const GoalModel& model, const ModelRun& run,
                                    const std::array<double, 4>& cutLoads, double levelPct);

}  // namespace vorande
