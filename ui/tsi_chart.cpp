#include "ui/tsi_chart.h"

#include <algorithm>
#include <cmath>

#include "input/ecoregion_defaults.h"
#include "input/parse_number.h"
#include "model/trophic_state.h"

namespace vorande {
namespace {

constexpr int kBandTop = 15;
constexpr int kCellsPerBand = 25;
constexpr int kCellWidth = 20;
constexpr int kPixelsPerIndex = 5;

}  // namespace

void DrawEcoRegInt(Canvas& canvas, const EcoRegRange& range, int bandBottom, int rowPitch)
{
    for (int r = 0; r < 4; ++r) {
        // Halfway up the band's lower part, 5 pixels above its baseline.
        const int y = rowPitch * r + bandBottom - 5;
        const auto low = static_cast<std::size_t>(2 * r);
        canvas.Line(kPixelsPerIndex * range[low], y, kPixelsPerIndex * range[low + 1], y);
    }
}

void GraphTSIresults(Canvas& canvas, const ResultTexts& texts, int rowPitch, int bandBottom,
                     const NotSampledMarks& notSampled)
{
    canvas.SetPenWidth(5);
    canvas.SetPenColor(kWhite);
    const std::array<const std::string*, 4> boxes = {&texts.AvgTSIeditBox, &texts.PhosTSIeditBox,
                                                     &texts.ChlrATSIeditBox, &texts.SecchiTSIeditBox};
    const std::array<bool, 4> missing = notSampled.IndicesMissing();
    for (int r = 0; r < 4; ++r) {
        if (missing[r]) continue;
        const long long x = static_cast<long long>(kPixelsPerIndex) * ReadWholeNumber(*boxes[r]);
        const int dotX = static_cast<int>(x);
        const int y = rowPitch * r + bandBottom - 10;
        canvas.Line(dotX, y, dotX, y - 1);
    }
}

void GraphPredictedTSI(Canvas& canvas, const TrophicState& predicted, int rowPitch, int bandBottom)
{
    canvas.SetPenWidth(5);
    canvas.SetPenColor(kPredictedMark);
    const std::array<const std::optional<double>*, 4> indices = {&predicted.average, &predicted.phosphorus,
                                                                 &predicted.chlorophyll, &predicted.secchi};
    for (int r = 0; r < 4; ++r) {
        if (!*indices[r]) continue;
        // Half away from zero, as the "0" picture rounds; an index far off
        // the scale is held where the chart clips it all the same.
        const double whole = std::clamp(std::round(**indices[r]), -1e6, 1e6);
        const int x = kPixelsPerIndex * static_cast<int>(whole);
        const int y = rowPitch * r + bandBottom - 4;
        canvas.Line(x, y, x, y - 1);
    }
}

void DrawTSIgraphs(ModelContext& context, const std::string& ecoRegion, Canvas& canvas, bool predictedMarks)
{
    for (int r = 0; r < 4; ++r)
        for (int i = 1; i <= kCellsPerBand; ++i) {
            canvas.SetBrushColor(Rgb{0, 128, static_cast<std::uint8_t>(5 * (26 - i))});
            canvas.FillRect(kCellWidth * (i - 1), kRowPitch * r + kBandTop, kCellWidth * i,
                            kRowPitch * r + kBandBottom);
        }

    canvas.SetPenColor(kBlack);
    canvas.SetPenWidth(1);
    for (int r = 0; r < 4; ++r) canvas.Line(0, kRowPitch * r + kBandBottom, 500, kRowPitch * r + kBandBottom);
    for (int r = 0; r < 4; ++r)
        for (int x = 0; x <= 500; x += 50)
            canvas.Line(x, kRowPitch * r + kBandBottom - 2, x, kRowPitch * r + kBandBottom + 5);

    canvas.SetPenColor(kRed);
    const EcoRegRange& range = EcoRegRanges(ecoRegion);
    DrawEcoRegInt(canvas, range, kBandBottom, kRowPitch);

    OutputTSI(context);
    GraphTSIresults(canvas, context.texts, kRowPitch, kBandBottom, context.run.NotSampled);
    if (predictedMarks) GraphPredictedTSI(canvas, PredictedTrophicState(context.run), kRowPitch, kBandBottom);
}

}  // namespace vorande
