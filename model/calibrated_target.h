// The load target calibrated to the lake: where the goal's quantity was
// observed, the model's prediction scaled so that at today's load it equals
// the observation, and the allowable load solved for that scaled prediction.
//
// The scale is taken in the model's log space, the way its residuals are
// formed: factor = exp(residual) = observed ÷ predicted today, with the
// residual ln(observed ÷ predicted) and its t statistic exactly those of the
// prediction grid. The goal's quantity decides which observation: TP for the
// TP and index goals (the index is Carlson's index of TP), chlorophyll a for
// the chlorophyll a and bloom goals (the bloom percentage then follows from
// the calibrated mean chlorophyll a), Secchi depth for the Secchi goal.
//
// The factor scales the predicted concentration (and depth), not the
// retention term: a concentration factor exists for every observation above
// 0, whereas no positive sedimentation factor reproduces an observed TP at or
// above the average inflow TP (internal loading, or a Stream P that
// understates the load); it applies alike to every goal, where a retention
// factor would calibrate TP alone and leave the chlorophyll a and Secchi
// depth predicted from it off their observations; and it removes exactly
// the residual that the grid's t statistic tests. The lake's departure from
// the model is taken as a lasting bias of its level, while the response to
// a change of load stays the model's.
//
// The margin of safety of the calibrated answer is the observation's own:
// at today's load the calibrated prediction is the observation, so the
// model's error about this lake (V1 to V5, in VarTP, VarChlrA and VarSecchi)
// has been replaced by what was measured and is not counted again. What is
// left is the error of the observed mean the factor was taken from: V6 for
// TP (and the index), V7 for chlorophyll a, V8 for Secchi depth. The bound
// has the one-sided form of the model's margin, calibrated prediction ×
// exp(±z × √V), z the standard normal quantile of the confidence; the bloom
// goal takes V7 in its Case C spread in place of the prediction's variance.
// Far from today's load the error of the model's slope grows and this
// margin becomes too small: the explicit margin (model/explicit_margin.h)
// is the one for that.
#pragma once

#include <optional>
#include <string>

#include "model/checked_math.h"
#include "model/load_response.h"
#include "model/load_target.h"
#include "model/model_run.h"

namespace vorande {

// The observed quantities a goal can be calibrated to.
enum class ObservedQuantity { TP, ChlrA, Secchi };
ObservedQuantity CalibratedQuantityOf(TargetKind kind);
// The quantity's name in a sentence: "TP", "chlorophyll a", "Secchi depth".
const char* ObservedQuantityName(ObservedQuantity quantity);

// The two-sided 5 % critical value of the grid's t statistic. The statistic
// divides the residual by the square root of known error variances (the
// error terms), not of variances estimated from the lake's own data, so it
// is referred to the standard normal distribution, without degrees of
// freedom: z at 97.5 %.
inline constexpr double kSignificantT = 1.959963984540054;

// One quantity's calibration from today's budget.
struct QuantityCalibration {
    double predicted = 0;            // today's prediction, as the grid shows it
    double observed = 0;             // the observation, above 0
    double residual = 0;             // ln(observed ÷ predicted), the grid's
    double factor = 1;               // exp(residual): observed ÷ predicted
    double tTest = 0;                // the grid's T-test
    double observationVariance = 0;  // V6, V7 or V8
    bool significant = false;        // |tTest| above kSignificantT
};

// The three calibrations of a lake: each none where the lake was not sampled
// for it, its observation is not above 0, or there is no complete water
// budget; `fault` is the relations' failure where one stopped them, else "".
struct LakeCalibration {
    std::optional<QuantityCalibration> tp, chlrA, secchi;
    std::string fault;

    const std::optional<QuantityCalibration>& Of(ObservedQuantity quantity) const;
};
// Never throws and changes nothing.
LakeCalibration CalibrateToLake(const ModelRun& run);

// The model's predictions at an average inflow TP, each scaled by its own
// factor where the lake has one (none where it has not). Throws
// ArithmeticFault where the relations fail.
struct CalibratedPredictions {
    std::optional<double> predTP;      // ug/L
    std::optional<double> predChlrA;   // ug/L
    std::optional<double> predSecchi;  // m
};
CalibratedPredictions CalibratedPredictionsAt(const ModelRun& run, const LakeCalibration& lake, double avgInTP);

// The calibrated value of a goal's quantity at a point of the load response:
// TP, chlorophyll a or Secchi depth scaled, the index of the scaled TP, or
// the share of time above 20 ug/L of the scaled chlorophyll a with V7 in the
// Case C spread. The prediction without a margin. Throws ArithmeticFault.
double CalibratedGoalValueAt(const ModelRun& run, TargetKind kind, const QuantityCalibration& calibration,
                             const ResponsePoint& point);

struct CalibratedTargetResult {
    // The goal's quantity's calibration; none where there is nothing to
    // calibrate to (the target's message says why).
    std::optional<QuantityCalibration> calibration;
    // The allowable load for the calibrated bound; its predictions are the
    // model's own at the calibrated allowable inflow.
    LoadTargetResult target;
    // At the calibrated allowable inflow, each quantity calibrated where it
    // was observed; all none when not solved.
    CalibratedPredictions atAllowable;
};
// Never throws and changes nothing; the conditions of SolveLoadTarget hold,
// and the goal's quantity must have been observed.
CalibratedTargetResult SolveCalibratedLoadTarget(const ModelRun& run, const LoadTarget& target);

}  // namespace vorande
