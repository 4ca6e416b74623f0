// The cost of writing one lake's line of vorande-run output, JSON and CSV,
// into a reused buffer: the typical lake as a row of a lakes table, with its
// table keys and one passed-through column.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "batch/run_output.h"
#include "benchmarks/benchmark_lakes.h"
#include "run/run_model.h"

namespace vorande {
namespace {

struct CalculatedLake {
    InputSheet sheet = TypicalLake();
    ModelRun run;
    ResultTexts texts;
    Separators separators;
    std::array<std::string, 1> columns = {"29-0143"};
    OutputLayout layout{true, {"LakeID"}, {}, false, {}, false};
    RowDetails row{2, sheet.LakeName, "", {}, columns, {}, {}};

    CalculatedLake()
    {
        ModelContext context{run, texts, separators};
        static_cast<void>(RunModel(sheet, context));
    }

    RunRecord Record() const { return RunRecord{"lakes.csv:1", "", run.Calculated, texts, &row}; }
};

void JsonLineOfALake(benchmark::State& state)
{
    const CalculatedLake lake;
    const RunRecord record = lake.Record();
    std::string line;
    for (auto _ : state) {
        line.clear();
        AppendJsonLine(line, lake.layout, record);
        benchmark::DoNotOptimize(line.data());
    }
    state.counters["bytes"] = static_cast<double>(line.size());
}
BENCHMARK(JsonLineOfALake);

void CsvLineOfALake(benchmark::State& state)
{
    const CalculatedLake lake;
    const RunRecord record = lake.Record();
    std::string line;
    for (auto _ : state) {
        line.clear();
        AppendCsvRow(line, lake.layout, record);
        benchmark::DoNotOptimize(line.data());
    }
    state.counters["bytes"] = static_cast<double>(line.size());
}
BENCHMARK(CsvLineOfALake);

}  // namespace
}  // namespace vorande

BENCHMARK_MAIN();
