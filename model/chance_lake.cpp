#include "model/chance_lake.h"

#include <cmath>

#include "model/draws.h"
#include "model/number_text.h"

namespace vorande {

namespace {

// The step of the model's slope d ln Q / d ln L, taken as a central
// difference of the model's own predictions: its error is of the order of
// the step squared, far below the load's spread.
constexpr Extended kSlopeStep = 1e-4L;

std::string ChanceText(double pct) { return FormatNumber(pct, pct == std::round(pct) ? "0" : "0.0") + " %"; }

}  // namespace

ChanceLake::ChanceLake(const ModelRun& run, const GoalModel& model, const WatershedSpread* spread)
    : model_(model),
      atmospheric_(StoreDouble(Finite(Extended(run.SurfArea) * run.AtmosLoad))),
      ratioMean_(spread != nullptr ? spread->RatioMean() : 1.0),
      ratioVariance_(spread != nullptr ? spread->RatioVariance() : 0.0)
{
}

ChanceLake::FirstOrderAt ChanceLake::FirstOrder(double nominal) const
{
    using X = Extended;
    FirstOrderAt result;
    double mean = nominal;
    X cvSquared = 0;
    if (Spread() && nominal > atmospheric_) {
        const X watershed = X(nominal) - atmospheric_;
        mean = StoreDouble(atmospheric_ + watershed * ratioMean_);
        cvSquared = watershed * watershed * ratioVariance_ / (X(mean) * mean);
    }
    result.at = model_.AtLoad(mean);
    X variance = result.at.sigma * result.at.sigma;
    if (cvSquared > 0) {
        const X up = model_.AtLoad(StoreDouble(mean * Exp(kSlopeStep))).level;
        const X down = model_.AtLoad(StoreDouble(mean * Exp(-kSlopeStep))).level;
        const X slope = (up - down) / (2 * kSlopeStep);  // d level / d ln L
        variance += slope * slope * cvSquared;
    }
    result.deviation = Sqrt(variance);
    const X margin = model_.Margin(result.at);
    if (variance > 0) {
        result.chance = static_cast<double>(NormalProbability(-margin / result.deviation));
    } else {
        result.chance = margin <= 0 ? 1.0 : 0.0;
    }
    return result;
}

std::string EveryInflowMeetsGoalMessage(double levelPct)
{
    return "Every average inflow TP up to 100,000 ug/L meets the goal with a chance of " + ChanceText(levelPct) + ".";
}

std::string NoInflowMeetsGoalMessage(double levelPct)
{
    return "Even an average inflow TP of 0.01 ug/L does not meet the goal with a chance of " + ChanceText(levelPct) +
           ".";
}

}  // namespace vorande
