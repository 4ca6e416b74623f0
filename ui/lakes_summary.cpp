/*
 * Counts the table's lakes by ecoregion and by the load reduction they need, and draws both as one
 * picture on a Canvas. MakeLakesSummary gathers the numbers, LayOutLakesSummary turns them and a
 * frame into positions, and DrawLakesSummary paints from back to front at those positions.
 * LakesSummarySvg runs the same drawing into an SVG document. The lower part with the bars exists
 * only with a goal; content.withGoal decides this for the counts, the layout and the drawing
 * alike. Sizes are set in points and scaled by the frame's pixelsPerPoint.
 */
#include "ui/lakes_summary.h"

#include <algorithm>
#include <cmath>

#include "input/ecoregion_defaults.h"
#include "io/svg_canvas.h"
#include "io/text_width.h"

namespace vorande {
namespace {

constexpr double kLineHeight = 1.15;  // the face's line height, in ems
constexpr double kPad = 8;            // points
constexpr int kTitlePoints = 10;
constexpr int kLabelPoints = 8;
constexpr int kTickPoints = 7;
constexpr double kTickLength = 4;  // points
constexpr double kMarkerPoints = 4;
constexpr int kLanes = 5;  // the heights a row's lakes are spread over, so that close ones stay apart
constexpr const char* kIndexTitle = "Average trophic state index (Carlson 1977) by ecoregion";
constexpr const char* kIndexAxisTitle = "Average trophic state index";
constexpr const char* kNoIndex = "No lake of the table has an average index.";

// The scale's trophic states and where each begins and ends.
struct TrophicBand {
    TrophicClass trophic;
    double low, high;
};
// Each band begins where the one before it ends, so the four cover the drawn scale from 0 to 100
// without a gap.
constexpr TrophicBand kBands[] = {{TrophicClass::Oligotrophic, 0, 40},
                                  {TrophicClass::Mesotrophic, 40, 50},
                                  {TrophicClass::Eutrophic, 50, 70},
                                  {TrophicClass::Hypereutrophic, 70, 100}};

// Turns points into the frame's pixels; ppp is the frame's pixelsPerPoint. At 2 pixels per point a
// line of 10-point text is 10 * 1.15 * 2 = 23 pixels high.
struct Metrics {
    double ppp;
    double Px(double points) const { return points * ppp; }
    double Width(const std::string& text, int points) const { return Px(TextWidthPoints(text, points)); }
    double Height(int points) const { return Px(points * kLineHeight); }
};

std::vector<CanvasPoint> Box(double left, double top, double right, double bottom)
{
    return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

// The number counts every lake of the ecoregion, also those that have no marker in its row: 10
// indices and 2 lakes without one give "NLF (12)".
std::string GroupLabel(const LakesSummaryGroup& group)
{
    const std::size_t lakes = group.indices.size() + group.withoutIndex;
    return (group.ecoRegion.empty() ? std::string("(none)") : group.ecoRegion) + " (" + std::to_string(lakes) + ")";
}

// The height of the upper part. It keeps its share of the frame at any size, so the picture can be
// scaled to a printed page; without a goal it takes the whole frame.
double IndexPartHeight(const LakesSummaryFrame& frame, const LakesSummaryContent& content)
{
    if (!content.withGoal) return frame.height;
    return frame.height * static_cast<double>(kLakesSummaryIndexHeight) / kLakesSummaryHeight;
}

void Text(Canvas& canvas, int points, Rgb colour, double x, double y, const std::string& text)
{
    canvas.SetFontName(kLakesSummaryFontName);
    canvas.SetFontSize(points);
    canvas.SetFontColor(colour);
    canvas.SmoothText(x, y, text);
}

}  // namespace

std::size_t ReductionBin(double reductionPct)
{
    // Written as a negated comparison so that NaN lands here too, together with zero and the
    // negative reductions.
    if (!(reductionPct > 0)) return 0;
    // Rounding up puts a full ten into the lower bin: 10 gives bin 1, 10.1 gives bin 2. The clamp
    // keeps larger values in the last bin, so the result is always an index into the counts.
    const double tens = std::ceil(reductionPct / 10);
    return static_cast<std::size_t>(std::clamp(tens, 1.0, static_cast<double>(kReductionBins - 1)));
}

std::string ReductionBinCaption(std::size_t bin)
{
    // Bin 0 has to leave here, as bin - 1 would wrap around below. Bin 1 reads 0 to 10 and bin 2
    // reads 10 to 20, matching ReductionBin.
    if (bin == 0) return "\u2264 0 %";
    return std::to_string(10 * (bin - 1)) + "\u2013" + std::to_string(10 * bin);
}

LakesSummaryContent MakeLakesSummary(const LakesTable& table, const std::string& title, const Separators& separators)
{
    LakesSummaryContent content;
    content.title = title;
    content.separators = separators;
    content.withGoal = table.goal.Any();
    content.goalText = LakesGoalText(table.goal);
    // The groups are made before the counting and take their order from LakesEcoRegions, which
    // fixes the order of the rows in the picture.
    for (const std::string& region : LakesEcoRegions(table.rows)) content.groups.push_back({region, {}, 0});
    for (const LakeRow& row : table.rows) {
        // The result is used without a check against end(), which relies on LakesEcoRegions naming
        // the ecoregion of every row, the empty one included.
        const auto group = std::find_if(content.groups.begin(), content.groups.end(),
                                        [&](const LakesSummaryGroup& g) { return g.ecoRegion == row.ecoRegion; });
        const double index = row.Number(LakeNumber::AvgTsi);
        // A lake without a finite index is counted apart, so it stays in the label's total but
        // gets no marker.
        if (std::isfinite(index)) {
            group->indices.push_back(index);
        } else {
            ++group->withoutIndex;
        }
        // Without a goal the reduction counts all stay as they were initialised, and nothing reads
        // them.
        if (!content.withGoal) continue;
        const double reduction = row.Number(LakeNumber::LoadReduction);
        if (std::isfinite(reduction)) {
            ++content.reductionCounts[ReductionBin(reduction)];
        } else {
            ++content.withoutReduction;
        }
    }
    return content;
}

int LakesSummaryHeight(const LakesSummaryContent& content)
{
    return content.withGoal ? kLakesSummaryHeight : kLakesSummaryIndexHeight;
}

LakesSummaryLayout LayOutLakesSummary(const LakesSummaryFrame& frame, const LakesSummaryContent& content)
{
    const Metrics m{frame.pixelsPerPoint};
    LakesSummaryLayout layout;
    // The label column is at least 40 points wide and grows with the longest label, which moves
    // the start of the scale to the right.
    double labelWidth = m.Px(40);
    for (const LakesSummaryGroup& group : content.groups)
        labelWidth = std::max(labelWidth, m.Width(GroupLabel(group), kLabelPoints));
    layout.scaleLeft = frame.left + m.Px(kPad) + labelWidth + m.Px(kPad);
    // Half the width of "100" is kept free, because that number is centred on the scale's right
    // end.
    layout.scaleRight = frame.left + frame.width - m.Px(kPad) - m.Width("100", kTickPoints) / 2;
    // From the top down: the pad, the title, and the names of the trophic states, with 2 points
    // after each text. At 1 pixel per point this is 8 + 11.5 + 2 + 9.2 + 2 = 32.7 pixels.
    // DrawLakesSummary steps back from rowsTop to place the names, so both must change together.
    layout.rowsTop = frame.top + m.Px(kPad) + m.Height(kTitlePoints) + m.Px(2) + m.Height(kLabelPoints) + m.Px(2);
    // Keeps room below the rows for the ticks, their numbers, the axis title and the pad.
    const double rowsBottom = frame.top + IndexPartHeight(frame, content) - m.Px(kPad) - m.Height(kLabelPoints) -
                              m.Px(2) - m.Height(kTickPoints) - m.Px(kTickLength);
    // At least one row, so that a table without lakes neither divides by zero nor loses its bands.
    const std::size_t rows = std::max<std::size_t>(content.groups.size(), 1);
    // In a frame too low for its texts the height stops at 0 instead of turning negative.
    layout.rowHeight = std::max(0.0, (rowsBottom - layout.rowsTop) / static_cast<double>(rows));
    if (content.withGoal) {
        const double top = frame.top + IndexPartHeight(frame, content);
        layout.barsLeft = layout.scaleLeft;
        layout.barsRight = layout.scaleRight;
        // The last term leaves room for the count that stands above the tallest bar.
        layout.barsTop = top + m.Px(kPad) + m.Height(kTitlePoints) + m.Px(2) + m.Height(kTickPoints);
        layout.barsBottom =
            frame.top + frame.height - m.Px(kPad) - m.Height(kLabelPoints) - m.Px(2) - m.Height(kTickPoints) - m.Px(2);
    }
    return layout;
}

void DrawLakesSummary(Canvas& canvas, const LakesSummaryFrame& frame, const LakesSummaryContent& content)
{
    const Metrics m{frame.pixelsPerPoint};
    const LakesSummaryLayout layout = LayOutLakesSummary(frame, content);
    canvas.SetBrushColor(kWhite);
    canvas.Polygon(Box(frame.left, frame.top, frame.left + frame.width, frame.top + frame.height));

    const double titleY = frame.top + m.Px(kPad);
    Text(canvas, kTitlePoints, kBlack, frame.left + m.Px(kPad), titleY, kIndexTitle);

    const std::size_t rows = std::max<std::size_t>(content.groups.size(), 1);
    const double rowsBottom = layout.rowsTop + layout.rowHeight * static_cast<double>(rows);
    // The four trophic states behind the rows, named above them.
    const double namesY = layout.rowsTop - m.Px(2) - m.Height(kLabelPoints);
    for (const TrophicBand& band : kBands) {
        canvas.SetBrushColor(TrophicClassColour(band.trophic));
        canvas.Polygon(Box(layout.IndexX(band.low), layout.rowsTop, layout.IndexX(band.high), rowsBottom));
        const std::string name = TrophicClassName(band.trophic);
        const double middle = (layout.IndexX(band.low) + layout.IndexX(band.high)) / 2;
        Text(canvas, kLabelPoints, kBlack, middle - m.Width(name, kLabelPoints) / 2, namesY, name);
    }

    // Each ecoregion's row: its typical range of the average, shaded as the
    // TSI chart's range line, in the middle of the row, and its lakes.
    const double marker = std::min(m.Px(kMarkerPoints), layout.rowHeight / 8);
    for (std::size_t k = 0; k < content.groups.size(); ++k) {
        const LakesSummaryGroup& group = content.groups[k];
        const double top = layout.rowsTop + layout.rowHeight * static_cast<double>(k);
        const EcoRegRange& range = EcoRegRanges(group.ecoRegion);
        canvas.SetBrushColor(kSummaryRangeColour);
        canvas.Polygon(Box(layout.IndexX(range[0]), top + 0.35 * layout.rowHeight, layout.IndexX(range[1]),
                           top + 0.65 * layout.rowHeight));
        Text(canvas, kLabelPoints, kBlack, frame.left + m.Px(kPad),
             top + (layout.rowHeight - m.Height(kLabelPoints)) / 2, GroupLabel(group));
        canvas.SetBrushColor(kSummaryLakeColour);
        for (std::size_t i = 0; i < group.indices.size(); ++i) {
            // An index outside the scale is drawn at its nearer end: 104 sits at 100.
            const double x = layout.IndexX(std::clamp(group.indices[i], 0.0, 100.0));
            // The lane follows from the lake's place in the group, not from its index: places 0 to
            // 4 lie at 0.2, 0.35, 0.5, 0.65 and 0.8 of the row, and place 5 starts again at 0.2.
            const double y =
                top + layout.rowHeight * (0.5 + 0.6 * (static_cast<double>(i % kLanes) / (kLanes - 1) - 0.5));
            canvas.Polygon({{x, y - marker}, {x + marker, y}, {x, y + marker}, {x - marker, y}});
        }
        if (k > 0) {
            canvas.SetPenColor(kWhite);
            canvas.SetPenWidth(1);
            canvas.Polyline({{layout.scaleLeft, top}, {layout.scaleRight, top}});
        }
    }
    if (content.groups.empty() || std::all_of(content.groups.begin(), content.groups.end(),
                                              [](const LakesSummaryGroup& g) { return g.indices.empty(); }))
        Text(canvas, kLabelPoints, kBlack, layout.scaleLeft + m.Px(kPad),
             layout.rowsTop + (rowsBottom - layout.rowsTop - m.Height(kLabelPoints)) / 2, kNoIndex);

    // The scale, every 10.
    canvas.SetPenColor(kSummaryAxisColour);
    canvas.SetPenWidth(1);
    canvas.Polyline({{layout.scaleLeft, rowsBottom}, {layout.scaleRight, rowsBottom}});
    for (int index = 0; index <= 100; index += 10) {
        const double x = layout.IndexX(index);
        canvas.Polyline({{x, rowsBottom}, {x, rowsBottom + m.Px(kTickLength)}});
        const std::string number = std::to_string(index);
        Text(canvas, kTickPoints, kBlack, x - m.Width(number, kTickPoints) / 2, rowsBottom + m.Px(kTickLength), number);
    }
    Text(canvas, kLabelPoints, kBlack,
         (layout.scaleLeft + layout.scaleRight - m.Width(kIndexAxisTitle, kLabelPoints)) / 2,
         rowsBottom + m.Px(kTickLength) + m.Height(kTickPoints) + m.Px(2), kIndexAxisTitle);

    // The layout sets the bars' positions only with a goal, so nothing below may run without one.
    if (!content.withGoal) return;

    // The lakes by the reduction of their load that the goal needs.
    const double partTop = layout.barsTop - m.Height(kTickPoints) - m.Px(2) - m.Height(kTitlePoints);
    Text(canvas, kTitlePoints, kBlack, frame.left + m.Px(kPad), partTop,
         "Lakes by the load reduction needed. " + content.goalText);
    // The fullest bin takes the whole height and the others their share of it: with 12 lakes
    // there, a bin of 3 gets a quarter.
    const std::size_t most = *std::max_element(content.reductionCounts.begin(), content.reductionCounts.end());
    const double binWidth = (layout.barsRight - layout.barsLeft) / kReductionBins;
    for (std::size_t bin = 0; bin < kReductionBins; ++bin) {
        const double left = layout.barsLeft + binWidth * static_cast<double>(bin);
        const std::size_t count = content.reductionCounts[bin];
        // When no lake has a reduction, most is 0 and the division has to be avoided.
        const double height =
            most == 0 ? 0
                      : (layout.barsBottom - layout.barsTop) * static_cast<double>(count) / static_cast<double>(most);
        // An empty bin gets neither bar nor number, but still its caption, so the axis stays
        // complete.
        if (count > 0) {
            canvas.SetBrushColor(kSummaryBarColour);
            canvas.Polygon(
                Box(left + 0.15 * binWidth, layout.barsBottom - height, left + 0.85 * binWidth, layout.barsBottom));
            const std::string number = std::to_string(count);
            Text(canvas, kTickPoints, kBlack, left + (binWidth - m.Width(number, kTickPoints)) / 2,
                 layout.barsBottom - height - m.Height(kTickPoints), number);
        }
        const std::string caption = ReductionBinCaption(bin);
        Text(canvas, kTickPoints, kBlack, left + (binWidth - m.Width(caption, kTickPoints)) / 2,
             layout.barsBottom + m.Px(2), caption);
    }
    canvas.SetPenColor(kSummaryAxisColour);
    canvas.Polyline({{layout.barsLeft, layout.barsBottom}, {layout.barsRight, layout.barsBottom}});
    std::string note = "Load reduction (%)";
    // These lakes are in no bar, so the note accounts for the difference between the bars' sum and
    // the table.
    if (content.withoutReduction > 0)
        note += "; " + std::to_string(content.withoutReduction) +
                (content.withoutReduction == 1 ? " lake has" : " lakes have") + " no allowable load for the goal";
    Text(canvas, kLabelPoints, kBlack, (layout.barsLeft + layout.barsRight - m.Width(note, kLabelPoints)) / 2,
         layout.barsBottom + m.Px(2) + m.Height(kTickPoints) + m.Px(2), note);
}

std::string LakesSummarySvg(const LakesSummaryContent& content)
{
    const int height = LakesSummaryHeight(content);
    SvgCanvas svg(kLakesSummaryWidth, height, kLakesSummaryPixelsPerPoint);
    svg.SetTitle(content.title);
    // The frame fills the canvas exactly, with the same size and pixelsPerPoint as the SvgCanvas
    // was made with.
    DrawLakesSummary(svg, {0, 0, kLakesSummaryWidth, height, kLakesSummaryPixelsPerPoint}, content);
    return svg.Document();
}

}  // namespace vorande
