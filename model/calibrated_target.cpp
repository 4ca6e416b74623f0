#include "model/calibrated_target.h"

#include <cmath>

#include "model/chlorophyll_frequency.h"
#include "model/phosphorus_prediction.h"
#include "model/real48.h"

namespace vorande {

namespace {

constexpr double kBloomThreshold = 20;  // ug/L chlorophyll a

bool HasBudget(const ModelRun& run) { return run.InputError == 0 && run.OutVol > 0 && run.ResTime > 0; }

// Today's prediction against the observation, as CalcVarConc tests them.
std::optional<QuantityCalibration> Calibrate(bool notSampled, double observed, double predicted,
                                             double observationVariance, double predictionVariance)
{
    if (notSampled || !(observed > 0)) return std::nullopt;
    const ObservedTest test = TestObservation(observed, predicted, observationVariance, predictionVariance);
    QuantityCalibration c;
    c.predicted = predicted;
    c.observed = observed;
    c.residual = test.residual;
    c.factor = StoreDouble(Exp(test.residual));
    c.tTest = test.tTest;
    c.observationVariance = observationVariance;
    c.significant = std::fabs(test.tTest) > kSignificantT;
    return c;
}

}  // namespace

ObservedQuantity CalibratedQuantityOf(TargetKind kind)
{
    switch (kind) {
        case TargetKind::ChlrA:
        case TargetKind::Bloom20:
            return ObservedQuantity::ChlrA;
        case TargetKind::Secchi:
            return ObservedQuantity::Secchi;
        case TargetKind::TP:
        case TargetKind::TSI:
            break;
    }
    return ObservedQuantity::TP;
}

const std::optional<QuantityCalibration>& LakeCalibration::Of(ObservedQuantity quantity) const
{
    switch (quantity) {
        case ObservedQuantity::ChlrA:
            return chlrA;
        case ObservedQuantity::Secchi:
            return secchi;
        case ObservedQuantity::TP:
            break;
    }
    return tp;
}

LakeCalibration CalibrateToLake(const ModelRun& run)
{
    LakeCalibration lake;
    if (!HasBudget(run)) return lake;
    const NotSampledMarks& missing = run.NotSampled;
    try {
        // Today's predictions as CalcVarConc forms them from the budget.
        const PhosphorusPrediction tp = PredictTP(run, run.AvgInTP, run.ResTime);
        const ChlrAPrediction chlrA = PredictChlrA(run, tp.PredTP, tp.VarTP);
        const SecchiPrediction secchi = PredictSecchi(run, chlrA.PredChlrA, chlrA.VarChlrA);
        lake.tp = Calibrate(missing.ObsTP, run.ObsTP, tp.PredTP, run.V6, tp.VarTP);
        lake.chlrA = Calibrate(missing.ObsChlrA, run.ObsChlrA, chlrA.PredChlrA, run.V7, chlrA.VarChlrA);
        lake.secchi = Calibrate(missing.ObsSecchi, run.ObsSecchi, secchi.PredSecchi, run.V8, secchi.VarSecchi);
    } catch (const ArithmeticFault& fault) {
        lake = LakeCalibration{};
        lake.fault = std::string("The relations fail for this lake: ") + FaultMessage(fault.Kind());
    }
    return lake;
}

CalibratedPredictions CalibratedPredictionsAt(const ModelRun& run, const LakeCalibration& lake, double avgInTP)
{
    const PhosphorusPrediction tp = PredictTP(run, avgInTP, run.ResTime);
    const ChlrAPrediction chlrA = PredictChlrA(run, tp.PredTP, tp.VarTP);
    const SecchiPrediction secchi = PredictSecchi(run, chlrA.PredChlrA, chlrA.VarChlrA);
    CalibratedPredictions at;
    if (lake.tp) at.predTP = ScaledPrediction(tp.PredTP, lake.tp->residual);
    if (lake.chlrA) at.predChlrA = ScaledPrediction(chlrA.PredChlrA, lake.chlrA->residual);
    if (lake.secchi) at.predSecchi = ScaledPrediction(secchi.PredSecchi, lake.secchi->residual);
    return at;
}

double CalibratedGoalValueAt(const ModelRun& run, TargetKind kind, const QuantityCalibration& calibration,
                             const ResponsePoint& point)
{
    switch (kind) {
        case TargetKind::TP:
            return ScaledPrediction(point.predTP, calibration.residual);
        case TargetKind::TSI:
            // As the load response forms the index of a prediction.
            return StoreDouble(14.42L * Ln(ScaledPrediction(point.predTP, calibration.residual)) + 4.15L);
        case TargetKind::ChlrA:
            return ScaledPrediction(point.predChlrA, calibration.residual);
        case TargetKind::Secchi:
            return ScaledPrediction(point.predSecchi, calibration.residual);
        case TargetKind::Bloom20:
            break;
    }
    const double mean = ScaledPrediction(point.predChlrA, calibration.residual);
    return CalcChlrABrain(run, kBloomThreshold, StoreReal48(mean),
                          CaseCSpread(CaseBSpread(run), calibration.observationVariance));
}

CalibratedTargetResult SolveCalibratedLoadTarget(const ModelRun& run, const LoadTarget& target)
{
    CalibratedTargetResult result;
    const LakeCalibration lake = CalibrateToLake(run);
    const ObservedQuantity quantity = CalibratedQuantityOf(target.kind);
    result.calibration = lake.Of(quantity);
    if (!result.calibration) {
        // Without a budget the model's own answer says what is missing, at once.
        if (!HasBudget(run)) {
            result.target = SolveLoadTarget(run, target);
            return result;
        }
        result.target.phosLoad = run.PhosLoad;
        const bool notSampled = (quantity == ObservedQuantity::TP && run.NotSampled.ObsTP) ||
                                (quantity == ObservedQuantity::ChlrA && run.NotSampled.ObsChlrA) ||
                                (quantity == ObservedQuantity::Secchi && run.NotSampled.ObsSecchi);
        const std::string name = ObservedQuantityName(quantity);
        if (!lake.fault.empty()) {
            result.target.message = lake.fault;
        } else if (notSampled) {
            result.target.message =
                "The lake was not sampled for " + name + ", so there is no observation to calibrate the answer to.";
        } else {
            result.target.message =
                "The observed " + name + " is not above 0, so there is no observation to calibrate the answer to.";
        }
        return result;
    }
    const QuantityCalibration& c = *result.calibration;
    result.target = SolveLoadTarget(run, target, GoalScale{c.residual, c.observationVariance});
    if (!result.target.solved) return result;
    try {
        result.atAllowable = CalibratedPredictionsAt(run, lake, result.target.allowableAvgInTP);
    } catch (const ArithmeticFault&) {
        // The search formed these predictions already; they cannot fail here.
        result.atAllowable = {};
    }
    return result;
}

const char* ObservedQuantityName(ObservedQuantity quantity)
{
    switch (quantity) {
        case ObservedQuantity::ChlrA:
            return "chlorophyll a";
        case ObservedQuantity::Secchi:
            return "Secchi depth";
        case ObservedQuantity::TP:
            break;
    }
    return "TP";
}

}  // namespace vorande
