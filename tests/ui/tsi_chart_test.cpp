#include "ui/tsi_chart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "io/recording_canvas.h"
#include "tests/support/test_lake.h"
#include "ui/pixel_image.h"

namespace vorande {
namespace {

using fixtures::TestLake;

Rgb CellColour(int i) { return Rgb{0, 128, static_cast<std::uint8_t>(5 * (26 - i))}; }

bool IsColour(const PixelImage& image, int x, int y, Rgb colour)
{
    return !image.IsBackground(x, y) && image.ColourAt(x, y) == colour;
}

// The worked example's chart (indices 52, 53, 53, 50) for an ecoregion text.
struct Chart : TestLake {
    PixelImage image{kChartWidth, kChartHeight};

    explicit Chart(const std::string& ecoRegion = "NLF")
    {
        run.ObsTP = 30;
        run.ObsChlrA = 10;
        run.ObsSecchi = 2;
        sheet.EcoRegion = ecoRegion;
        Draw();
    }
    void Draw()
    {
        ModelContext context = Context();
        RasterCanvas canvas(image);
        DrawTSIgraphs(context, sheet.EcoRegion, canvas);
    }
};

TEST(DrawTSIgraphs, BandCellsRampFromBlueToGreen)
{
    Chart chart;
    for (int r = 0; r < 4; ++r) {
        const int top = 32 * r + 15;
        for (int i : {1, 2, 13, 24, 25}) {
            const int left = 20 * (i - 1);
            EXPECT_TRUE(IsColour(chart.image, left + 1, top, CellColour(i))) << r << " " << i;
            EXPECT_TRUE(IsColour(chart.image, left + 19, top + 14, CellColour(i))) << r << " " << i;
        }
        EXPECT_TRUE(chart.image.IsBackground(10, top - 1)) << r;   // above the band
        EXPECT_TRUE(chart.image.IsBackground(501, top + 5)) << r;  // right of the band
        EXPECT_TRUE(chart.image.IsBackground(500, top + 5)) << r;  // the last tick starts lower
    }
}

TEST(DrawTSIgraphs, BaselinesAndTicksAreBlack)
{
    Chart chart;
    for (int r = 0; r < 4; ++r) {
        const int base = 32 * r + 30;
        for (int x : {0, 1, 25, 260, 499}) EXPECT_TRUE(IsColour(chart.image, x, base, kBlack)) << r << " " << x;
        EXPECT_TRUE(chart.image.IsBackground(25, base + 1)) << r;
        EXPECT_FALSE(IsColour(chart.image, 25, base - 1, kBlack)) << r;
        for (int x = 0; x <= 500; x += 50) {
            // From 2 above the baseline to 4 below it; the end pixel 5 below stays unset.
            for (int y = base - 2; y <= base + 4; ++y)
                EXPECT_TRUE(IsColour(chart.image, x, y, kBlack)) << x << "," << y;
            EXPECT_TRUE(chart.image.IsBackground(x, base + 5)) << x << "," << base + 5;
            EXPECT_FALSE(IsColour(chart.image, x, base - 3, kBlack)) << x << "," << base - 3;
            EXPECT_TRUE(x == 500 || chart.image.IsBackground(x + 1, base + 1));
        }
    }
    EXPECT_TRUE(chart.image.IsBackground(501, 30));       // the baseline itself ends at 499
    EXPECT_TRUE(IsColour(chart.image, 500, 30, kBlack));  // where the last tick crosses it
}

TEST(DrawTSIgraphs, ChlorophyllRangeOfNLFStartsAt20)
{
    Chart chart;
    for (int x = 100; x <= 264; ++x) ASSERT_TRUE(IsColour(chart.image, x, 89, kRed)) << x;
    EXPECT_TRUE(IsColour(chart.image, 265, 89, CellColour(14)));
    EXPECT_TRUE(IsColour(chart.image, 99, 89, CellColour(5)));
    EXPECT_FALSE(IsColour(chart.image, 150, 88, kRed));
    EXPECT_FALSE(IsColour(chart.image, 150, 90, kRed));
}

struct RangeCase {
    const char* name;
    const char* ecoRegion;
    int ranges[8];
};

void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

const RangeCase kRangeCases[] = {
    {"NLF", "NLF", {45, 51, 42, 52, 20, 53, 38, 47}},
    {"CHF", "CHF", {46, 59, 49, 61, 47, 61, 43, 54}},
    {"WCP", "WCP", {63, 73, 64, 76, 64, 74, 60, 70}},
    {"NGP", "NGP", {66, 77, 74, 84, 64, 70, 60, 77}},
    {"Empty", "", {66, 77, 74, 84, 64, 70, 60, 77}},
    {"LowerCase", "nlf", {66, 77, 74, 84, 64, 70, 60, 77}},
    {"TrailingBlank", "NLF ", {66, 77, 74, 84, 64, 70, 60, 77}},
};

class RangeLineTest : public testing::TestWithParam<RangeCase> {};

TEST_P(RangeLineTest, RedLinesSpanTheEcoregionsRanges)
{
    const RangeCase& c = GetParam();
    Chart chart(c.ecoRegion);
    for (int r = 0; r < 4; ++r) {
        const int y = 32 * r + 25;
        const int low = 5 * c.ranges[2 * r], high = 5 * c.ranges[2 * r + 1];
        int red = 0;
        for (int x = 0; x < kChartWidth; ++x) red += IsColour(chart.image, x, y, kRed) ? 1 : 0;
        EXPECT_EQ(red, high - low) << "row " << r;
        EXPECT_TRUE(IsColour(chart.image, low, y, kRed)) << "row " << r;
        EXPECT_TRUE(IsColour(chart.image, high - 1, y, kRed)) << "row " << r;
    }
}

INSTANTIATE_TEST_SUITE_P(EcoRegions, RangeLineTest, testing::ValuesIn(kRangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Pixels of the image in the given colour.
int CountColour(const PixelImage& image, Rgb colour)
{
    int n = 0;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) n += IsColour(image, x, y, colour) ? 1 : 0;
    return n;
}

// Row widths of the white pixels around (cx, cy), from 3 above to 3 below.
std::vector<int> DotRows(const PixelImage& image, int cx, int cy)
{
    std::vector<int> rows;
    for (int y = cy - 3; y <= cy + 3; ++y) {
        int n = 0;
        for (int x = cx - 4; x <= cx + 4; ++x) n += image.Contains(x, y) && IsColour(image, x, y, kWhite) ? 1 : 0;
        rows.push_back(n);
    }
    return rows;
}

TEST(DrawTSIgraphs, DotsAreRoundAndCentredOnTheirIndex)
{
    Chart chart;
    const std::vector<int> disc = {0, 3, 5, 5, 5, 3, 0};
    EXPECT_EQ(chart.texts.AvgTSIeditBox, "52");
    const int centres[4][2] = {{260, 20}, {265, 52}, {265, 84}, {250, 116}};
    for (const auto& centre : centres) {
        EXPECT_EQ(DotRows(chart.image, centre[0], centre[1]), disc) << centre[0] << "," << centre[1];
        EXPECT_TRUE(IsColour(chart.image, centre[0], centre[1], kWhite));
        EXPECT_TRUE(IsColour(chart.image, centre[0] - 2, centre[1] - 2, CellColour((centre[0] - 2) / 20 + 1)));
    }
    EXPECT_EQ(CountColour(chart.image, kWhite), 4 * 21);
}

TEST(GraphTSIresults, DotsFollowTheBoxTexts)
{
    TestLake lake;
    lake.texts.AvgTSIeditBox = "0";
    lake.texts.PhosTSIeditBox = "100";
    lake.texts.ChlrATSIeditBox = "101";
    lake.texts.SecchiTSIeditBox = "-6";
    PixelImage image(kChartWidth, kChartHeight);
    RasterCanvas canvas(image);
    GraphTSIresults(canvas, lake.texts, kRowPitch, kBandBottom);
    // Index 0: half the dot lies left of the area.
    EXPECT_EQ(DotRows(image, 0, 20), (std::vector<int>{0, 2, 3, 3, 3, 2, 0}));
    EXPECT_EQ(DotRows(image, 500, 52), (std::vector<int>{0, 3, 5, 5, 5, 3, 0}));
    // Index 101 is centred one pixel beyond the right edge: only its left part shows.
    EXPECT_EQ(DotRows(image, 505, 84), (std::vector<int>{0, 1, 2, 2, 2, 1, 0}));
    EXPECT_TRUE(IsColour(image, 504, 84, kWhite));
    EXPECT_TRUE(IsColour(image, 503, 84, kWhite));
    EXPECT_TRUE(image.IsBackground(502, 84));
    EXPECT_EQ(CountColour(image, kWhite), 13 + 21 + 8);  // the dot at -30 is clipped away
}

TEST(GraphTSIresults, TextThatIsNotAWholeNumberStopsAtItsRow)
{
    TestLake lake;
    lake.texts.AvgTSIeditBox = "52";
    lake.texts.PhosTSIeditBox = "53.2";
    lake.texts.ChlrATSIeditBox = "53";
    lake.texts.SecchiTSIeditBox = "50";
    PixelImage image(kChartWidth, kChartHeight);
    RasterCanvas canvas(image);
    EXPECT_THROW(GraphTSIresults(canvas, lake.texts, kRowPitch, kBandBottom), ConversionError);
    EXPECT_EQ(CountColour(image, kWhite), 21);
}

TEST(DrawTSIgraphs, MissingObservationLeavesTheChartWithoutDots)
{
    Chart chart;
    const ResultTexts before = chart.texts;
    chart.run.ObsTP = 0;
    chart.image.Erase();
    EXPECT_THROW(chart.Draw(), ArithmeticFault);
    EXPECT_EQ(chart.texts, before);
    EXPECT_EQ(CountColour(chart.image, kWhite), 0);
    EXPECT_EQ(CountColour(chart.image, kRed), 5 * (6 + 10 + 33 + 9));
    EXPECT_TRUE(IsColour(chart.image, 0, 30, kBlack));
}

// A lake not sampled for chlorophyll a: its row has no dot, the others have
// theirs, and without the predictions' marks nothing else is drawn.
TEST(DrawTSIgraphs, UnsampledIndexHasNoDot)
{
    Chart chart;
    chart.run.ObsChlrA = 0;
    chart.run.NotSampled.ObsChlrA = true;
    chart.image.Erase();
    chart.Draw();
    EXPECT_EQ(chart.texts.ChlrATSIeditBox, "NA");
    // (53.2 + 50.0) / 2 = 51.6
    EXPECT_EQ(chart.texts.AvgTSIeditBox, "52");
    EXPECT_EQ(CountColour(chart.image, kWhite), 3 * 21);
    EXPECT_EQ(DotRows(chart.image, 265, 84), (std::vector<int>{0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(DotRows(chart.image, 265, 52), (std::vector<int>{0, 3, 5, 5, 5, 3, 0}));
    EXPECT_EQ(CountColour(chart.image, kPredictedMark), 0);
}

TEST(DrawTSIgraphs, NoObservationLeavesEveryRowWithoutADot)
{
    Chart chart;
    chart.run.NotSampled = NotSampledMarks{true, true, true};
    chart.run.ObsTP = chart.run.ObsChlrA = chart.run.ObsSecchi = 0;
    chart.image.Erase();
    chart.Draw();
    for (const std::string* box : {&chart.texts.AvgTSIeditBox, &chart.texts.PhosTSIeditBox,
                                   &chart.texts.ChlrATSIeditBox, &chart.texts.SecchiTSIeditBox})
        EXPECT_EQ(*box, "NA");
    EXPECT_EQ(CountColour(chart.image, kWhite), 0);
}

// The predictions' marks: yellow round dots 4 pixels above each baseline at
// the predicted index; everything else of the chart as without them.
TEST(DrawTSIgraphs, PredictedMarksAreASecondSetOfDots)
{
    TestLake lake;
    ASSERT_EQ(lake.Run().message, "");
    const TrophicState predicted = PredictedTrophicState(lake.run);
    PixelImage plain(kChartWidth, kChartHeight);
    PixelImage marked(kChartWidth, kChartHeight);
    {
        ModelContext context = lake.Context();
        RasterCanvas canvas(plain);
        DrawTSIgraphs(context, lake.sheet.EcoRegion, canvas);
    }
    {
        ModelContext context = lake.Context();
        RasterCanvas canvas(marked);
        DrawTSIgraphs(context, lake.sheet.EcoRegion, canvas, true);
    }
    // The worked example predicts TP 18.35, chlorophyll a 4.625 and Secchi
    // depth 3.144 m: indices 14.42 ln 18.35 + 4.15 = 46.1, 9.81 ln 4.625 +
    // 30.6 = 45.6, 60 - 14.41 ln 3.144 = 43.49 and their average 45.1.
    const double values[] = {*predicted.average, *predicted.phosphorus, *predicted.chlorophyll, *predicted.secchi};
    const int expectedIndex[] = {45, 46, 46, 43};
    int discPixels = 0;
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(std::lround(values[r]), expectedIndex[r]) << r;
        const int cx = 5 * expectedIndex[r], cy = 32 * r + 26;
        std::vector<int> rows;
        for (int y = cy - 3; y <= cy + 3; ++y) {
            int n = 0;
            for (int x = cx - 4; x <= cx + 4; ++x) n += IsColour(marked, x, y, kPredictedMark) ? 1 : 0;
            rows.push_back(n);
        }
        EXPECT_EQ(rows, (std::vector<int>{0, 3, 5, 5, 5, 3, 0})) << r;
        discPixels += 21;
    }
    int differing = 0;
    for (int y = 0; y < kChartHeight; ++y)
        for (int x = 0; x < kChartWidth; ++x)
            if (marked.At(x, y) != plain.At(x, y)) {
                ++differing;
                EXPECT_TRUE(IsColour(marked, x, y, kPredictedMark)) << x << "," << y;
            }
    EXPECT_EQ(differing, discPixels);
    EXPECT_EQ(CountColour(marked, kWhite), 4 * 21);
}

// The chart's steps in order, on a canvas that records them.
TEST(DrawTSIgraphs, DrawsInItsOrder)
{
    Chart chart;
    RecordingCanvas canvas;
    ModelContext context = chart.Context();
    DrawTSIgraphs(context, chart.sheet.EcoRegion, canvas);
    const std::vector<DrawCall>& calls = canvas.Calls();
    ASSERT_EQ(calls.size(), 100u + 4u + 44u + 4u + 4u);
    for (std::size_t k = 0; k < 100; ++k) {
        EXPECT_EQ(calls[k].kind, DrawCall::Kind::FillRect);
        EXPECT_EQ(calls[k].brush, CellColour(int(k % 25) + 1));
        EXPECT_EQ(calls[k].y1, 32 * int(k / 25) + 15);
    }
    for (std::size_t k = 100; k < 148; ++k) EXPECT_EQ(calls[k].pen, kBlack);
    for (std::size_t k = 148; k < 152; ++k) EXPECT_EQ(calls[k].pen, kRed);
    for (std::size_t k = 152; k < 156; ++k) {
        EXPECT_EQ(calls[k].pen, kWhite);
        EXPECT_EQ(calls[k].penWidth, 5);
    }
    const DrawCall& chlorophyllRange = calls[150];
    EXPECT_EQ(std::vector<int>({chlorophyllRange.x1, chlorophyllRange.y1, chlorophyllRange.x2, chlorophyllRange.y2}),
              std::vector<int>({100, 89, 265, 89}));
    const DrawCall& averageDot = calls[152];
    EXPECT_EQ(std::vector<int>({averageDot.x1, averageDot.y1, averageDot.x2, averageDot.y2}),
              std::vector<int>({260, 20, 260, 19}));
}

}  // namespace
}  // namespace vorande
