#include "model/phosphorus_prediction.h"

#include "model/power.h"
#include "model/real48.h"

namespace vorande {
namespace {

// The powers of constants and ln 10 are the same value in every run, so they
// are formed once, by the same functions, on first use.
struct PowerConstants {
    Extended ln10 = Ln(10.0);
    double squared046 = power(0.46, 2.0);
    double squared146 = power(1.46, 2.0);
    double squared059 = power(0.59, 2.0);
};

const PowerConstants& Constants()
{
    static const PowerConstants constants;
    return constants;
}

}  // namespace

void CalcCVconc(ModelContext& context)
{
    ModelRun& m = context.run;
    if (!m.Alkalinity.read) {
        m.CVtp = 0;
        return;
    }
    double alk = m.Alkalinity.value;
    const double depth = m.MeanDepth;
    // Milligrams per litre as CaCO3 to milliequivalents per litre.
    if (m.Alkalinity.unit == AlkalinityUnit::MilligramsPerLitreAsCaCO3) alk = StoreReal48(Extended(alk) * 0.02L);
    const double exponent = StoreDouble(1.44L + 0.33L * (Ln(Div(alk, depth)) / 2.303L));
    m.CVtp = StoreReal48(PowerOfLog(Constants().ln10, exponent));
}

ObservedTest TestObservation(double observed, double predicted, double observationVariance, double predictionVariance)
{
    if (!(observed > 0)) return {};
    ObservedTest test;
    test.residual = StoreDouble(Ln(Div(observed, predicted)));
    test.tTest = StoreDouble(Div(test.residual, Sqrt(Extended(observationVariance) + predictionVariance)));
    return test;
}

Extended PredictionStdError(double prediction, double variance) { return Finite(Sqrt(variance) * prediction); }

namespace {

Extended LoadingTerm(double avgInTP) { return Finite(Extended(power(avgInTP, 0.458)) * 0.162L); }

// The prediction from both terms, the inflow's formed first.
PhosphorusPrediction PredictTPOfTerms(const ModelRun& m, double avgInTP, Extended loadingTerm, double resTimeTerm)
{
    using X = Extended;
    PhosphorusPrediction p;
    const X retentionDenominator = Finite(X(resTimeTerm) * loadingTerm) + 1.0L;
    p.PredTP = StoreDouble(Div(avgInTP, retentionDenominator));
    p.RetCoef = StoreDouble(1.0L - Div(p.PredTP, avgInTP));
    const X retCoefSquared = power(p.RetCoef, 2.0);
    const X coefficientSquared = Constants().squared046;
    const X v3Term = Finite(X(m.V3) * Finite(coefficientSquared * retCoefSquared + (1.0L - 0.92L * p.RetCoef)));
    const X v2Sum = Finite(v3Term + Finite(retCoefSquared * m.V2));
    p.VarTP = StoreDouble(Finite(v2Sum + Finite(coefficientSquared * Finite(retCoefSquared * m.V1))));
    return p;
}

}  // namespace

double ResTimeTerm(double resTime) { return power(resTime, 0.542); }

PhosphorusPrediction PredictTP(const ModelRun& m, double avgInTP, double resTime)
{
    const Extended loadingTerm = LoadingTerm(avgInTP);
    return PredictTPOfTerms(m, avgInTP, loadingTerm, ResTimeTerm(resTime));
}

PhosphorusPrediction PredictTPAtResTimeTerm(const ModelRun& m, double avgInTP, double resTimeTerm)
{
    return PredictTPOfTerms(m, avgInTP, LoadingTerm(avgInTP), resTimeTerm);
}

ChlrAPrediction PredictChlrA(const ModelRun& m, double predTP, double varTP)
{
    using X = Extended;
    ChlrAPrediction c;
    c.PredChlrA = StoreDouble(Finite(X(power(predTP, 1.46)) * 0.0661L));
    c.VarChlrA = StoreDouble(Finite(X(Constants().squared146) * varTP) + m.V4);
    return c;
}

SecchiPrediction PredictSecchi(const ModelRun& m, double predChlrA, double varChlrA)
{
    using X = Extended;
    SecchiPrediction s;
    s.PredSecchi = StoreDouble(Finite(X(power(predChlrA, -0.59)) * 7.76L));
    s.VarSecchi = StoreDouble(Finite(X(Constants().squared059) * varChlrA) + m.V5);
    return s;
}

void CalcVarConc(ModelContext& context)
{
    ModelRun& m = context.run;

    // Total phosphorus.
    const PhosphorusPrediction phosphorus = PredictTP(m, m.AvgInTP, m.ResTime);
    const double predTP = phosphorus.PredTP;
    const double retCoef = phosphorus.RetCoef;
    const double varTP = phosphorus.VarTP;
    const ObservedTest tp = TestObservation(m.ObsTP, predTP, m.V6, varTP);

    // Chlorophyll a.
    const ChlrAPrediction chlorophyll = PredictChlrA(m, predTP, varTP);
    m.PredChlrA = chlorophyll.PredChlrA;
    m.VarChlrA = chlorophyll.VarChlrA;
    const ObservedTest chlrA = TestObservation(m.ObsChlrA, m.PredChlrA, m.V7, m.VarChlrA);

    // Secchi depth.
    const SecchiPrediction secchiDepth = PredictSecchi(m, m.PredChlrA, m.VarChlrA);
    const double predSecchi = secchiDepth.PredSecchi;
    const double varSecchi = secchiDepth.VarSecchi;
    const ObservedTest secchi = TestObservation(m.ObsSecchi, predSecchi, m.V8, varSecchi);

    ResultTexts& t = context.texts;
    context.Show(t.PhosRetEditBox, retCoef, "#,##0.00");

    // The standard error is the prediction times the square root of its
    // variance; the residual is shown in base-10 units, taken with 2.303.
    CompGrid& grid = t.CompStringGrid;
    context.Show(grid.Cell(1, 1), m.ObsTP, "0");
    context.Show(grid.Cell(2, 1), predTP, "0");
    context.Show(grid.Cell(3, 1), PredictionStdError(predTP, varTP), "0");
    context.Show(grid.Cell(4, 1), tp.residual / 2.303L, "0.00");
    context.Show(grid.Cell(5, 1), tp.tTest, "#,##0.00");

    context.Show(grid.Cell(1, 2), m.ObsChlrA, "#,##0.0");
    context.Show(grid.Cell(2, 2), m.PredChlrA, "#,##0.0");
    context.Show(grid.Cell(3, 2), PredictionStdError(m.PredChlrA, m.VarChlrA), "#,##0.0");
    context.Show(grid.Cell(4, 2), chlrA.residual / 2.303L, "#,##0.00");
    context.Show(grid.Cell(5, 2), chlrA.tTest, "#,##0.00");

    context.Show(grid.Cell(1, 3), m.ObsSecchi, "#,##0.0");
    context.Show(grid.Cell(2, 3), predSecchi, "#,##0.0");
    context.Show(grid.Cell(3, 3), PredictionStdError(predSecchi, varSecchi), "#,##0.0");
    context.Show(grid.Cell(4, 3), secchi.residual / 2.303L, "#,##0.00");
    context.Show(grid.Cell(5, 3), secchi.tTest, "#,##0.00");
}

}  // namespace vorande
