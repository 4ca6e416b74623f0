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

double AlkalinityInMeqPerLitre(const AlkalinityReading& alkalinity)
{
    // Milligrams per litre as CaCO3 to milliequivalents per litre.
    if (alkalinity.unit == AlkalinityUnit::MilligramsPerLitreAsCaCO3)
        return StoreReal48(Extended(alkalinity.value) * 0.02L);
    return alkalinity.value;
}

void CalcCVconc(ModelContext& context)
{
    ModelRun& m = context.run;
    if (!m.Alkalinity.read) {
        m.CVtp = 0;
        return;
    }
    const double alk = AlkalinityInMeqPerLitre(m.Alkalinity);
    const double depth = m.MeanDepth;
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

// The prediction from both terms, the inflow's formed first: the lake's TP
// is the inflow's, Pin / (1 + sigma * tau), with the sedimentation term
// sigma * tau = 0.162 Pin^0.458 tau^0.542, the natural-lake form of the
// sedimentation coefficient fitted across lakes (sigma = 0.162 (L/z)^0.458,
// L/z = Pin / tau).
// Canfield, D.E. Jr. & Bachmann, R.W. (1981) Prediction of total phosphorus
// concentrations, chlorophyll a, and Secchi depths in natural and artificial
// lakes. Can. J. Fish. Aquat. Sci.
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

    m.PredTP = predTP;
    m.PredSecchi = predSecchi;

    ResultTexts& t = context.texts;
    context.Show(t.PhosRetEditBox, retCoef, "#,##0.00");
    if (context.numbers != nullptr) context.numbers->retCoef = retCoef;

    // Each cell as it is shown, its number kept where the caller keeps them.
    // The standard error is the prediction times the square root of its
    // variance, formed at its cell (a negative variance stops the run
    // there); the residual is shown in base-10 units, taken with 2.303, and
    // kept in the model's own natural-log units. A row whose observation was
    // not sampled shows "NA", and keeps no number, where the observation is
    // needed: observed, residual and t statistic.
    CompGrid& grid = t.CompStringGrid;
    auto cell = [&](int column, int row, auto shown, std::string_view picture, auto kept) {
        context.Show(grid.Cell(column, row), shown, picture);
        if (context.numbers != nullptr) context.numbers->predictions[row - 1][column - 1] = static_cast<double>(kept);
    };
    auto showRow = [&](int row, bool notSampled, double observed, double predicted, double variance,
                       const ObservedTest& test, std::string_view picture, std::string_view ratioPicture) {
        if (notSampled) {
            grid.Cell(1, row) = kNotAvailable;
        } else {
            cell(1, row, observed, picture, observed);
        }
        cell(2, row, predicted, picture, predicted);
        const Extended error = PredictionStdError(predicted, variance);
        cell(3, row, error, picture, error);
        if (notSampled) {
            grid.Cell(4, row) = kNotAvailable;
            grid.Cell(5, row) = kNotAvailable;
            return;
        }
        cell(4, row, test.residual / 2.303L, ratioPicture, test.residual);
        cell(5, row, test.tTest, "#,##0.00", test.tTest);
    };
    const NotSampledMarks& missing = m.NotSampled;
    showRow(1, missing.ObsTP, m.ObsTP, predTP, varTP, tp, "0", "0.00");
    showRow(2, missing.ObsChlrA, m.ObsChlrA, m.PredChlrA, m.VarChlrA, chlrA, "#,##0.0", "#,##0.00");
    showRow(3, missing.ObsSecchi, m.ObsSecchi, predSecchi, varSecchi, secchi, "#,##0.0", "#,##0.00");

    t.NotSampledLabel = NotSampledNote(missing);
}

}  // namespace vorande
