// The yardstick of the model's cost: one lake's budget, predictions,
// exceedance frequencies and trophic state indices in plain extended
// precision, with the same roundings at every store and the same checks for
// a result without a value, but no texts, no context and no unit
// conversion. Each logarithm and exponential is formed once per lake, and
// those of constants once per process, as a hand-written kernel would.
// It writes the 42 values the result texts show, in their order.
#pragma once

#include <cmath>
#include <optional>

#include "model/model_run.h"
#include "model/real48.h"

namespace vorande::bare {

using X = long double;

// The kernel's only fault: it says that a run has no result, not which.
struct NoResult {};

[[noreturn]] inline void Fail() { throw NoResult{}; }

inline X Fin(X x)
{
    if (!std::isfinite(x)) [[unlikely]]
        Fail();
    return x;
}
inline X Dv(X a, X b)
{
    if (b == 0.0L) [[unlikely]]
        Fail();
    return Fin(a / b);
}
inline X Lg(X x)
{
    if (!(x > 0.0L)) [[unlikely]]
        Fail();
    return logl(x);
}
inline X Ex(X x) { return Fin(expl(Fin(x))); }
inline X Sq(X x)
{
    if (x < 0.0L) [[unlikely]]
        Fail();
    return sqrtl(x);
}
inline double Sd(X x)
{
    const double stored = static_cast<double>(Fin(x));
    if (std::isinf(stored)) [[unlikely]]
        Fail();
    return stored;
}
// x^y from a logarithm already formed.
inline double PwLog(X logOfX, double y) { return Sd(Ex(Fin(X(y) * logOfX))); }
inline double Pw(double x, double y) { return PwLog(Lg(x), y); }

// The 48-bit store: the model's own rounding to 40 significant bits.
inline double S48(X x)
{
    const std::optional<double> stored = RoundReal48(Fin(x));
    if (!stored) [[unlikely]]
        Fail();
    return *stored;
}

struct Constants {
    X ln10 = logl(10.0L);
    double squared046 = Pw(0.46, 2.0);
    double squared146 = Pw(1.46, 2.0);
    double squared059 = Pw(0.59, 2.0);
};

inline const Constants& TheConstants()
{
    static const Constants constants;
    return constants;
}

// The exceedance percentage of threshold t from ln(t / mean) and the spread.
inline double Exceedance(X logRatio, X halfS1Squared, double s)
{
    const double z = Sd(Dv(Fin(logRatio + halfS1Squared), s));
    const double density = Sd(Ex(-(X(z) * z) / 2.0L) / 2.507L);
    const double t1 = Sd(Dv(1.0L, 1.0L + 0.33267L * std::fabs(X(z))));
    const double tail = Sd((0.937298L * Pw(t1, 3.0) + (0.4361684L * t1 - 0.121676L * t1 * t1)) * density);
    return S48(z > 0 ? 100.0L * tail : 100.0L * (1.0L - tail));
}

struct ObservedTest {
    X residual = 0;
    double tTest = 0;
};

inline ObservedTest Test(double observed, double predicted, double observationVariance, double predictionVariance)
{
    if (!(observed > 0)) return {};
    const double residual = Sd(Lg(Dv(observed, predicted)));
    return {residual, Sd(Dv(residual, Sq(X(observationVariance) + predictionVariance)))};
}

// Fills m's budget and prediction fields and the 42 shown values (in the
// order OutVol, WatLoad, ResTime, PhosLoad, AvgInTP, CVtp, PhosRet, the
// observed-versus-predicted grid row by row, the exceedance grid column by
// column, the indices of phosphorus, chlorophyll a, Secchi depth and their
// average). alkalinity is as typed (mg/L when alkalinityInMg), negative when
// none was given. Throws NoResult where the model has a fault.
inline void Run(ModelRun& m, double alkalinity, bool alkalinityInMg, X* shown)
{
    const Constants& k = TheConstants();
    const X watershedFlow = Fin(X(m.WatArea) * m.Runoff);
    m.OutVol = Sd(watershedFlow + Fin((X(m.Precip) - m.Evap) * m.SurfArea));
    m.LakeVol = Sd(Fin(X(m.SurfArea) * m.MeanDepth));
    m.WatLoad = Sd(Dv(m.OutVol, m.SurfArea));
    m.ResTime = Sd(Dv(m.LakeVol, m.OutVol));
    m.PhosLoad = Sd(Fin(X(m.StreamP) * watershedFlow) + Fin(X(m.SurfArea) * m.AtmosLoad));
    m.AvgInTP = Sd(Dv(m.PhosLoad, m.OutVol));
    m.BudgetComplete = true;

    m.CVtp = 0;
    if (alkalinity >= 0) {
        const double alk = alkalinityInMg ? S48(X(alkalinity) * 0.02L) : alkalinity;
        const double exponent = Sd(1.44L + 0.33L * (Lg(Dv(alk, m.MeanDepth)) / 2.303L));
        m.CVtp = S48(PwLog(k.ln10, exponent));
    }

    const X denominator = Fin(X(Pw(m.ResTime, 0.542)) * Fin(X(Pw(m.AvgInTP, 0.458)) * 0.162L)) + 1.0L;
    const double predTP = Sd(Dv(m.AvgInTP, denominator));
    const double retCoef = Sd(1.0L - Dv(predTP, m.AvgInTP));
    const X retSquared = Pw(retCoef, 2.0);
    const X v3Term = Fin(X(m.V3) * Fin(k.squared046 * retSquared + (1.0L - 0.92L * retCoef)));
    const X v2Sum = Fin(v3Term + Fin(retSquared * m.V2));
    const double varTP = Sd(Fin(v2Sum + Fin(k.squared046 * Fin(retSquared * m.V1))));
    const ObservedTest tp = Test(m.ObsTP, predTP, m.V6, varTP);
    m.PredChlrA = Sd(Fin(X(Pw(predTP, 1.46)) * 0.0661L));
    m.VarChlrA = Sd(Fin(X(k.squared146) * varTP) + m.V4);
    const ObservedTest chlrA = Test(m.ObsChlrA, m.PredChlrA, m.V7, m.VarChlrA);
    const double predSecchi = Sd(Fin(X(Pw(m.PredChlrA, -0.59)) * 7.76L));
    const double varSecchi = Sd(Fin(X(k.squared059) * m.VarChlrA) + m.V5);
    const ObservedTest secchi = Test(m.ObsSecchi, predSecchi, m.V8, varSecchi);
    m.PredTP = predTP;
    m.PredSecchi = predSecchi;

    X* out = shown;
    *out++ = m.OutVol;
    *out++ = m.WatLoad;
    *out++ = m.ResTime;
    *out++ = m.PhosLoad;
    *out++ = m.AvgInTP;
    *out++ = m.CVtp;
    *out++ = retCoef;
    const double predicted[3] = {predTP, m.PredChlrA, predSecchi};
    const double variance[3] = {varTP, m.VarChlrA, varSecchi};
    const double observed[3] = {m.ObsTP, m.ObsChlrA, m.ObsSecchi};
    const ObservedTest* tests[3] = {&tp, &chlrA, &secchi};
    for (int v = 0; v < 3; ++v) {
        *out++ = observed[v];
        *out++ = predicted[v];
        *out++ = Fin(Sq(variance[v]) * predicted[v]);
        *out++ = tests[v]->residual / 2.303L;
        *out++ = tests[v]->tTest;
    }

    const double thresholds[4] = {10, 20, 30, 60};
    const X halfS1Squared = Fin(0.5L * m.S1 * m.S1);
    const double spreadB = S48(Sq(X(Pw(m.S1, 2.0)) + Pw(m.S2, 2.0)));
    for (int row = 0; row < 4; ++row) *out++ = Exceedance(Lg(Dv(thresholds[row], m.ObsChlrA)), halfS1Squared, m.S1);
    const double predictedMean = S48(m.PredChlrA);
    X logRatios[4];
    for (int row = 0; row < 4; ++row) {
        logRatios[row] = Lg(Dv(thresholds[row], predictedMean));
        *out++ = Exceedance(logRatios[row], halfS1Squared, m.S1);
    }
    for (int row = 0; row < 4; ++row) *out++ = Exceedance(logRatios[row], halfS1Squared, spreadB);
    const double spreadC = S48(Sq(X(Pw(spreadB, 2.0)) + m.VarChlrA));
    for (int row = 0; row < 4; ++row) *out++ = Exceedance(logRatios[row], halfS1Squared, spreadC);

    const double phosphorusIndex = S48(14.42L * Lg(m.ObsTP) + 4.15L);
    const double chlorophyllIndex = S48(9.81L * Lg(m.ObsChlrA) + 30.6L);
    const double secchiIndex = S48(60.0L - 14.41L * Lg(m.ObsSecchi));
    *out++ = phosphorusIndex;
    *out++ = chlorophyllIndex;
    *out++ = secchiIndex;
    *out++ = S48((X(phosphorusIndex) + chlorophyllIndex + secchiIndex) / 3.0L);
}

// The picture of each shown value, in the same order.
inline constexpr const char* kShownPictures[42] = {
    "#,##0.00", "#,##0.00", "0.0",      "0",        "0",       "0.0",     "#,##0.00", "0",        "0",
    "0",        "0.00",     "#,##0.00", "#,##0.0",  "#,##0.0", "#,##0.0", "#,##0.00", "#,##0.00", "#,##0.0",
    "#,##0.0",  "#,##0.0",  "#,##0.00", "#,##0.00", "0'%",     "0'%",     "0'%",      "0'%",      "0'%",
    "0'%",      "0'%",      "0'%",      "0'%",      "0'%",     "0'%",     "0'%",      "0'%",      "0'%",
    "0'%",      "0'%",      "0",        "0",        "0",       "0"};

}  // namespace vorande::bare
