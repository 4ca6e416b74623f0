// Carlson's Trophic State Index from the three observations (never from the
// predictions): each index, and their average, as 48-bit reals.
#pragma once

#include "model/model_context.h"

namespace vorande {

double CalcPTSI(const ModelRun& run);  // 14.42 × ln(ObsTP) + 4.15
double CalcCTSI(const ModelRun& run);  // 9.81 × ln(ObsChlrA) + 30.6
double CalcSTSI(const ModelRun& run);  // 60 − 14.41 × ln(ObsSecchi)
// The average of the three unrounded indices, always of all three.
double AverageTSI(double phosphorus, double chlorophyll, double secchi);
double CalcAvgTSI(const ModelRun& run);

// Writes the four TSI value boxes as whole numbers. An observation of 0 or
// less fails before any box is written.
void OutputTSI(ModelContext& context);

}  // namespace vorande
