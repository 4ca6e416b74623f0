// A lake for the tests: the sheet, the record and the result texts of one
// calculation, with the worked example of the budget and predictions as its
// starting sheet (10 km2 of watershed, 2 km2 of lake, 5 m deep, "NLF"
// calibration, observed 30 ug/L TP, 10 ug/L chlorophyll a, 2 m Secchi depth).
#pragma once

#include <clocale>
#include <string>

#include "input/input_sheet.h"
#include "model/model_context.h"
#include "run/run_model.h"

namespace vorande::fixtures {

inline InputSheet WorkedExampleSheet()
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

// A second lake whose every result differs from the worked example's.
inline InputSheet OtherLakeSheet()
{
    InputSheet sheet = WorkedExampleSheet();
    sheet.WatAreaText = "40";
    sheet.SurfAreaText = "3";
    sheet.MeanDepthText = "8";
    sheet.ObsTPText = "55";
    sheet.ObsChlrAText = "21";
    sheet.ObsSecchiText = "1.1";
    sheet.AlkalinityText = "2";
    sheet.AlkalinityUnit = "meq/L";
    return sheet;
}

struct TestLake {
    InputSheet sheet = WorkedExampleSheet();
    ModelRun run;
    ResultTexts texts;
    Separators separators;

    ModelContext Context() { return ModelContext{run, texts, separators}; }
    RunOutcome Run()
    {
        ModelContext context = Context();
        return RunModel(sheet, context);
    }
};

// Sets LC_ALL for the life of the object and puts "C" back afterwards.
class ScopedLocale {
public:
    explicit ScopedLocale(const char* name) : active_(std::setlocale(LC_ALL, name) != nullptr) {}
    ~ScopedLocale() { std::setlocale(LC_ALL, "C"); }
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;
    bool Active() const { return active_; }

private:
    bool active_;
};

// A locale whose decimal point is a comma.
inline constexpr const char* kCommaDecimalLocale = "de_DE.UTF-8";

}  // namespace vorande::fixtures
