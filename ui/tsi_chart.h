// The "TSI" page's chart: four colour bands over the index scale 0 to 100,
// the typical range of the lake's ecoregion as red lines, and the lake's
// own indices as white dots read back from the four value boxes. Where
// unsampled lakes are allowed, the indices of the model's predictions follow
// as a second set of marks, yellow dots in the lower half of each band.
#pragma once

#include <array>
#include <string>

#include "input/ecoregion_defaults.h"
#include "io/canvas.h"
#include "model/model_context.h"
#include "model/trophic_state.h"

namespace vorande {

inline constexpr int kChartWidth = 505;  // PaintBox1
inline constexpr int kChartHeight = 137;
inline constexpr int kRowPitch = 32;
inline constexpr int kBandBottom = 30;

// The four range lines of the ecoregion's typical indices (low and high of
// the average, TP, chlorophyll a and Secchi rows) with the pen as the caller
// left it.
void DrawEcoRegInt(Canvas& canvas, const EcoRegRange& range, int bandBottom, int rowPitch);

// The four dots, each placed by reading its value box back as a whole number.
// A row whose index needs an observation the lake was not sampled for has no
// dot (its box reads "NA").
void GraphTSIresults(Canvas& canvas, const ResultTexts& texts, int rowPitch, int bandBottom,
                     const NotSampledMarks& notSampled = {});

// The predictions' marks: a dot of the observed dots' size in this colour,
// centred 4 pixels above the band's baseline, at the index rounded to a
// whole number as the value boxes round theirs.
inline constexpr Rgb kPredictedMark{255, 255, 0};
void GraphPredictedTSI(Canvas& canvas, const TrophicState& predicted, int rowPitch, int bandBottom);

// Bands, baselines, ticks, range lines, then OutputTSI, then the dots, then,
// when asked for, the predictions' marks. A fault in OutputTSI or the dots
// leaves what was drawn.
void DrawTSIgraphs(ModelContext& context, const std::string& ecoRegion, Canvas& canvas, bool predictedMarks = false);

}  // namespace vorande
