// The cost of one load target against that of one calculation: a goal solved
// for the worked example lake, and RunModel for the same lake. The target
// must stay cheaper than the calculation whose record it starts from; the
// dialog's load-response curve is timed beside them.
#include <benchmark/benchmark.h>

#include "benchmarks/benchmark_lakes.h"
#include "model/load_response.h"
#include "model/load_target.h"

namespace vorande {
namespace {

void SolveTarget(benchmark::State& state, LoadTarget target)
{
    fixtures::TestLake lake;
    lake.Run();
    const ModelRun& run = lake.run;
    for (auto _ : state) {
        const LoadTargetResult result = SolveLoadTarget(run, target);
        if (!result.solved) state.SkipWithError(result.message.c_str());
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK_CAPTURE(SolveTarget, TP10At90, LoadTarget{TargetKind::TP, 10, 90});
BENCHMARK_CAPTURE(SolveTarget, Secchi2At95, LoadTarget{TargetKind::Secchi, 2, 95});
BENCHMARK_CAPTURE(SolveTarget, Bloom10, LoadTarget{TargetKind::Bloom20, 10, 50});

// The Load Target dialog's picture at every keystroke: the target and the
// curve of the window's grid with its scenarios.
void ResponseOfTheSameLake(benchmark::State& state)
{
    fixtures::TestLake lake;
    lake.Run();
    const ModelRun& run = lake.run;
    const LoadTarget target{TargetKind::TP, 10, 90};
    for (auto _ : state) {
        const LoadResponse response = CalcLoadResponse(run, target.confidence, SolveLoadTarget(run, target));
        if (!response.message.empty()) state.SkipWithError(response.message.c_str());
        benchmark::DoNotOptimize(response);
    }
}
BENCHMARK(ResponseOfTheSameLake);

void RunModelOfTheSameLake(benchmark::State& state) { TimeRunModel(state, fixtures::WorkedExampleSheet()); }
BENCHMARK(RunModelOfTheSameLake);

}  // namespace
}  // namespace vorande

BENCHMARK_MAIN();
