// The cost of one lake, split: the bare arithmetic alone (the yardstick of
// bare_lake_kernel.h), the 42 number texts alone, the conversion of the
// sheet alone, the model steps with their texts, and RunModel whole.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "benchmarks/bare_lake_kernel.h"
#include "benchmarks/benchmark_lakes.h"
#include "input/conversion.h"
#include "model/budget.h"
#include "model/trophic_state.h"
#include "run/results_panel.h"
#include "run/run_model.h"

namespace vorande {
namespace {

// Each benchmark also runs a fixed number of times, for counting its
// instructions under callgrind (benchmarks/instruction_counts.sh).
constexpr benchmark::IterationCount kCountedIterations = 2000;

constexpr double kTypicalAlkalinity = 45;  // mg/L

// The typical lake's sheet converted into model units.
ModelRun ConvertedTypicalLake()
{
    ModelRun run;
    ConvertInputSheet(TypicalLake(), run);
    return run;
}

// The text each shown value of the bare kernel becomes, in the kernel's order.
std::array<const std::string*, 42> ShownTexts(const ResultTexts& t)
{
    std::array<const std::string*, 42> texts{};
    std::size_t i = 0;
    for (const std::string* box : {&t.OutVolEditBox, &t.WatLoadEditBox, &t.ResTimeEditBox, &t.PhosLoadEditBox,
                                   &t.AvgInTPEditBox, &t.CVtpEditBox, &t.PhosRetEditBox})
        texts[i++] = box;
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 5; ++c) texts[i++] = &t.CompStringGrid.Cell(c, r);
    for (int c = 1; c <= 4; ++c)
        for (int r = 1; r <= 4; ++r) texts[i++] = &t.ChlrStringGrid.Cell(c, r);
    for (const std::string* box : {&t.PhosTSIeditBox, &t.ChlrATSIeditBox, &t.SecchiTSIeditBox, &t.AvgTSIeditBox})
        texts[i++] = box;
    return texts;
}

// The yardstick is only one if it does the model's arithmetic: its values
// must give the texts of RunModel and its stores the same record.
bool KernelAgreesWithTheModel()
{
    const InputSheet sheet = TypicalLake();
    ModelRun run;
    ResultTexts texts;
    const Separators separators;
    ModelContext context{run, texts, separators};
    if (RunModel(sheet, context).end != RunEnd::Calculated) return false;
    ModelRun bareRun = ConvertedTypicalLake();
    bare::X shown[42];
    bare::Run(bareRun, kTypicalAlkalinity, true, shown);
    bareRun.Calculated = true;
    if (!(bareRun == run)) return false;
    const auto modelTexts = ShownTexts(texts);
    for (int i = 0; i < 42; ++i)
        if (FormatNumber(shown[i], bare::kShownPictures[i]) != *modelTexts[i]) return false;
    return true;
}

void BareArithmetic(benchmark::State& state)
{
    if (!KernelAgreesWithTheModel()) state.SkipWithError("the bare kernel differs from the model");
    const ModelRun converted = ConvertedTypicalLake();
    ModelRun run = converted;
    bare::X shown[42];
    for (auto _ : state) {
        benchmark::DoNotOptimize(run = converted);
        bare::Run(run, kTypicalAlkalinity, true, shown);
        benchmark::DoNotOptimize(shown);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BareArithmetic);
BENCHMARK(BareArithmetic)->Iterations(kCountedIterations);

// The 42 texts of one lake, from the values the kernel shows.
void NumberTexts(benchmark::State& state)
{
    ModelRun run = ConvertedTypicalLake();
    bare::X shown[42];
    bare::Run(run, kTypicalAlkalinity, true, shown);
    const Separators separators;
    std::array<std::string, 42> texts;
    for (auto _ : state) {
        benchmark::DoNotOptimize(shown);
        for (int i = 0; i < 42; ++i) texts[i] = FormatNumber(shown[i], bare::kShownPictures[i], separators);
        benchmark::DoNotOptimize(texts);
    }
}
BENCHMARK(NumberTexts);
BENCHMARK(NumberTexts)->Iterations(kCountedIterations);

void Conversion(benchmark::State& state)
{
    const InputSheet sheet = TypicalLake();
    ModelRun run;
    for (auto _ : state) {
        if (!ConvertInputSheet(sheet, run)) state.SkipWithError("input error");
        benchmark::DoNotOptimize(run);
    }
}
BENCHMARK(Conversion);
BENCHMARK(Conversion)->Iterations(kCountedIterations);

// The model's steps with their texts, from a converted sheet.
void ModelStepsWithTexts(benchmark::State& state)
{
    const InputSheet sheet = TypicalLake();
    const ModelRun converted = ConvertedTypicalLake();
    ModelRun run = converted;
    ResultTexts texts;
    const Separators separators;
    for (auto _ : state) {
        run = converted;
        ModelContext context{run, texts, separators};
        Calculate(context);
        OutputResults(context);
        OutputTSI(context);
        benchmark::DoNotOptimize(texts);
    }
}
BENCHMARK(ModelStepsWithTexts);
BENCHMARK(ModelStepsWithTexts)->Iterations(kCountedIterations);

void ConvertAndCalculate(benchmark::State& state)
{
    const InputSheet sheet = TypicalLake();
    ModelRun run;
    ResultTexts texts;
    const Separators separators;
    for (auto _ : state) {
        if (!ConvertInputSheet(sheet, run)) state.SkipWithError("input error");
        ModelContext context{run, texts, separators};
        Calculate(context);
        benchmark::DoNotOptimize(run);
    }
}
BENCHMARK(ConvertAndCalculate);
BENCHMARK(ConvertAndCalculate)->Iterations(kCountedIterations);

void RunModelWithTexts(benchmark::State& state) { TimeRunModel(state, TypicalLake()); }
BENCHMARK(RunModelWithTexts);
BENCHMARK(RunModelWithTexts)->Iterations(kCountedIterations);

}  // namespace
}  // namespace vorande

BENCHMARK_MAIN();
