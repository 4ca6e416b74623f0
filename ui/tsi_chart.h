// The "TSI" page's chart: four colour bands over the index scale 0 to 100,
// the typical range of the lake's ecoregion as red lines, and the lake's
// own indices as white dots read back from the four value boxes.
#pragma once

#include <array>
#include <string>

#include "io/canvas.h"
#include "model/model_context.h"

namespace vorande {

inline constexpr int kChartWidth = 505;  // PaintBox1
inline constexpr int kChartHeight = 137;
inline constexpr int kRowPitch = 32;
inline constexpr int kBandBottom = 30;

// The four range lines with the pen as the caller left it.
void DrawEcoRegInt(Canvas& canvas, int avgLow, int avgHigh, int tpLow, int tpHigh, int chlrLow, int chlrHigh,
                   int secchiLow, int secchiHigh, int bandBottom, int rowPitch);

// The four dots, each placed by reading its value box back as a whole number.
void GraphTSIresults(Canvas& canvas, const ResultTexts& texts, int rowPitch, int bandBottom);

// Bands, baselines, ticks, range lines, then OutputTSI, then the dots. A
// fault in the last two steps leaves what was drawn.
void DrawTSIgraphs(ModelContext& context, const std::string& ecoRegion, Canvas& canvas);

}  // namespace vorande
