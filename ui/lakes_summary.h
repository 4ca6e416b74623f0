// The summary picture of a screened table: every lake's average trophic
// state index on Carlson's scale, one row per ecoregion over the scale's four
// trophic states, with the ecoregion's typical range of the average shaded
// as the TSI chart draws it; with a goal, beneath it, how many lakes need
// which reduction of their load. One drawing on a Canvas in its vector calls
// for the window, the saved PNG and SVG and the printed summary; its geometry
// is decided here, in device pixels of the frame it is given.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "io/canvas.h"
#include "model/number_text.h"
#include "ui/lakes_table.h"

namespace vorande {

inline constexpr const char* kLakesSummaryFontName = "Arial";
inline constexpr int kLakesSummaryWidth = 720;   // the window's and the saved picture's, in pixels
inline constexpr int kLakesSummaryHeight = 440;  // with a goal; without, the index part alone
inline constexpr int kLakesSummaryIndexHeight = 260;
inline constexpr double kLakesSummaryPixelsPerPoint = 96.0 / 72.0;

inline constexpr Rgb kSummaryRangeColour{214, 96, 96};
inline constexpr Rgb kSummaryLakeColour{0, 50, 120};
inline constexpr Rgb kSummaryBarColour{0, 110, 170};
inline constexpr Rgb kSummaryAxisColour{80, 80, 80};

// The lakes of one ecoregion: the average index of each lake that has one
// (as screened, unrounded) and how many have none.
struct LakesSummaryGroup {
    std::string ecoRegion;
    std::vector<double> indices;
    std::size_t withoutIndex = 0;
};

// The reductions in classes: at most 0 % (the lake meets the goal today),
// then above 0 to 10 %, above 10 to 20 %, ... above 90 % (to 100 %).
inline constexpr std::size_t kReductionBins = 11;
std::size_t ReductionBin(double reductionPct);
std::string ReductionBinCaption(std::size_t bin);

struct LakesSummaryContent {
    std::string title;  // the table's file name, the saved picture's own title
    std::vector<LakesSummaryGroup> groups;
    bool withGoal = false;
    std::string goalText;
    std::array<std::size_t, kReductionBins> reductionCounts{};
    std::size_t withoutReduction = 0;  // lakes whose goal was not solved
    Separators separators;
};

// What the picture shows of the table: every row, whatever the grid's
// filter, grouped in the order of LakesEcoRegions.
LakesSummaryContent MakeLakesSummary(const LakesTable& table, const std::string& title,
                                     const Separators& separators = {});

// Where the picture goes, in device pixels, and how large a point is there.
struct LakesSummaryFrame {
    int left = 0, top = 0, width = kLakesSummaryWidth, height = kLakesSummaryHeight;
    double pixelsPerPoint = kLakesSummaryPixelsPerPoint;
};
// The height the picture wants at its width: the index part, and the
// reductions' part below it with a goal.
int LakesSummaryHeight(const LakesSummaryContent& content);

// The picture's scales, in device pixels of the frame.
struct LakesSummaryLayout {
    double scaleLeft = 0, scaleRight = 0;  // index 0 and index 100
    double rowsTop = 0, rowHeight = 0;     // the first ecoregion's row, and each row's height
    double barsLeft = 0, barsRight = 0, barsTop = 0, barsBottom = 0;  // the reductions' plot, with a goal
    double IndexX(double index) const { return scaleLeft + (scaleRight - scaleLeft) * index / 100; }
};
LakesSummaryLayout LayOutLakesSummary(const LakesSummaryFrame& frame, const LakesSummaryContent& content);

void DrawLakesSummary(Canvas& canvas, const LakesSummaryFrame& frame, const LakesSummaryContent& content);

// The picture as an SVG document at its own pixels.
std::string LakesSummarySvg(const LakesSummaryContent& content);

}  // namespace vorande
