// Carlson's Trophic State Index from the three observations: each index, and
// their average, as 48-bit reals. The same indices of the model's three
// predictions give the trophic state the lake is expected to show, also
// where it was never sampled.
#pragma once

#include <optional>

#include "model/model_context.h"

namespace vorande {

// The three indices of a value: total phosphorus and chlorophyll a in ug/L,
// Secchi depth in m. Each fails for a value of 0 or less.
double PhosphorusTSI(double tp);       // 14.42 × ln(TP) + 4.15
double ChlorophyllTSI(double chlrA);   // 9.81 × ln(chlorophyll a) + 30.6
double SecchiTSI(double secchiDepth);  // 60 − 14.41 × ln(Secchi depth)

double CalcPTSI(const ModelRun& run);  // of ObsTP
double CalcCTSI(const ModelRun& run);  // of ObsChlrA
double CalcSTSI(const ModelRun& run);  // of ObsSecchi
// The average of the three unrounded indices, always of all three.
double AverageTSI(double phosphorus, double chlorophyll, double secchi);
double CalcAvgTSI(const ModelRun& run);

// A set of the four indices, each there or not.
struct TrophicState {
    std::optional<double> average, phosphorus, chlorophyll, secchi;
};

// The indices of the observations the lake was sampled for, in the order
// TP, chlorophyll a, Secchi depth (an observation of 0 or less fails at its
// turn), and the average of those there are: of all three for a sampled
// lake, as AverageTSI; of fewer where some were not sampled; none when none was.
TrophicState ObservedTrophicState(const ModelRun& run);

// The indices of PredTP, PredChlrA and PredSecchi and their average, from a
// run whose predictions are complete.
TrophicState PredictedTrophicState(const ModelRun& run);

// Writes the four TSI value boxes as whole numbers, "NA" for an index whose
// observation was not sampled. An observation of 0 or less fails before any
// box is written.
void OutputTSI(ModelContext& context);

}  // namespace vorande
