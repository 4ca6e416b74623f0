// The percentage of the time that chlorophyll a exceeds 10, 20, 30 and
// 60 ug/L, chlorophyll a taken as lognormal about the given mean: observed,
// and three cases of widening uncertainty about the prediction.
#pragma once

#include "model/model_context.h"

namespace vorande {

// Exceedance percentage (0 to 100, a 48-bit real) of threshold t for the
// mean m and the spread s of ln(chlorophyll a). The shift of the log mean
// always uses S1 of the run, whatever spread is passed.
double CalcChlrABrain(const ModelRun& run, double t, double m, double s);

// The spreads of Cases B and C, each a 48-bit real: within-year and
// year-to-year variation, and Case C adds the prediction's error variance.
double CaseBSpread(const ModelRun& run);
double CaseCSpread(double spreadB, double varChlrA);
// The same from power(spreadB, 2.0) formed once by the caller.
double CaseCSpreadOfSquare(double spreadBSquared, double varChlrA);

// Writes rows 1 to 4 of columns 1 to 4 of ChlrStringGrid, column by column;
// the "Observed" column reads "NA" for a lake not sampled for chlorophyll a.
void CalcChlrAMain(ModelContext& context);

}  // namespace vorande
