#include "model/draw_threshold.h"

#include <algorithm>
#include <cmath>

namespace vorande {

Extended ChanceNominalSlope(TargetKind kind)
{
    switch (kind) {
        case TargetKind::ChlrA:
            return 1.0L;
        case TargetKind::Secchi:
            return 0.6L;
        case TargetKind::Bloom20:
            return 2.5L;
        default:
            return 0.7L;
    }
}

DrawThreshold FindDrawThreshold(const GoalModel& model, Extended z, Extended start, Extended& slope)
{
    using X = Extended;
    const X lowest = std::log(X(kLowestAvgInTP));
    const X highest = std::log(X(kHighestAvgInTP));
    const auto exceedance = [&](X u) { return model.Exceedance(model.AtInflow(StoreDouble(Exp(u))), z); };
    X u = std::clamp(start, lowest, highest);
    X f = exceedance(u);
    X low = lowest, high = highest, fLow = 0, fHigh = 0;
    bool haveLow = false, haveHigh = false;
    int lastMoved = 0;  // −1 the met end moved last, +1 the missed end
    for (int iteration = 0; iteration < 300; ++iteration) {
        const bool bracketed = haveLow && haveHigh;
        if (f <= 0) {
            if (bracketed && lastMoved == -1) fHigh /= 2;
            low = u, fLow = f, haveLow = true, lastMoved = -1;
        } else {
            if (bracketed && lastMoved == 1) fLow /= 2;
            high = u, fHigh = f, haveHigh = true, lastMoved = 1;
        }
        if (f == 0) return {ThresholdReach::Found, u};
        X next;
        if (!(haveLow && haveHigh)) {
            if (!haveHigh && u >= highest) return {ThresholdReach::EveryInflow, highest};
            if (!haveLow && u <= lowest) return {ThresholdReach::NoInflow, lowest};
            // A little past the secant's root, so that a good guess brackets it.
            X step = std::clamp(-f / slope * 1.001L, -4.0L, 4.0L);
            step = f <= 0 ? std::max(step, kChanceLogTolerance) : std::min(step, -kChanceLogTolerance);
            next = std::clamp(u + step, lowest, highest);
        } else {
            if (high - low <= kChanceLogTolerance) return {ThresholdReach::Found, low};
            next = low - fLow * (high - low) / (fHigh - fLow);
            if (!(next > low && next < high) || !std::isfinite(next)) next = 0.5L * (low + high);
            next = std::clamp(next, low + 0.25L * kChanceLogTolerance, high - 0.25L * kChanceLogTolerance);
        }
        const X previous = u, fPrevious = f;
        u = next;
        f = exceedance(u);
        const X secant = (f - fPrevious) / (u - previous);
        if (secant > 0 && std::isfinite(secant)) slope = secant;
    }
    if (!haveLow) return {ThresholdReach::NoInflow, lowest};
    return {ThresholdReach::Found, low};
}

DrawThreshold NearDrawThreshold(const GoalModel& model, Extended z, Extended start, Extended& slope)
{
    using X = Extended;
    const X lowest = std::log(X(kLowestAvgInTP));
    const X highest = std::log(X(kHighestAvgInTP));
    X u = start, s = slope, previousU = 0, previousF = 0;
    for (int step = 0; step < 4; ++step) {
        if (!(u > lowest && u < highest)) break;
        const X f = model.Exceedance(model.AtInflow(StoreDouble(Exp(u))), z);
        if (step > 0) {
            const X secant = (f - previousF) / (u - previousU);
            if (secant > 0 && std::isfinite(secant)) s = secant;
        }
        const X move = -f / s;
        if (std::fabs(move) <= 1e-10L && u + move > lowest && u + move < highest) {
            slope = s;
            return {ThresholdReach::Found, u + move};
        }
        previousU = u, previousF = f;
        u += std::clamp(move, -4.0L, 4.0L);
    }
    return FindDrawThreshold(model, z, start, slope);
}

}  // namespace vorande
