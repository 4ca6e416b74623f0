#include "model/monte_carlo_chance.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <optional>

#include "model/draws.h"
#include "model/normal_quantile.h"

namespace vorande {

namespace {

constexpr double kInfinite = std::numeric_limits<double>::infinity();

// The sample quantile of type 7 (Hyndman & Fan 1996) of n values, given in
// ascending order by their rank: the straight line between the order
// statistics around (n − 1) × p.
template <class AtRank>
double SampleQuantile(std::size_t n, double p, const AtRank& atRank)
{
    const double h = (static_cast<double>(n) - 1) * p;
    const auto below = static_cast<std::size_t>(std::floor(h));
    if (below + 1 >= n) return atRank(n - 1);
    const double fraction = h - static_cast<double>(below);
    const double low = atRank(below);
    if (fraction == 0) return low;
    return static_cast<double>(Extended(low) + fraction * (Extended(atRank(below + 1)) - low));
}

}  // namespace

MonteCarloChance::MonteCarloChance(const ChanceLake& lake, const GoalModel& model, const ModelRun& run,
                                   const WatershedDraws* loadDraws, const ChanceSettings& settings, TargetKind kind)
    : lake_(lake), model_(model), run_(run), n_(settings.draws), slope_(ChanceNominalSlope(kind))
{
    ratios_.assign(n_, 1.0);
    uniform_.resize(n_);
    std::mt19937_64 engine = LakeDrawEngine(settings.seed, settings.key);
    for (std::size_t i = 0; i < n_; ++i) {
        // The model's error first, then the sources in their order.
        uniform_[i] = UnitUniform(engine());
        if (loadDraws != nullptr) ratios_[i] = loadDraws->NextRatio(engine);
    }
    if (lake.Spread()) {
        DrawOwnAllowable();
    } else {
        // A known load: the draws differ by their model error alone, in
        // the order of which they meet the goal.
        std::sort(uniform_.begin(), uniform_.end());
    }
}

double MonteCarloChance::At(double load) const
{
    if (!lake_.Spread()) {
        const GoalLevel at = model_.AtLoad(load);
        const auto met = std::partition_point(uniform_.begin(), uniform_.end(), [&](double u) {
            return model_.Exceedance(at, model_.LoadsOnly() ? 0.0L : NormalQuantile(u)) <= 0;
        });
        return Share(static_cast<std::size_t>(met - uniform_.begin()));
    }
    const auto met = allowable_.end() - std::lower_bound(allowable_.begin(), allowable_.end(), load);
    return Share(static_cast<std::size_t>(met));
}

ChanceAnswer MonteCarloChance::Answer(const std::array<double, 4>& cutLoads, double levelPct)
{
    ChanceAnswer answer;
    answer.today = At(run_.PhosLoad);
    for (std::size_t c = 0; c < cutLoads.size(); ++c) answer.cuts[c] = At(cutLoads[c]);
    Allowable(levelPct, answer);
    Percentiles(answer);
    return answer;
}

// Each draw's own allowable load: the inflow at which its model error just
// meets the goal, found in the order of that error (neighbours lie close, so
// each search starts where the last two point), spread to a nominal load by
// its load ratio.
void MonteCarloChance::DrawOwnAllowable()
{
    using X = Extended;
    z_.assign(n_, 0.0L);
    if (!model_.LoadsOnly())
        for (std::size_t i = 0; i < n_; ++i) z_[i] = NormalQuantile(uniform_[i]);
    std::vector<std::size_t> order(n_);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return z_[a] < z_[b] || (z_[a] == z_[b] && a < b); });
    struct Found {
        X z = 0, u = 0;
    };
    std::optional<Found> last, beforeLast;
    std::optional<DrawThreshold> shared;  // the bloom goal's, the same for every draw
    allowable_.assign(n_, 0.0);
    for (const std::size_t i : order) {
        DrawThreshold threshold;
        if (shared) {
            threshold = *shared;
        } else if (!last) {
            threshold = FindDrawThreshold(model_, z_[i], std::log(X(run_.AvgInTP)), slope_);
        } else {
            X start = last->u;
            if (beforeLast && last->z != beforeLast->z)
                start += (last->u - beforeLast->u) / (last->z - beforeLast->z) * (z_[i] - last->z);
            threshold = NearDrawThreshold(model_, z_[i], start, slope_);
        }
        if (model_.LoadsOnly()) shared = threshold;
        allowable_[i] = NominalAllowable(threshold, ratios_[i]);
        if (threshold.reach == ThresholdReach::Found && (!last || last->z != z_[i])) {
            beforeLast = last;
            last = Found{z_[i], threshold.logAvgInTP};
        }
    }
    std::sort(allowable_.begin(), allowable_.end());
}

double MonteCarloChance::NominalAllowable(const DrawThreshold& threshold, double ratio) const
{
    switch (threshold.reach) {
        case ThresholdReach::EveryInflow:
            return kInfinite;
        case ThresholdReach::NoInflow:
            return 0;
        case ThresholdReach::Found:
            break;
    }
    return lake_.NominalLoad(StoreDouble(Exp(threshold.logAvgInTP) * run_.OutVol), ratio);
}

// The largest load that at least ⌈p n⌉ draws meet: where the share falls
// below p.
void MonteCarloChance::Allowable(double levelPct, ChanceAnswer& answer)
{
    const double p = levelPct / 100;
    const auto needed = std::clamp<std::size_t>(static_cast<std::size_t>(std::ceil(p * n_ - 1e-9)), 1, n_);
    double load = 0;
    if (lake_.Spread()) {
        load = allowable_[n_ - needed];
    } else {
        // The draw of the needed rank meets the goal up to its own allowable load.
        const Extended z = model_.LoadsOnly() ? 0.0L : NormalQuantile(uniform_[needed - 1]);
        load = NominalAllowable(FindDrawThreshold(model_, z, std::log(Extended(run_.AvgInTP)), slope_), 1.0);
    }
    if (std::isinf(load)) {
        answer.allowableMessage = EveryInflowMeetsGoalMessage(levelPct);
    } else if (!(load > 0)) {
        answer.allowableMessage = NoInflowMeetsGoalMessage(levelPct);
    } else {
        answer.allowablePhosLoad = load;
    }
}

// The goal's quantity today over the draws. With a known load it follows the
// model error alone, so only the draws at the percentiles' ranks are needed.
void MonteCarloChance::Percentiles(ChanceAnswer& answer) const
{
    std::vector<double> quantity;
    const GoalLevel known = model_.AtLoad(run_.PhosLoad);
    if (lake_.Spread()) {
        quantity.resize(n_);
        for (std::size_t i = 0; i < n_; ++i)
            quantity[i] = model_.Drawn(model_.AtLoad(lake_.ActualLoad(run_.PhosLoad, ratios_[i])), z_[i]);
        std::sort(quantity.begin(), quantity.end());
    }
    const auto atRank = [&](std::size_t rank) {
        if (lake_.Spread()) return quantity[rank];
        if (model_.LoadsOnly()) return known.percent;
        // A Secchi depth falls as the error of the draw rises.
        const std::size_t draw = model_.FallsWithError() ? n_ - 1 - rank : rank;
        return model_.Drawn(known, NormalQuantile(uniform_[draw]));
    };
    for (std::size_t k = 0; k < kChancePercentiles.size(); ++k)
        answer.percentiles[k] = SampleQuantile(n_, kChancePercentiles[k] / 100.0, atRank);
}

}  // namespace vorande
