// The goal of the chance judged on its own scale, with the model's own
// prediction code, as the load target judges it (model/load_target.cpp), at
// any average inflow TP and any draw of the model's error: the natural
// logarithm of the prediction (scaled to the lake where calibrated) for TP,
// the TP index, chlorophyll a and Secchi depth, with the standard deviation
// of the model's error of that logarithm (VarTP, VarChlrA, VarSecchi, or the
// observation's V6, V7 or V8 about the calibrated prediction); for the bloom
// goal the log-odds of the Case C percentage of time above 20 ug/L, which
// carries the model's error already. Both ways of the chance (first order
// and Monte Carlo) judge the goal through it.
#pragma once

#include "model/calibrated_target.h"
#include "model/checked_math.h"
#include "model/load_target.h"
#include "model/model_run.h"

namespace vorande {

// A draw's own allowable inflow is known to this, in ln units, as the load
// target's is; so is the first-order allowable load.
inline constexpr Extended kChanceLogTolerance = 1e-12L;

// The goal's quantity at one inflow on the scale it is judged on.
struct GoalLevel {
    Extended level = 0;
    Extended sigma = 0;
    double percent = 0;  // the bloom goal's percentage
};

class GoalModel {
public:
    // With `calibration` (may be null) the prediction is scaled to the lake
    // and its error is the observation's.
    GoalModel(const ModelRun& run, const LoadTarget& target, const QuantityCalibration* calibration);

    bool LoadsOnly() const { return kind_ == TargetKind::Bloom20; }
    // The drawn quantity falls as the model's error of the draw rises: a
    // Secchi depth, whose goal is a lower bound.
    bool FallsWithError() const { return sign_ < 0; }

    // Throws ArithmeticFault where the relations fail.
    GoalLevel AtInflow(double avgInTP) const;
    // The load over the outflow, as the budget forms the average inflow TP.
    GoalLevel AtLoad(double phosLoad) const { return AtInflow(StoreDouble(Div(phosLoad, run_.OutVol))); }

    // How far the goal is missed by the draw of the model's error z (a
    // standard normal deviate, larger worse): above 0 missed, 0 or below met.
    Extended Exceedance(const GoalLevel& at, Extended z) const
    {
        return Finite(sign_ * (at.level - logGoal_) + Finite(z * at.sigma));
    }
    // The margin by which the prediction itself misses the goal, on its scale.
    Extended Margin(const GoalLevel& at) const { return sign_ * (at.level - logGoal_); }

    // The goal's quantity, in its unit, of a level of its scale.
    double QuantityOf(Extended level) const;
    // The quantity the lake shows with the draw z of the model's error.
    double Drawn(const GoalLevel& at, Extended z) const
    {
        if (LoadsOnly()) return at.percent;
        return QuantityOf(at.level + sign_ * Finite(z * at.sigma));
    }

private:
    GoalLevel& Logged(GoalLevel& at, double prediction, double variance) const;

    const ModelRun& run_;
    TargetKind kind_;
    double resTimeTerm_ = 0;
    bool calibrated_ = false;
    Extended logFactor_ = 0;
    Extended fixedSigma_ = 0;
    double spreadBSquared_ = 0;
    double scaledSpreadC_ = 0;
    Extended logGoal_ = 0;
    Extended sign_ = 1;  // −1 for the Secchi goal, a lower bound on a depth that falls with the load
};

}  // namespace vorande
