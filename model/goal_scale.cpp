#include "model/goal_scale.h"

#include <cmath>

#include "model/chlorophyll_frequency.h"
#include "model/phosphorus_prediction.h"
#include "model/power.h"
#include "model/real48.h"

namespace vorande {

namespace {

constexpr double kBloomThreshold = 20;  // ug/L chlorophyll a
// The log-odds of a bloom percentage of 0 or 100, beyond any goal, as the
// load target takes them.
constexpr Extended kBeyondAnyGoal = 1e4L;

}  // namespace

GoalModel::GoalModel(const ModelRun& run, const LoadTarget& target, const QuantityCalibration* calibration)
    : run_(run), kind_(target.kind), resTimeTerm_(ResTimeTerm(run.ResTime))
{
    if (calibration != nullptr) {
        calibrated_ = true;
        logFactor_ = calibration->residual;
        fixedSigma_ = Sqrt(calibration->observationVariance);
    }
    switch (kind_) {
        case TargetKind::Bloom20:
            spreadBSquared_ = power(CaseBSpread(run), 2.0);
            if (calibrated_) scaledSpreadC_ = CaseCSpreadOfSquare(spreadBSquared_, calibration->observationVariance);
            logGoal_ = std::log(Extended(target.value) / (100.0L - target.value));
            break;
        case TargetKind::TSI:
            // The index 14.42 ln TP + 4.15 rises with TP: the goal on the TP it names.
            logGoal_ = (Extended(target.value) - 4.15L) / 14.42L;
            break;
        case TargetKind::Secchi:
            sign_ = -1;
            logGoal_ = Ln(target.value);
            break;
        default:
            logGoal_ = Ln(target.value);
            break;
    }
}

GoalLevel GoalModel::AtInflow(double avgInTP) const
{
    GoalLevel at;
    const PhosphorusPrediction tp = PredictTPAtResTimeTerm(run_, avgInTP, resTimeTerm_);
    if (kind_ == TargetKind::TP || kind_ == TargetKind::TSI) return Logged(at, tp.PredTP, tp.VarTP);
    const ChlrAPrediction chlrA = PredictChlrA(run_, tp.PredTP, tp.VarTP);
    if (kind_ == TargetKind::ChlrA) return Logged(at, chlrA.PredChlrA, chlrA.VarChlrA);
    if (kind_ == TargetKind::Secchi) {
        const SecchiPrediction secchi = PredictSecchi(run_, chlrA.PredChlrA, chlrA.VarChlrA);
        return Logged(at, secchi.PredSecchi, secchi.VarSecchi);
    }
    const double spreadC = calibrated_ ? scaledSpreadC_ : CaseCSpreadOfSquare(spreadBSquared_, chlrA.VarChlrA);
    const double mean = calibrated_ ? ScaledPrediction(chlrA.PredChlrA, logFactor_) : chlrA.PredChlrA;
    at.percent = CalcChlrABrain(run_, kBloomThreshold, StoreReal48(mean), spreadC);
    if (at.percent <= 0) {
        at.level = -kBeyondAnyGoal;
    } else if (at.percent >= 100) {
        at.level = kBeyondAnyGoal;
    } else {
        at.level = std::log(Extended(at.percent) / (100.0L - at.percent));
    }
    return at;
}

double GoalModel::QuantityOf(Extended level) const
{
    switch (kind_) {
        case TargetKind::TSI:
            return StoreDouble(14.42L * level + 4.15L);
        case TargetKind::Bloom20:
            if (level <= -kBeyondAnyGoal) return 0;
            if (level >= kBeyondAnyGoal) return 100;
            return static_cast<double>(100.0L / (1.0L + std::exp(-level)));
        default:
            return StoreDouble(Exp(level));
    }
}

GoalLevel& GoalModel::Logged(GoalLevel& at, double prediction, double variance) const
{
    at.level = Ln(prediction) + logFactor_;
    at.sigma = calibrated_ ? fixedSigma_ : Sqrt(variance);
    return at;
}

}  // namespace vorande
