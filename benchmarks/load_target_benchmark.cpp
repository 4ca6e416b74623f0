// The cost of one load target against that of one calculation: a goal solved
// for the worked example lake, and RunModel for the same lake. The target
// must stay cheaper than the calculation whose record it starts from.
#include <benchmark/benchmark.h>

#include "model/load_target.h"
#include "ui/run_model.h"

namespace vorande {
namespace {

// The worked example of the budget: 10 km2 of watershed, a lake of 2 km2 and
// 5 m, the northern lakes and forests' calibration, observed 30, 10 and 2.
InputSheet WorkedExampleLake()
{
    InputSheet sheet;
    sheet.LakeName = "Worked example";
    sheet.WatAreaText = "10";
    sheet.WatAreaUnit = "km2";
    sheet.SurfAreaText = "2";
    sheet.SurfAreaUnit = "km2";
    sheet.MeanDepthText = "5";
    sheet.ObsTPText = "30";
    sheet.ObsChlrAText = "10";
    sheet.ObsSecchiText = "2";
    return sheet;
}

ModelRun CalculatedRun(const InputSheet& sheet)
{
    ModelRun run;
    ResultTexts texts;
    const Separators separators;
    ModelContext context{sheet, run, texts, separators};
    RunModel(context);
    return run;
}

void SolveTarget(benchmark::State& state, LoadTarget target)
{
    const ModelRun run = CalculatedRun(WorkedExampleLake());
    for (auto _ : state) {
        const LoadTargetResult result = SolveLoadTarget(run, target);
        if (!result.solved) state.SkipWithError(result.message.c_str());
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK_CAPTURE(SolveTarget, TP10At90, LoadTarget{TargetKind::TP, 10, 90});
BENCHMARK_CAPTURE(SolveTarget, Secchi2At95, LoadTarget{TargetKind::Secchi, 2, 95});
BENCHMARK_CAPTURE(SolveTarget, Bloom10, LoadTarget{TargetKind::Bloom20, 10, 50});

void RunModelOfTheSameLake(benchmark::State& state)
{
    const InputSheet sheet = WorkedExampleLake();
    ModelRun run;
    ResultTexts texts;
    const Separators separators;
    for (auto _ : state) {
        ModelContext context{sheet, run, texts, separators};
        const RunOutcome outcome = RunModel(context);
        if (outcome.end != RunEnd::Calculated) state.SkipWithError(outcome.message.c_str());
        benchmark::DoNotOptimize(texts);
    }
}
BENCHMARK(RunModelOfTheSameLake);

}  // namespace
}  // namespace vorande

BENCHMARK_MAIN();
