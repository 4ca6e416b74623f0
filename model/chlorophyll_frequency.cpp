#include "model/chlorophyll_frequency.h"

#include <array>
#include <cmath>

#include "model/power.h"
#include "model/real48.h"

namespace vorande {

namespace {

// The exceedance percentage from ln(t / m), formed by the caller.
double ExceedanceOfLogRatio(const ModelRun& run, Extended logRatio, double s)
{
    using X = Extended;
    // For the spread S1, m is the arithmetic mean of a lognormal whose median
    // lies 0.5 × S1² below ln m.
    const X shifted = Finite(logRatio + Finite(0.5L * run.S1 * run.S1));
    const double z = StoreDouble(Div(shifted, s));
    // The normal density, with 2.507 for the square root of 2π.
    const double density = StoreDouble(Exp(-(X(z) * z) / 2.0L) / 2.507L);
    const double t1 = StoreDouble(Div(1.0L, 1.0L + 0.33267L * std::fabs(X(z))));
    // The upper tail of the standard normal beyond |z|.
    const double tail = StoreDouble((0.937298L * power(t1, 3.0) + (0.4361684L * t1 - 0.121676L * t1 * t1)) * density);
    const X percent = z > 0 ? 100.0L * tail : 100.0L * (1.0L - tail);
    return StoreReal48(percent);
}

}  // namespace

double CalcChlrABrain(const ModelRun& run, double t, double m, double s)
{
    return ExceedanceOfLogRatio(run, Ln(Div(t, m)), s);
}

double CaseBSpread(const ModelRun& run) { return StoreReal48(Sqrt(Extended(power(run.S1, 2.0)) + power(run.S2, 2.0))); }

double CaseCSpreadOfSquare(double spreadBSquared, double varChlrA)
{
    return StoreReal48(Sqrt(Extended(spreadBSquared) + varChlrA));
}

double CaseCSpread(double spreadB, double varChlrA) { return CaseCSpreadOfSquare(power(spreadB, 2.0), varChlrA); }

void CalcChlrAMain(ModelContext& context)
{
    const ModelRun& m = context.run;
    constexpr std::array<double, 4> thresholds = {10, 20, 30, 60};
    ChlrGrid& grid = context.texts.ChlrStringGrid;

    const double spreadB = CaseBSpread(m);
    // Each cell's per cent, shown and kept where the caller keeps numbers.
    auto show = [&](int column, int row, double percent) {
        context.Show(grid.Cell(column, row), percent, "0'%");
        if (context.numbers != nullptr) context.numbers->exceedPercent[column - 1][row - 1] = percent;
    };

    // A lake not sampled for chlorophyll a has no observed mean to spread:
    // its cells read "NA", and no number is kept for them.
    for (int row = 1; row <= 4; ++row) {
        if (m.NotSampled.ObsChlrA) {
            grid.Cell(1, row) = kNotAvailable;
        } else {
            show(1, row, CalcChlrABrain(m, thresholds[row - 1], m.ObsChlrA, m.S1));
        }
    }
    // The prediction becomes a 48-bit argument only where it is passed, so a
    // prediction past the 48-bit range fails after the observed column.
    const double predicted = StoreReal48(m.PredChlrA);
    // The three predicted columns share their mean, so ln(t / mean) of each
    // row is formed once, in the first of them, and is the same value in all.
    std::array<Extended, 4> logRatios{};
    for (int row = 1; row <= 4; ++row) {
        logRatios[row - 1] = Ln(Div(thresholds[row - 1], predicted));
        show(2, row, ExceedanceOfLogRatio(m, logRatios[row - 1], m.S1));
    }
    for (int row = 1; row <= 4; ++row) show(3, row, ExceedanceOfLogRatio(m, logRatios[row - 1], spreadB));
    // Case C adds the model's prediction error. Its spread is the same for
    // every cell; it is formed where the first cell needs it, so a spread
    // past the 48-bit range fails after the third column.
    const double spreadC = CaseCSpread(spreadB, m.VarChlrA);
    for (int row = 1; row <= 4; ++row) show(4, row, ExceedanceOfLogRatio(m, logRatios[row - 1], spreadC));
}

}  // namespace vorande
