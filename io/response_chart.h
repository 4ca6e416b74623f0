// The load-response picture: the quantity of a load target's goal against the
// lake's phosphorus load, with the prediction as a line, the band to its bound
// shaded, the goal as a horizontal line and today's and the allowable load as
// marked vertical lines. One drawing on a Canvas for the window, the saved
// picture and the printed page; its geometry is decided here, in device
// pixels of the frame it is given, and the point sizes of its texts are
// converted with the frame's pixels per point.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "io/canvas.h"
#include "io/load_axis.h"
#include "model/calibrated_target.h"
#include "model/load_response.h"
#include "model/number_text.h"

namespace vorande {

inline constexpr const char* kResponseFontName = "Arial";
inline constexpr const char* kResponseLoadAxisTitle = "Phosphorus load (kg/yr)";

// The colours of the picture, so a reader of a drawing can tell its parts.
inline constexpr Rgb kResponseLineColour{0, 70, 160};
inline constexpr Rgb kResponseBandColour{190, 212, 240};
inline constexpr Rgb kResponseGoalColour{200, 0, 0};
inline constexpr Rgb kResponseTodayColour{90, 90, 90};
inline constexpr Rgb kResponseAllowableColour{0, 128, 0};
inline constexpr Rgb kResponseGridColour{225, 225, 225};
inline constexpr Rgb kResponseCalibratedColour{200, 100, 0};

// Where the picture goes, in device pixels, and how large a point is there.
struct ResponseChartFrame {
    int left = 0, top = 0, width = 0, height = 0;
    double pixelsPerPoint = 96.0 / 72.0;
};

// What the picture shows.
struct ResponseChartContent {
    LoadResponse response;
    TargetKind kind = TargetKind::TP;
    std::optional<double> goal;  // the goal's value, in the quantity's unit; none draws no goal line
    double confidence = 50;      // %, of the band
    std::string quantityTitle;   // the goal's quantity with its unit, above the value axis
    Separators separators;       // of the numbers shown
    // The goal's quantity calibrated to the lake at each point of the curve
    // (and of the scenarios), drawn as a line of its own; empty where the
    // quantity was not observed. The calibrated allowable load is marked
    // where it was solved.
    std::vector<double> calibrated = {};
    std::vector<double> calibratedScenarios = {};
    std::optional<double> calibratedAllowable = {};  // kg/yr
    // The saved picture's title (the lake and the goal's quantity), kept in
    // the file's own title, not drawn.
    std::string title = {};
};

// The plot's scales: an axis value at a pixel and back.
struct ResponseChartLayout {
    // The plot area: left ≤ x ≤ right, top ≤ y ≤ bottom; load 0 at left,
    // the value axis's lowest value at bottom.
    int left = 0, top = 0, right = 0, bottom = 0;
    double loadMax = 1, loadStep = 1;                  // kg/yr, the load axis from 0
    double valueMin = 0, valueMax = 1, valueStep = 1;  // the goal quantity's axis
    bool drawable = false;                             // there is a response and room for a plot

    // The pixel of a load or a value, and the value at a pixel.
    int XOfLoad(double load) const;
    int YOfValue(double value) const;
    double LoadAtX(double x) const;
    double ValueAtY(double y) const;
    // Where a load or a value lies, in the continuous coordinates of the
    // canvas's vector calls: load 0 at the centre of the left pixel column,
    // the lowest value at the centre of the bottom pixel row, straight
    // between them and the axes' other ends.
    double PlotX(double load) const;
    double PlotY(double value) const;
};

ResponseChartLayout LayOutResponseChart(const ResponseChartFrame& frame, const ResponseChartContent& content);

// The texts beside the band and the marked lines.
std::string ResponseBandCaption(TargetKind kind, double confidence);
std::string ResponseTodayCaption(double phosLoad, const Separators& separators);
std::string ResponseAllowableCaption(double phosLoad, const Separators& separators);
std::string ResponseCalibratedAllowableCaption(double phosLoad, const Separators& separators);
inline constexpr const char* kResponseCalibratedLegend = "Calibrated to the lake";
// The saved picture's title, kept in the file's own title (the SVG's
// <title>, the PNG's Title): "Birch Lake: Total phosphorus (ug/L)", the
// quantity alone for a lake without a name.
std::string ResponsePictureTitle(const std::string& lakeName, const std::string& quantityTitle);

// The goal line's caption, the value with its unit: "Goal 15 ug/L", "Goal
// 2 m", "Goal 10 %" (of the time); an index has none ("Goal 50").
std::string ResponseGoalCaption(TargetKind kind, double goal, const Separators& separators);

// A marked load's caption in the row above the plot.
struct ResponseMarkerCaption {
    std::string text;
    Rgb colour;
    int x = 0, width = 0;  // its left edge and its estimated width, in device pixels
};
// The captions of today's, the allowable and the calibrated allowable load,
// left to right: each centred on its line where there is room, two that
// would overlap moved apart, all kept between the plot's left edge (left of
// it the value axis's top number reaches into the row) and the frame's
// right edge, less a margin. None where the layout has no plot.
std::vector<ResponseMarkerCaption> PlaceResponseMarkerCaptions(const ResponseChartFrame& frame,
                                                               const ResponseChartContent& content,
                                                               const ResponseChartLayout& layout);

// A message in the frame's face at `points`, broken between words to its
// width, from its top left corner: what a picture shows without a drawing.
void DrawFrameMessage(Canvas& canvas, const ResponseChartFrame& frame, const std::string& message, int points);

// Draws the whole picture inside the frame, on a white ground. Without a
// response (or without room) it shows the response's message alone.
void DrawResponseChart(Canvas& canvas, const ResponseChartFrame& frame, const ResponseChartContent& content);

// The goal's quantity with its unit, in the order of TargetKind: the title
// of the value axis, and the Load Target dialog's list of goals.
const std::vector<std::string>& ResponseQuantityTitles();

// A goal is drawn while its value is above 0 (for the bloom goal, at most
// 100 % of the time as well); the picture leaves off one beyond its scale.
bool ResponseGoalIsDrawn(TargetKind kind, double value);

// The picture as it is saved, the window's own: 520 × 270 of the screen's
// pixels at 96 to the inch, drawn in the canvas's vector calls.
inline constexpr int kResponsePictureWidth = 520;
inline constexpr int kResponsePictureHeight = 270;
inline constexpr double kResponsePicturePixelsPerPoint = 96.0 / 72.0;
inline constexpr ResponseChartFrame kResponsePictureFrame{0, 0, kResponsePictureWidth, kResponsePictureHeight,
                                                          kResponsePicturePixelsPerPoint};

// The saved picture as an SVG document: what Save Picture... writes for a
// name ending in ".svg", and vorande-run --response-pictures for each lake.
std::string ResponsePictureSvg(const ResponseChartContent& content);

// Adds to chart (its response already formed) the prediction calibrated to
// the lake along the curve and at the scenarios, and with goalGiven the
// calibrated allowable load, where the goal's quantity was observed. The
// calibrated target is solved for it unless solved gives it already.
void AddCalibratedPrediction(const ModelRun& run, const LoadTarget& target, bool goalGiven, ResponseChartContent& chart,
                             const CalibratedTargetResult* solved = nullptr);

}  // namespace vorande
