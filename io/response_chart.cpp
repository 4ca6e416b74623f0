#include "io/response_chart.h"

#include <algorithm>
#include <cmath>

#include "input/input_sheet.h"
#include "io/svg_canvas.h"
#include "io/text_width.h"
#include "model/calibrated_target.h"
#include "model/checked_math.h"
#include "model/not_sampled.h"

namespace vorande {

namespace {

constexpr int kTickPoints = 8;
constexpr int kLabelPoints = 9;
constexpr double kPad = 4;            // pt, around the picture and between its parts
constexpr double kTick = 3;           // pt, length of a tick mark
constexpr double kLineHeight = 1.15;  // the face's line height, in ems
// The goal is drawn up to this many times the highest value of the picture.
constexpr double kFarthestGoal = 10;

// A goal's value with no more decimals than it needs, up to two.
std::string ShortNumber(double value, const Separators& separators)
{
    const struct {
        const char* picture;
        double scale;
    } pictures[] = {{"#,##0", 1}, {"#,##0.0", 10}};
    for (const auto& [picture, scale] : pictures) {
        const double scaled = value * scale;
        if (std::fabs(scaled - std::round(scaled)) < 1e-9 * std::max(1.0, std::fabs(scaled)))
            return FormatNumber(value, picture, separators);
    }
    return FormatNumber(value, "#,##0.00", separators);
}

// The curve as the picture uses it: loads and the goal's quantity.
struct Series {
    std::vector<double> load, predicted, bound;
    std::vector<double> calibrated;  // empty, or one per load
    bool hasBand = true;
};

Series SeriesOf(const ResponseChartContent& content)
{
    Series series;
    for (const ResponsePoint& point : content.response.curve) {
        const GoalQuantity quantity = GoalQuantityAt(content.kind, point);
        series.load.push_back(point.phosLoad);
        series.predicted.push_back(quantity.predicted);
        series.bound.push_back(quantity.bound);
        series.hasBand = quantity.hasBand;
    }
    if (content.calibrated.size() == series.load.size()) series.calibrated = content.calibrated;
    return series;
}

// The sizes of the picture's parts in device pixels.
struct Metrics {
    double ppp;
    int Px(double points) const { return static_cast<int>(std::lround(points * ppp)); }
    int Width(const std::string& text, int points) const { return Px(TextWidthPoints(text, points)); }
    int Height(int points) const { return Px(points * kLineHeight); }
};

bool Drawable(const ResponseChartContent& content)
{
    return content.response.message.empty() && content.response.curve.size() >= 2;
}

}  // namespace

int ResponseChartLayout::XOfLoad(double load) const
{
    return left + static_cast<int>(std::lround(load / loadMax * (right - left)));
}

int ResponseChartLayout::YOfValue(double value) const
{
    return bottom - static_cast<int>(std::lround((value - valueMin) / (valueMax - valueMin) * (bottom - top)));
}

double ResponseChartLayout::LoadAtX(double x) const { return (x - left) / (right - left) * loadMax; }

double ResponseChartLayout::ValueAtY(double y) const
{
    return valueMin + (bottom - y) / (bottom - top) * (valueMax - valueMin);
}

double ResponseChartLayout::PlotX(double load) const { return left + 0.5 + load / loadMax * (right - left); }

double ResponseChartLayout::PlotY(double value) const
{
    return bottom + 0.5 - (value - valueMin) / (valueMax - valueMin) * (bottom - top);
}

ResponseChartLayout LayOutResponseChart(const ResponseChartFrame& frame, const ResponseChartContent& content)
{
    ResponseChartLayout layout;
    const Metrics m{frame.pixelsPerPoint};
    // Two rows above the plot (the value axis's title and the legend, then the
    // captions of the marked loads); below it the ticks, their numbers and the
    // load axis's title.
    layout.top = frame.top + m.Px(kPad) + 2 * (m.Height(kLabelPoints) + m.Px(kPad / 2));
    layout.bottom = frame.top + frame.height - 1 - m.Px(kPad) - m.Height(kLabelPoints) - m.Px(kPad / 2) -
                    m.Height(kTickPoints) - m.Px(kTick + kPad / 2);
    if (!Drawable(content)) return layout;
    const Series series = SeriesOf(content);

    // The value axis: from 0 for a concentration, a depth or a percentage
    // (from below 0 should a value be), from just below the lowest value for
    // the index, whose 0 means nothing in a lake; up to the highest of the
    // line, the band and the goal, in about one step per 36 pt.
    double lowest = series.predicted.front(), highest = lowest;
    for (std::size_t i = 0; i < series.load.size(); ++i) {
        lowest = std::min({lowest, series.predicted[i], series.bound[i]});
        highest = std::max({highest, series.predicted[i], series.bound[i]});
    }
    for (const double value : series.calibrated) {
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    // A goal far beyond anything the lake reaches would flatten the curve: it
    // is left off the picture (the dialog's message says why it cannot be met).
    if (content.goal && *content.goal <= kFarthestGoal * std::max(highest, 0.0)) {
        lowest = std::min(lowest, *content.goal);
        highest = std::max(highest, *content.goal);
    }
    const double base = content.kind == TargetKind::TSI ? lowest : std::min(lowest, 0.0);
    const double heightPoints = (layout.bottom - layout.top) / frame.pixelsPerPoint;
    const int valueTicks = std::clamp(static_cast<int>(heightPoints / 36), 2, 8);
    layout.valueStep = NiceStep((highest - base) / valueTicks);
    layout.valueMin = std::floor(base / layout.valueStep) * layout.valueStep;
    layout.valueMax = std::ceil(highest / layout.valueStep) * layout.valueStep;
    if (!(layout.valueMax > layout.valueMin)) layout.valueMax = layout.valueMin + layout.valueStep;

    // The numbers of the value axis decide the left margin.
    int widest = 0;
    const std::string valuePicture = StepPicture(layout.valueStep);
    const long long firstValue = std::llround(layout.valueMin / layout.valueStep);
    const long long lastValue = std::llround(layout.valueMax / layout.valueStep);
    for (long long k = firstValue; k <= lastValue; ++k)
        widest = std::max(widest,
                          m.Width(FormatNumber(k * layout.valueStep, valuePicture, content.separators), kTickPoints));
    layout.left = frame.left + m.Px(kPad) + widest + m.Px(kTick + kPad / 2);

    // The load axis from 0 past the last load, a step about every 45 pt, and
    // wider where the numbers need it (each keeps 12 pt of space to the next);
    // the last number is centred on its tick, so half of it lies to the right.
    const double loadEnd = series.load.back();
    const double roughRight = frame.left + frame.width - 1 - m.Px(3 * kPad);
    const double widthPoints = (roughRight - layout.left) / frame.pixelsPerPoint;
    const LoadAxisSteps axis = ChooseLoadAxis(loadEnd, {widthPoints, 45, 12, kTickPoints, 12}, content.separators);
    layout.loadStep = axis.step;
    layout.loadMax = axis.max;
    const std::string& lastLoad = axis.lastNumber;
    layout.right =
        frame.left + frame.width - 1 - std::max(m.Px(3 * kPad), m.Width(lastLoad, kTickPoints) / 2 + m.Px(kPad));
    layout.drawable = layout.right - layout.left >= 20 && layout.bottom - layout.top >= 20;
    return layout;
}

std::string ResponseBandCaption(TargetKind kind, double confidence)
{
    if (kind == TargetKind::Bloom20 || confidence == 50) return "";
    const std::string level = FormatNumber(confidence, confidence == std::round(confidence) ? "0" : "0.0");
    return (kind == TargetKind::Secchi ? "Lower bound at " : "Upper bound at ") + level + " %";
}

std::string ResponseTodayCaption(double phosLoad, const Separators& separators)
{
    return "Today " + FormatNumber(phosLoad, "#,##0.0", separators) + " kg/yr";
}

std::string ResponseAllowableCaption(double phosLoad, const Separators& separators)
{
    return "Allowable " + FormatNumber(phosLoad, "#,##0.0", separators) + " kg/yr";
}

std::string ResponseCalibratedAllowableCaption(double phosLoad, const Separators& separators)
{
    return "Calibrated " + FormatNumber(phosLoad, "#,##0.0", separators) + " kg/yr";
}

std::string ResponsePictureTitle(const std::string& lakeName, const std::string& quantityTitle)
{
    const std::string lake = CutToFieldLength(lakeName);
    return IsBlankText(lake) ? quantityTitle : lake + ": " + quantityTitle;
}

std::string ResponseGoalCaption(TargetKind kind, double goal, const Separators& separators)
{
    std::string caption = "Goal " + ShortNumber(goal, separators);
    switch (kind) {
        case TargetKind::TP:
        case TargetKind::ChlrA:
            return caption + " ug/L";
        case TargetKind::Secchi:
            return caption + " m";
        case TargetKind::Bloom20:
            return caption + " %";
        case TargetKind::TSI:
            break;
    }
    return caption;  // an index has no unit
}

namespace {

class ChartPainter {
public:
    ChartPainter(Canvas& canvas, const ResponseChartFrame& frame, const ResponseChartContent& content,
                 const ResponseChartLayout& layout)
        : canvas_(canvas),
          frame_(frame),
          content_(content),
          layout_(layout),
          m_{frame.pixelsPerPoint},
          series_(SeriesOf(content))
    {
    }

    void Draw()
    {
        Grid();
        if (series_.hasBand) Band();
        Goal();
        const LoadResponse& response = content_.response;
        if (response.today) Marker(response.curve[*response.today].phosLoad, kResponseTodayColour, true);
        if (response.allowable) Marker(response.curve[*response.allowable].phosLoad, kResponseAllowableColour, false);
        if (CalibratedAllowable()) Marker(*content_.calibratedAllowable, kResponseCalibratedColour, false);
        if (!series_.calibrated.empty()) Line(series_.calibrated, kResponseCalibratedColour);
        PredictionLine();
        Axes();
        Header();
        MarkerCaptions();
    }

private:
    void SetFont(int points, Rgb colour)
    {
        canvas_.SetFontName(kResponseFontName);
        canvas_.SetFontSize(points);
        canvas_.SetFontColor(colour);
    }

    // A straight stroke between two points of the canvas.
    void Stroke(double x1, double y1, double x2, double y2) { canvas_.Polyline({{x1, y1}, {x2, y2}}); }

    void Grid()
    {
        canvas_.SetPenColor(kResponseGridColour);
        canvas_.SetPenWidth(1);
        for (long long k = FirstValueTick(); k <= LastValueTick(); ++k) {
            const double y = layout_.PlotY(k * layout_.valueStep);
            Stroke(layout_.left + 1, y, layout_.right + 1, y);
        }
    }

    // One shape from the line to its bound: along the line by load, back
    // along the bound. At 50 % the bound is the line itself: no shape.
    void Band()
    {
        if (series_.bound == series_.predicted) return;
        canvas_.SetBrushColor(kResponseBandColour);
        std::vector<CanvasPoint> outline;
        outline.reserve(2 * series_.load.size());
        for (std::size_t i = 0; i < series_.load.size(); ++i)
            outline.push_back({layout_.PlotX(series_.load[i]), layout_.PlotY(series_.predicted[i])});
        for (std::size_t i = series_.load.size(); i-- > 0;)
            outline.push_back({layout_.PlotX(series_.load[i]), layout_.PlotY(series_.bound[i])});
        canvas_.Polygon(outline);
    }

    void Goal()
    {
        if (!content_.goal || *content_.goal < layout_.valueMin || *content_.goal > layout_.valueMax) return;
        const double goal = *content_.goal;
        canvas_.SetPenColor(kResponseGoalColour);
        canvas_.SetPenWidth(std::max(1, m_.Px(1.25)));
        const int y = layout_.YOfValue(goal);
        Stroke(layout_.left + 0.5, layout_.PlotY(goal), layout_.right + 0.5, layout_.PlotY(goal));
        // The caption goes to the end of the line where the prediction lies
        // farther from the goal, on the side of the line away from it.
        const std::string caption = ResponseGoalCaption(content_.kind, goal, content_.separators);
        const int yFirst = layout_.YOfValue(series_.predicted.front());
        const int yLast = layout_.YOfValue(series_.predicted.back());
        const bool atRight = std::abs(yLast - y) >= std::abs(yFirst - y);
        const int yCurve = atRight ? yLast : yFirst;
        SetFont(kTickPoints, kResponseGoalColour);
        const int above = y - m_.Px(kPad / 2) - m_.Height(kTickPoints), below = y + m_.Px(kPad / 2);
        int textY = yCurve < y ? below : above;
        if (textY < layout_.top) textY = below;
        if (textY + m_.Height(kTickPoints) > layout_.bottom) textY = above;
        const int width = m_.Width(caption, kTickPoints);
        const int x = atRight ? layout_.right - m_.Px(kPad) - width : layout_.left + m_.Px(kPad);
        canvas_.SmoothText(x, textY, caption);
    }

    // A vertical line over the whole plot at a load; today's is dashed.
    void Marker(double load, Rgb colour, bool dashed)
    {
        const double x = layout_.PlotX(load);
        const double top = layout_.PlotY(layout_.valueMax), bottom = layout_.PlotY(layout_.valueMin);
        canvas_.SetPenColor(colour);
        canvas_.SetPenWidth(std::max(1, m_.Px(1)));
        if (!dashed) {
            Stroke(x, bottom, x, top);
            return;
        }
        const int dash = std::max(2, m_.Px(4)), gap = std::max(1, m_.Px(3));
        for (double y = bottom; y > top; y -= dash + gap) Stroke(x, y, x, std::max(y - dash, top));
    }

    void PredictionLine() { Line(series_.predicted, kResponseLineColour); }

    // Through every point of the curve, at its own load and value.
    void Line(const std::vector<double>& values, Rgb colour)
    {
        canvas_.SetPenColor(colour);
        canvas_.SetPenWidth(std::max(2, m_.Px(1.5)));
        std::vector<CanvasPoint> line;
        line.reserve(series_.load.size());
        for (std::size_t i = 0; i < series_.load.size(); ++i)
            line.push_back({layout_.PlotX(series_.load[i]), layout_.PlotY(values[i])});
        canvas_.Polyline(line);
    }

    // The calibrated allowable load is marked where it lies on the load axis.
    bool CalibratedAllowable() const
    {
        return content_.calibratedAllowable && *content_.calibratedAllowable >= 0 &&
               *content_.calibratedAllowable <= layout_.loadMax;
    }

    // The axes along the plot's left column and bottom row of pixels, each
    // tick at its own value.
    void Axes()
    {
        canvas_.SetPenColor(kBlack);
        canvas_.SetPenWidth(1);
        const double axisX = layout_.left + 0.5, axisY = layout_.bottom + 0.5;
        Stroke(axisX, layout_.top, axisX, layout_.bottom + 1);
        Stroke(layout_.left, axisY, layout_.right + 1, axisY);
        const int tick = m_.Px(kTick);
        SetFont(kTickPoints, kBlack);
        const std::string valuePicture = StepPicture(layout_.valueStep);
        for (long long k = FirstValueTick(); k <= LastValueTick(); ++k) {
            const double y = layout_.PlotY(k * layout_.valueStep);
            Stroke(layout_.left - tick, y, layout_.left, y);
            const std::string number = FormatNumber(k * layout_.valueStep, valuePicture, content_.separators);
            canvas_.SmoothText(layout_.left - tick - m_.Px(kPad / 2) - m_.Width(number, kTickPoints),
                               y - 0.5 * m_.Height(kTickPoints), number);
        }
        const std::string loadPicture = StepPicture(layout_.loadStep);
        const long long lastLoad = std::llround(layout_.loadMax / layout_.loadStep);
        for (long long k = 0; k <= lastLoad; ++k) {
            const double x = layout_.PlotX(k * layout_.loadStep);
            Stroke(x, layout_.bottom + 1, x, layout_.bottom + 1 + tick);
            const std::string number = FormatNumber(k * layout_.loadStep, loadPicture, content_.separators);
            canvas_.SmoothText(x - 0.5 * m_.Width(number, kTickPoints), layout_.bottom + 1 + tick + m_.Px(kPad / 4),
                               number);
        }
        SetFont(kLabelPoints, kBlack);
        const int titleY = layout_.bottom + 1 + tick + m_.Px(kPad / 2) + m_.Height(kTickPoints);
        canvas_.SmoothText((layout_.left + layout_.right - m_.Width(kResponseLoadAxisTitle, kLabelPoints)) / 2, titleY,
                           kResponseLoadAxisTitle);
    }

    // The value axis's title on the left; on the right the legend of the line and the band.
    void Header()
    {
        const int y = frame_.top + m_.Px(kPad);
        SetFont(kLabelPoints, kBlack);
        canvas_.SmoothText(frame_.left + m_.Px(kPad), y, content_.quantityTitle);

        const std::string line = "Prediction";
        const std::string band = series_.hasBand ? ResponseBandCaption(content_.kind, content_.confidence) : "";
        const std::string calibrated = series_.calibrated.empty() ? "" : kResponseCalibratedLegend;
        const int swatch = m_.Px(12), gap = m_.Px(kPad);
        // Screen faces hint each glyph to whole pixels, a little wider than the
        // estimate: the legend keeps twice the margin from the edge.
        int x = frame_.left + frame_.width - m_.Px(2 * kPad) - m_.Width(line, kLabelPoints) - gap - swatch;
        if (!band.empty()) x -= m_.Width(band, kLabelPoints) + 2 * gap + swatch;
        if (!calibrated.empty()) x -= m_.Width(calibrated, kLabelPoints) + 2 * gap + swatch;
        const int middle = y + m_.Height(kLabelPoints) / 2;
        const auto lineEntry = [&](const std::string& text, Rgb colour) {
            canvas_.SetPenColor(colour);
            canvas_.SetPenWidth(std::max(2, m_.Px(1.5)));
            Stroke(x, middle, x + swatch, middle);
            x += swatch + gap;
            SetFont(kLabelPoints, kBlack);
            canvas_.SmoothText(x, y, text);
            x += m_.Width(text, kLabelPoints) + 2 * gap;
        };
        lineEntry(line, kResponseLineColour);
        if (!band.empty()) {
            canvas_.SetBrushColor(kResponseBandColour);
            const double swatchTop = middle - swatch / 3, swatchBottom = middle + swatch / 3;
            canvas_.Polygon({{double(x), swatchTop},
                             {double(x + swatch), swatchTop},
                             {double(x + swatch), swatchBottom},
                             {double(x), swatchBottom}});
            x += swatch + gap;
            SetFont(kLabelPoints, kBlack);
            canvas_.SmoothText(x, y, band);
            x += m_.Width(band, kLabelPoints) + 2 * gap;
        }
        if (!calibrated.empty()) lineEntry(calibrated, kResponseCalibratedColour);
    }

    // Each marked load's caption above the plot (PlaceResponseMarkerCaptions).
    void MarkerCaptions()
    {
        const int y = layout_.top - m_.Px(kPad / 2) - m_.Height(kLabelPoints);
        for (const ResponseMarkerCaption& caption : PlaceResponseMarkerCaptions(frame_, content_, layout_)) {
            SetFont(kLabelPoints, caption.colour);
            canvas_.SmoothText(caption.x, y, caption.text);
        }
    }

    long long FirstValueTick() const { return std::llround(layout_.valueMin / layout_.valueStep); }
    long long LastValueTick() const { return std::llround(layout_.valueMax / layout_.valueStep); }

    Canvas& canvas_;
    const ResponseChartFrame& frame_;
    const ResponseChartContent& content_;
    const ResponseChartLayout& layout_;
    Metrics m_;
    Series series_;
};

}  // namespace

void DrawFrameMessage(Canvas& canvas, const ResponseChartFrame& frame, const std::string& message, int points)
{
    const Metrics m{frame.pixelsPerPoint};
    canvas.SetFontName(kResponseFontName);
    canvas.SetFontSize(points);
    canvas.SetFontColor(kBlack);
    // The message broken between words to the frame's width.
    const double widthPoints = (frame.width - 2 * m.Px(kPad)) / frame.pixelsPerPoint;
    int y = frame.top + m.Px(kPad);
    std::string line;
    const auto flush = [&] {
        if (line.empty()) return;
        canvas.SmoothText(frame.left + m.Px(kPad), y, line);
        y += m.Height(points);
        line.clear();
    };
    std::size_t start = 0;
    while (start < message.size()) {
        std::size_t end = message.find(' ', start);
        if (end == std::string::npos) end = message.size();
        const std::string word = message.substr(start, end - start);
        if (!line.empty() && TextWidthPoints(line + " " + word, points) > widthPoints) flush();
        line += (line.empty() ? "" : " ") + word;
        start = end + 1;
    }
    flush();
}

std::vector<ResponseMarkerCaption> PlaceResponseMarkerCaptions(const ResponseChartFrame& frame,
                                                               const ResponseChartContent& content,
                                                               const ResponseChartLayout& layout)
{
    std::vector<ResponseMarkerCaption> captions;
    if (!layout.drawable) return captions;
    const Metrics m{frame.pixelsPerPoint};
    const auto add = [&](double load, std::string text, Rgb colour) {
        const int width = m.Width(text, kLabelPoints);
        captions.push_back({std::move(text), colour, layout.XOfLoad(load) - width / 2, width});
    };
    const LoadResponse& response = content.response;
    if (response.today) {
        const double load = response.curve[*response.today].phosLoad;
        add(load, ResponseTodayCaption(load, content.separators), kResponseTodayColour);
    }
    if (response.allowable) {
        const double load = response.curve[*response.allowable].phosLoad;
        add(load, ResponseAllowableCaption(load, content.separators), kResponseAllowableColour);
    }
    if (content.calibratedAllowable && *content.calibratedAllowable >= 0 &&
        *content.calibratedAllowable <= layout.loadMax)
        add(*content.calibratedAllowable,
            ResponseCalibratedAllowableCaption(*content.calibratedAllowable, content.separators),
            kResponseCalibratedColour);
    std::sort(captions.begin(), captions.end(),
              [](const ResponseMarkerCaption& a, const ResponseMarkerCaption& b) { return a.x < b.x; });
    const int gap = m.Px(2 * kPad);
    if (captions.size() == 2 && captions[0].x + captions[0].width + gap > captions[1].x) {
        const int middle = (captions[0].x + captions[0].width + captions[1].x) / 2;
        captions[0].x = middle - gap / 2 - captions[0].width;
        captions[1].x = middle + gap / 2;
    }
    // Kept inside the frame, the right one first so the left one moves along.
    // The top number of the value axis reaches up into the captions' row left
    // of the plot: a load near 0 (today's beside an allowable load far beyond
    // it, or an allowable load near 0) has its caption start at the plot's
    // left edge, clear of the number.
    const int leftEdge = layout.left, rightEdge = frame.left + frame.width - m.Px(kPad);
    for (std::size_t i = captions.size(); i-- > 0;) {
        const int limit = i + 1 < captions.size() ? captions[i + 1].x - gap : rightEdge;
        captions[i].x = std::min(captions[i].x, limit - captions[i].width);
    }
    for (std::size_t i = 0; i < captions.size(); ++i) {
        const int limit = i > 0 ? captions[i - 1].x + captions[i - 1].width + gap : leftEdge;
        captions[i].x = std::max(captions[i].x, limit);
    }
    return captions;
}

void DrawResponseChart(Canvas& canvas, const ResponseChartFrame& frame, const ResponseChartContent& content)
{
    canvas.SetBrushColor(kWhite);
    canvas.FillRect(frame.left, frame.top, frame.left + frame.width, frame.top + frame.height);
    const ResponseChartLayout layout = LayOutResponseChart(frame, content);
    if (!layout.drawable) {
        DrawFrameMessage(canvas, frame, content.response.message, kLabelPoints);
        return;
    }
    ChartPainter(canvas, frame, content, layout).Draw();
}

const std::vector<std::string>& ResponseQuantityTitles()
{
    static const std::vector<std::string> titles = {"Total phosphorus (ug/L)", "Chlorophyll a (ug/L)",
                                                    "Secchi depth (m)", "Trophic state index of TP",
                                                    "Chlorophyll a above 20 ug/L (% of time)"};
    return titles;
}

bool ResponseGoalIsDrawn(TargetKind kind, double value)
{
    return std::isfinite(value) && value > 0 && (kind != TargetKind::Bloom20 || value <= 100);
}

std::string ResponsePictureSvg(const ResponseChartContent& content)
{
    SvgCanvas svg(kResponsePictureWidth, kResponsePictureHeight, kResponsePicturePixelsPerPoint);
    svg.SetTitle(content.title);
    DrawResponseChart(svg, kResponsePictureFrame, content);
    return svg.Document();
}

// The calibrated prediction along the curve and at the scenarios, and the
// calibrated allowable load where a goal was given, where the goal's quantity
// was observed; the window's picture and vorande-run's draw it alike.
void AddCalibratedPrediction(const ModelRun& run, const LoadTarget& target, bool goalGiven, ResponseChartContent& chart,
                             const CalibratedTargetResult* solved)
{
    const std::optional<QuantityCalibration> calibration = CalibrateToLake(run).Of(CalibratedQuantityOf(target.kind));
    if (!calibration) return;
    try {
        std::vector<double> curve, scenarios;
        for (const ResponsePoint& point : chart.response.curve)
            curve.push_back(CalibratedGoalValueAt(run, target.kind, *calibration, point));
        for (const ScenarioRow& row : chart.response.scenarios)
            scenarios.push_back(CalibratedGoalValueAt(run, target.kind, *calibration, row.point));
        chart.calibrated = std::move(curve);
        chart.calibratedScenarios = std::move(scenarios);
    } catch (const ArithmeticFault&) {
        return;
    }
    if (!goalGiven) return;
    // The caller's solve where it made one, so that no goal is solved twice.
    const LoadTargetResult allowable =
        solved != nullptr ? solved->target : SolveCalibratedLoadTarget(run, target).target;
    if (allowable.solved) chart.calibratedAllowable = allowable.allowablePhosLoad;
}

}  // namespace vorande
