// What the chance needs of the lake, in the run's loads. A load of the plan
// is nominal, as the sheet and the sources' most likely coefficients give
// it: the lake receives the atmosphere's load plus the drawn ratio R of the
// watershed load to its most likely figure times the nominal watershed part
// (below the atmosphere's load alone nothing is left to spread).
//
// At a nominal load the first-order chance is the propagation of error of
// the export-coefficient procedure (Reckhow, Beaulac & Simpson 1980): the
// variance of the goal's scale is the load's variance through the model's
// slope at the mean of the load's distribution, (d ln Q / d ln L)² × CV(L)²,
// plus the model's variance there, and the chance is Φ of the margin over
// its standard deviation.
#pragma once

#include <cmath>
#include <string>

#include "model/checked_math.h"
#include "model/goal_scale.h"
#include "model/load_spread.h"
#include "model/model_run.h"

namespace vorande {

class ChanceLake {
public:
    // `spread` null: the watershed load is known.
    ChanceLake(const ModelRun& run, const GoalModel& model, const WatershedSpread* spread);

    double Atmospheric() const { return atmospheric_; }
    bool Spread() const { return ratioVariance_ > 0; }

    // The load the lake receives at a nominal load when the watershed's part
    // is R times its nominal figure.
    double ActualLoad(double nominal, double ratio) const
    {
        if (!(nominal > atmospheric_)) return nominal;
        return StoreDouble(atmospheric_ + (Extended(nominal) - atmospheric_) * ratio);
    }
    // The nominal load at which a draw of ratio R receives `actual`.
    double NominalLoad(double actual, double ratio) const
    {
        if (!(actual > atmospheric_) || !(ratio > 0) || std::isinf(actual)) return actual;
        return static_cast<double>(atmospheric_ + (Extended(actual) - atmospheric_) / ratio);
    }

    // The first-order chance at a nominal load, with the level and the
    // standard deviation of the goal's scale at the mean load.
    struct FirstOrderAt {
        double chance = 0;
        GoalLevel at;
        Extended deviation = 0;
    };
    // Throws ArithmeticFault where the relations fail.
    FirstOrderAt FirstOrder(double nominal) const;

private:
    const GoalModel& model_;
    double atmospheric_ = 0;
    double ratioMean_ = 1;
    double ratioVariance_ = 0;
};

// Why no allowable load is given at the chance levelPct (%): every inflow of
// the load target's range meets the goal with it, or none does.
std::string EveryInflowMeetsGoalMessage(double levelPct);
std::string NoInflowMeetsGoalMessage(double levelPct);

}  // namespace vorande
