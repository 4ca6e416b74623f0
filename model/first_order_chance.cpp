#include "model/first_order_chance.h"

#include <cmath>

#include "model/load_target.h"
#include "model/normal_quantile.h"

namespace vorande {

ChanceAnswer FirstOrderChanceAnswer(const ChanceLake& lake, const GoalModel& model, const ModelRun& run,
                                    const std::array<double, 4>& cutLoads, double levelPct)
{
    using X = Extended;
    ChanceAnswer answer;
    const ChanceLake::FirstOrderAt today = lake.FirstOrder(run.PhosLoad);
    answer.today = today.chance;
    for (std::size_t c = 0; c < cutLoads.size(); ++c) answer.cuts[c] = lake.FirstOrder(cutLoads[c]).chance;
    for (std::size_t k = 0; k < kChancePercentiles.size(); ++k) {
        if (today.deviation == 0) {
            answer.percentiles[k] = model.LoadsOnly() ? today.at.percent : model.QuantityOf(today.at.level);
            continue;
        }
        const X z = NormalQuantile(X(kChancePercentiles[k]) / 100.0L);
        answer.percentiles[k] = model.QuantityOf(today.at.level + z * today.deviation);
    }

    // Bisection on ln L of the chance, which falls as the load rises, over
    // the load target's range of inflows.
    const X lowest = std::log(X(kLowestAvgInTP) * run.OutVol);
    const X highest = std::log(X(kHighestAvgInTP) * run.OutVol);
    const double p = levelPct / 100;
    const auto met = [&](X logLoad) { return lake.FirstOrder(StoreDouble(Exp(logLoad))).chance >= p; };
    if (!met(lowest)) {
        answer.allowableMessage = NoInflowMeetsGoalMessage(levelPct);
        return answer;
    }
    if (met(highest)) {
        answer.allowableMessage = EveryInflowMeetsGoalMessage(levelPct);
        return answer;
    }
    X low = lowest, high = highest;
    while (high - low > kChanceLogTolerance) {
        const X middle = 0.5L * (low + high);
        if (!(middle > low && middle < high)) break;
        (met(middle) ? low : high) = middle;
    }
    answer.allowablePhosLoad = StoreDouble(Exp(low));
    return answer;
}

}  // namespace vorande
