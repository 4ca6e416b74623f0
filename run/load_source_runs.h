// The model run at the low, the most likely and the high Stream P that a
// lake's load sources give: the lake's sheet with that Stream P typed in, run
// through RunModel as a calculation would, so the predictions shown are the
// ones the user gets by applying the Stream P and calculating.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "input/input_sheet.h"
#include "model/load_sources.h"
#include "model/model_run.h"

namespace vorande {

// The Stream P as the sheet reads it: "." and no grouping, whatever the
// locale; three decimals, and at least five significant digits for a small
// Stream P, keep the prediction to far more than its shown digits.
std::string StreamPSheetText(double streamP);

struct SourcePrediction {
    std::string streamPText;  // the text the run read
    bool calculated = false;
    std::string message;    // why the run did not complete
    double predTP = 0;      // ug/L
    double predChlrA = 0;   // ug/L
    double predSecchi = 0;  // m
    double tsi = 0;         // 14.42 ln(predicted TP) + 4.15
    ModelRun run;           // the record of the run, budget included
};

struct LoadSourcesRun {
    // Why the lake's own inputs cannot carry the sources ("" when they can).
    std::string message;
    SourcesResult sources;
    // Set when the sources give a Stream P.
    std::optional<SourcePrediction> low, likely, high;
};

// The lake of the sheet (its watershed, runoff, surface and atmospheric load
// as the conversion reads them; its own Stream P text is not read), the
// sources' loads and Stream P, and the model at each of the three.
LoadSourcesRun RunLoadSources(const InputSheet& sheet, const std::vector<LoadSource>& sources);

}  // namespace vorande
