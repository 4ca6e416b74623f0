// The cost of one lake, split: the bare arithmetic alone (the yardstick of
// bare_lake_kernel.h), the 42 number texts alone, the conversion of the
// sheet alone, the model steps with their texts, and RunModel whole.
#include <benchmark/benchmark.h>

#include <array>
#include <initializer_list>
#include <iostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "batch/run_values.h"
#include "benchmarks/bare_lake_kernel.h"
#include "benchmarks/benchmark_lakes.h"
#include "input/conversion.h"
#include "input/ecoregion_defaults.h"
#include "io/result.h"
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
// The place of the alkalinity estimate among the kernel's shown values.
constexpr int kCVtpShown = 5;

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

// A lake the kernel is checked on: its sheet, and its alkalinity as typed
// (negative when none) with its unit, as the kernel takes them.
struct CheckedLake {
    const char* name;
    InputSheet sheet;
    double alkalinity;
    bool alkalinityInMg;
};

InputSheet LakeOf(const char* ecoRegion, std::initializer_list<std::pair<std::size_t, const char*>> texts)
{
    InputSheet sheet;
    sheet.EcoRegion = ecoRegion;
    ApplyEcoRegionDefaults(sheet);
    for (const auto& [field, text] : texts) sheet.Field(field) = text;
    return sheet;
}

std::size_t FieldNamed(std::string_view name) { return InputSheet::FieldIndex(name); }

// Lakes of every ecoregion and unit, with and without an alkalinity, and one
// whose budget has no outflow, so that neither the kernel nor the model has
// a result.
std::vector<CheckedLake> CheckedLakes()
{
    const auto f = FieldNamed;
    return {
        {"the typical lake", TypicalLake(), kTypicalAlkalinity, true},
        {"the worked example", fixtures::WorkedExampleSheet(), -1, true},
        {"the other lake", fixtures::OtherLakeSheet(), 2, false},
        {"a lake of the central hardwood forests in acres and feet",
         LakeOf("CHF", {{f("WatAreaText"), "3200"},
                        {f("WatAreaUnit"), "Acres"},
                        {f("SurfAreaText"), "410"},
                        {f("SurfAreaUnit"), "Acres"},
                        {f("MeanDepthText"), "12"},
                        {f("MeanDepthUnit"), "ft"},
                        {f("ObsTPText"), "85"},
                        {f("ObsChlrAText"), "32"},
                        {f("ObsSecchiText"), "0.9"},
                        {f("AlkalinityText"), "160"}}),
         160, true},
        {"a lake of the western corn belt plains in square miles",
         LakeOf("WCP", {{f("WatAreaText"), "21"},
                        {f("WatAreaUnit"), "mi2"},
                        {f("SurfAreaText"), "1.6"},
                        {f("SurfAreaUnit"), "mi2"},
                        {f("MeanDepthText"), "2.1"},
                        {f("ObsTPText"), "0.14"},
                        {f("ObsTPUnit"), "mg/L"},
                        {f("ObsChlrAText"), "60"},
                        {f("ObsSecchiText"), "0.5"},
                        {f("AlkalinityText"), "3.1"},
                        {f("AlkalinityUnit"), "meq/L"}}),
         3.1, false},
        {"a lake of the northern glaciated plains without an outflow",
         LakeOf("NGP", {{f("WatAreaText"), "1.2"},
                        {f("SurfAreaText"), "1"},
                        {f("MeanDepthText"), "3"},
                        {f("ObsTPText"), "200"},
                        {f("ObsChlrAText"), "70"},
                        {f("ObsSecchiText"), "0.4"}}),
         -1, true},
    };
}

// The kernel's values in the order of the model's numbers (kRunValueNames),
// with whether each is compared: the residuals are not, as the kernel gives
// them divided by 2.303 as the grid shows them (their texts are compared).
std::array<std::pair<ExtraValue, bool>, kRunValueCount> KernelValues(const ModelRun& m, const bare::X* shown)
{
    std::array<std::pair<ExtraValue, bool>, kRunValueCount> values;
    auto set = [&](std::size_t k, bare::X x) { values[k] = {ExtraValue::Number(static_cast<double>(x)), true}; };
    set(0, shown[0]);
    set(1, m.LakeVol);
    for (std::size_t k = 1; k <= 4; ++k) set(k + 1, shown[k]);
    values[6] = {m.CVtp != 0 ? ExtraValue::Number(m.CVtp) : ExtraValue{}, true};
    set(7, shown[6]);
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t k = 0; k < 3; ++k) set(8 + 5 * row + k, shown[7 + 5 * row + k]);
        set(12 + 5 * row, shown[11 + 5 * row]);
    }
    for (std::size_t k = 0; k < 16; ++k) set(23 + k, shown[22 + k] / 100.0L);
    set(39, shown[41]);
    for (std::size_t k = 0; k < 3; ++k) set(40 + k, shown[38 + k]);
    return values;
}

// Where the kernel and RunModel part for one lake: "" when they agree.
std::string Disagreement(const CheckedLake& lake)
{
    ModelRun run;
    ResultTexts texts;
    const Separators separators;
    RunNumbers numbers;
    ModelContext context{run, texts, separators, &numbers};
    const bool calculated = RunModel(lake.sheet, context).end == RunEnd::Calculated;
    ModelRun bareRun;
    if (!ConvertInputSheet(lake.sheet, bareRun)) return "its inputs could not be read";
    bare::X shown[42];
    try {
        bare::Run(bareRun, lake.alkalinity, lake.alkalinityInMg, shown);
    } catch (const bare::NoResult&) {
        return calculated ? "the kernel has no result where the model has one" : "";
    }
    if (!calculated) return "the kernel has a result where the model has none";
    bareRun.Calculated = true;
    if (!(bareRun == run)) return "the record the kernel stores differs from the model's";
    const auto modelTexts = ShownTexts(texts);
    for (int i = 0; i < 42; ++i) {
        // Without an alkalinity the model shows its estimate as "NA".
        const std::string text =
            i == kCVtpShown && lake.alkalinity < 0 ? "NA" : FormatNumber(shown[i], bare::kShownPictures[i]);
        if (text != *modelTexts[i])
            return "shown value " + std::to_string(i) + " gives \"" + text + "\", the model \"" + *modelTexts[i] + "\"";
    }
    std::array<ExtraValue, kRunValueCount> modelValues;
    RunValues(run, numbers, modelValues);
    const auto kernelValues = KernelValues(bareRun, shown);
    for (std::size_t k = 0; k < kRunValueCount; ++k) {
        const auto& [value, compared] = kernelValues[k];
        if (compared && (value.kind != modelValues[k].kind || value.number != modelValues[k].number))
            return std::string(kRunValueNames[k]) + " differs";
    }
    return "";
}

// The yardstick is only one if it does the model's arithmetic: for every
// checked lake its values must be the model's, give the texts of RunModel
// and its stores the same record.
Result KernelAgreesWithTheModel()
{
    for (const CheckedLake& lake : CheckedLakes())
        if (const std::string problem = Disagreement(lake); !problem.empty())
            return Result::Failure("the bare kernel differs from RunModel for " + std::string(lake.name) + ": " +
                                   problem);
    return {};
}

void BareArithmetic(benchmark::State& state)
{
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

// The benchmarks run only on a kernel that agrees with the model.
int main(int argc, char** argv)
{
    if (const vorande::Result agreed = vorande::KernelAgreesWithTheModel(); !agreed) {
        std::cerr << "model_benchmark: " << agreed.Error() << "; it is no yardstick, so nothing is timed.\n";
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
