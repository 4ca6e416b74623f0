// In-lake phosphorus: the morphoedaphic estimate from alkalinity and depth,
// and the retention model's predictions of total phosphorus, chlorophyll a
// and Secchi depth with their error variances and tests.
#pragma once

#include "model/model_context.h"

namespace vorande {

// The alkalinity as the estimate takes it, in meq/L at 48-bit precision
// (mg/L as CaCO3 times 0.02).
double AlkalinityInMeqPerLitre(const AlkalinityReading& alkalinity);

// CVtp = 10^(1.44 + 0.33 × log10(Alk / Z)), alkalinity in meq/L, depth in m,
// with the base-10 logarithm taken as ln ÷ 2.303. An alkalinity that was not
// read (its text not a number) leaves CVtp 0 ("NA") and does not stop the run.
void CalcCVconc(ModelContext& context);

// The retention model's predictions, each rounded to double as it is formed:
// total phosphorus from the average inflow TP (ug/L) and the residence time
// (years), with the retention coefficient and the variance of ln(PredTP)
// from V1 to V3; chlorophyll a from it with V4; Secchi depth from that with V5.
// CalcVarConc forms its predictions with these, and so does any caller that
// asks what the lake would show at another inflow.
struct PhosphorusPrediction {
    double PredTP = 0;  // ug/L
    double RetCoef = 0;
    double VarTP = 0;  // (ln units)^2
};
struct ChlrAPrediction {
    double PredChlrA = 0;  // ug/L
    double VarChlrA = 0;   // (ln units)^2
};
struct SecchiPrediction {
    double PredSecchi = 0;  // m
    double VarSecchi = 0;   // (ln units)^2
};
PhosphorusPrediction PredictTP(const ModelRun& run, double avgInTP, double resTime);
// The same with the residence time's term power(resTime, 0.542) formed once
// by the caller, for many inflows into one lake: the same value bit for bit.
PhosphorusPrediction PredictTPAtResTimeTerm(const ModelRun& run, double avgInTP, double resTimeTerm);
double ResTimeTerm(double resTime);
ChlrAPrediction PredictChlrA(const ModelRun& run, double predTP, double varTP);
SecchiPrediction PredictSecchi(const ModelRun& run, double predChlrA, double varChlrA);

// The residual ln(observed / predicted) of an observation and its t statistic
// against the two variances; both 0 when nothing above 0 was observed.
struct ObservedTest {
    double residual = 0;  // ln units
    double tTest = 0;
};
ObservedTest TestObservation(double observed, double predicted, double observationVariance, double predictionVariance);

// The standard error shown beside a prediction: the prediction times the
// square root of the variance of its logarithm.
Extended PredictionStdError(double prediction, double variance);

// Writes PhosRetEditBox and rows 1 to 3, columns 1 to 5 of CompStringGrid
// ("NA" for the observed value, residual and t statistic of an observation
// not sampled), then NotSampledLabel; stores PredChlrA and VarChlrA, and
// PredTP and PredSecchi beside them.
void CalcVarConc(ModelContext& context);

}  // namespace vorande
