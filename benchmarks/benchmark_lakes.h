// The lakes the benchmarks time (the worked example of the budget is the
// tests' own, tests/support/test_lake.h), and the timing of RunModel they share.
#pragma once

#include <benchmark/benchmark.h>

#include "input/input_sheet.h"
#include "run/run_model.h"
#include "tests/support/test_lake.h"

namespace vorande {

// One of the northern lakes and forests with every observation and an
// alkalinity, in the units a user would type.
inline InputSheet TypicalLake()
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

// RunModel of one lake with every result text, again and again on the same
// record and texts, as the window's Calculate runs it.
inline void TimeRunModel(benchmark::State& state, const InputSheet& sheet)
{
    ModelRun run;
    ResultTexts texts;
    const Separators separators;
    for (auto _ : state) {
        ModelContext context{run, texts, separators};
        const RunOutcome outcome = RunModel(sheet, context);
        if (outcome.end != RunEnd::Calculated) state.SkipWithError(outcome.message.c_str());
        benchmark::DoNotOptimize(texts);
    }
}

}  // namespace vorande
