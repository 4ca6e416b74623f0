// The cost of one lake: the conversion of its sheet with the budget and the
// predictions, and the whole calculation with every result text.
#include <benchmark/benchmark.h>

#include "input/conversion.h"
#include "model/budget.h"
#include "ui/run_model.h"

namespace vorande {
namespace {

// A lake of the northern lakes and forests with every observation and an alkalinity.
InputSheet TypicalLake()
{
    InputSheet sheet;
    sheet.LakeName = "Typical lake";
    sheet.WatAreaText = "1250";
    sheet.WatAreaUnit = "HA";
    sheet.SurfAreaText = "210";
    sheet.SurfAreaUnit = "HA";
    sheet.MeanDepthText = "4.6";
    sheet.ObsTPText = "0.028";
    sheet.ObsTPUnit = "mg/L";
    sheet.ObsChlrAText = "9.5";
    sheet.ObsSecchiText = "7.2";
    sheet.ObsSecchiUnit = "ft";
    sheet.AlkalinityText = "45";
    return sheet;
}

void ConvertAndCalculate(benchmark::State& state)
{
    const InputSheet sheet = TypicalLake();
    ModelRun run;
    ResultTexts texts;
    const Separators separators;
    for (auto _ : state) {
        if (!ConvertInputSheet(sheet, run)) state.SkipWithError("input error");
        ModelContext context{sheet, run, texts, separators};
        Calculate(context);
        benchmark::DoNotOptimize(run);
    }
}
BENCHMARK(ConvertAndCalculate);

void RunModelWithTexts(benchmark::State& state)
{
    const InputSheet sheet = TypicalLake();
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
BENCHMARK(RunModelWithTexts);

}  // namespace
}  // namespace vorande

BENCHMARK_MAIN();
