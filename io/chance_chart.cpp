#include "io/chance_chart.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "io/text_width.h"

namespace vorande {

namespace {

constexpr int kTickPoints = 7;
constexpr int kLabelPoints = 8;
constexpr double kPad = 3;            // pt
constexpr double kTick = 3;           // pt
constexpr double kLineHeight = 1.15;  // the face's line height, in ems

struct Metrics {
    double ppp;
    int Px(double points) const { return static_cast<int>(std::lround(points * ppp)); }
    int Width(const std::string& text, int points) const { return Px(TextWidthPoints(text, points)); }
    int Height(int points) const { return Px(points * kLineHeight); }
};

bool Drawable(const ChanceChartContent& content) { return content.message.empty() && content.curve.size() >= 2; }

std::string Percent(double pct, const Separators& separators)
{
    return FormatNumber(pct, pct == std::round(pct) ? "0" : "0.0", separators) + " %";
}

}  // namespace

int ChanceChartLayout::XOfLoad(double load) const
{
    return left + static_cast<int>(std::lround(load / loadMax * (right - left)));
}

int ChanceChartLayout::YOfChance(double chance) const
{
    return bottom - static_cast<int>(std::lround(std::clamp(chance, 0.0, 1.0) * (bottom - top)));
}

double ChanceChartLayout::PlotX(double load) const { return left + 0.5 + load / loadMax * (right - left); }

double ChanceChartLayout::PlotY(double chance) const
{
    return bottom + 0.5 - std::clamp(chance, 0.0, 1.0) * (bottom - top);
}

ChanceChartLayout LayOutChanceChart(const ResponseChartFrame& frame, const ChanceChartContent& content)
{
    ChanceChartLayout layout;
    const Metrics m{frame.pixelsPerPoint};
    // Above the plot the axis title and the legend; below it the ticks,
    // their numbers and the load axis's title.
    layout.top = frame.top + m.Px(kPad) + m.Height(kLabelPoints) + m.Px(kPad) + m.Height(kTickPoints) / 2;
    layout.bottom = frame.top + frame.height - 1 - m.Px(kPad) - m.Height(kLabelPoints) - m.Height(kTickPoints) -
                    m.Px(kTick + kPad / 2);
    layout.left = frame.left + m.Px(kPad) + m.Width("100", kTickPoints) + m.Px(kTick + kPad / 2);
    if (!Drawable(content)) return layout;
    const double loadEnd = content.curve.back().phosLoad;
    const double roughRight = frame.left + frame.width - 1 - m.Px(3 * kPad);
    const double widthPoints = (roughRight - layout.left) / frame.pixelsPerPoint;
    const LoadAxisSteps axis = ChooseLoadAxis(loadEnd, {widthPoints, 40, 8, kTickPoints, 8}, content.separators);
    layout.loadStep = axis.step;
    layout.loadMax = axis.max;
    const std::string& lastLoad = axis.lastNumber;
    layout.right =
        frame.left + frame.width - 1 - std::max(m.Px(3 * kPad), m.Width(lastLoad, kTickPoints) / 2 + m.Px(kPad));
    layout.drawable = layout.right - layout.left >= 20 && layout.bottom - layout.top >= 20;
    return layout;
}

namespace {

class ChancePainter {
public:
    ChancePainter(Canvas& canvas, const ResponseChartFrame& frame, const ChanceChartContent& content,
                  const ChanceChartLayout& layout)
        : canvas_(canvas), frame_(frame), content_(content), layout_(layout), m_{frame.pixelsPerPoint}
    {
    }

    void Draw()
    {
        Grid();
        Level();
        if (content_.today) Marker(*content_.today, kResponseTodayColour, true);
        if (content_.allowable && *content_.allowable <= layout_.loadMax)
            Marker(*content_.allowable, kResponseAllowableColour, false);
        if (content_.firstOrder) Curve(&ChanceCurvePoint::firstOrder, kChanceFirstOrderColour, true);
        if (content_.monteCarlo) Curve(&ChanceCurvePoint::monteCarlo, kChanceMonteCarloColour, false);
        Axes();
        Header();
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
        for (int quarter = 1; quarter <= 4; ++quarter) {
            const double y = layout_.PlotY(quarter / 4.0);
            Stroke(layout_.left + 1, y, layout_.right + 1, y);
        }
    }

    // The chosen chance, with its value at the right end of its line.
    void Level()
    {
        const double y = layout_.PlotY(content_.levelPct / 100);
        canvas_.SetPenColor(kResponseGoalColour);
        canvas_.SetPenWidth(1);
        Stroke(layout_.PlotX(0), y, layout_.PlotX(layout_.loadMax), y);
        SetFont(kTickPoints, kResponseGoalColour);
        const std::string caption = Percent(content_.levelPct, content_.separators);
        canvas_.SmoothText(layout_.right - m_.Px(kPad) - m_.Width(caption, kTickPoints), y + m_.Px(kPad / 2), caption);
    }

    void Marker(double load, Rgb colour, bool dashed)
    {
        const double x = layout_.PlotX(load);
        const double top = layout_.PlotY(1), bottom = layout_.PlotY(0);
        canvas_.SetPenColor(colour);
        canvas_.SetPenWidth(1);
        if (!dashed) {
            Stroke(x, bottom, x, top);
            return;
        }
        const int dash = std::max(2, m_.Px(3)), gap = std::max(1, m_.Px(2));
        for (double y = bottom; y > top; y -= dash + gap) Stroke(x, y, x, std::max(y - dash, top));
    }

    // The chance at each load of the curve, through every point at its own
    // load and chance; dashed, every other stretch of about 4 pt left out.
    void Curve(double ChanceCurvePoint::*chance, Rgb colour, bool dashed)
    {
        canvas_.SetPenColor(colour);
        canvas_.SetPenWidth(std::max(1, m_.Px(1.2)));
        std::vector<CanvasPoint> line;
        line.reserve(content_.curve.size());
        for (const ChanceCurvePoint& point : content_.curve)
            line.push_back({layout_.PlotX(point.phosLoad), layout_.PlotY(point.*chance)});
        if (!dashed) {
            canvas_.Polyline(line);
            return;
        }
        const int dash = std::max(3, m_.Px(4));
        double run = 0;
        for (std::size_t i = 1; i < line.size(); ++i) {
            const double length = std::hypot(line[i].x - line[i - 1].x, line[i].y - line[i - 1].y);
            if (!(length > 0)) continue;
            if (static_cast<int>(run / dash) % 2 == 0) Stroke(line[i - 1].x, line[i - 1].y, line[i].x, line[i].y);
            run += length;
        }
    }

    void Axes()
    {
        canvas_.SetPenColor(kBlack);
        canvas_.SetPenWidth(1);
        const double axisX = layout_.left + 0.5, axisY = layout_.bottom + 0.5;
        Stroke(axisX, layout_.top, axisX, layout_.bottom + 1);
        Stroke(layout_.left, axisY, layout_.right + 1, axisY);
        const int tick = m_.Px(kTick);
        SetFont(kTickPoints, kBlack);
        for (int quarter = 0; quarter <= 4; ++quarter) {
            const double y = layout_.PlotY(quarter / 4.0);
            Stroke(layout_.left - tick, y, layout_.left, y);
            const std::string number = FormatNumber(25 * quarter, "0", content_.separators);
            canvas_.SmoothText(layout_.left - tick - m_.Px(kPad / 2) - m_.Width(number, kTickPoints),
                               y - 0.5 * m_.Height(kTickPoints), number);
        }
        const std::string loadPicture = StepPicture(layout_.loadStep);
        const long long lastLoad = std::llround(layout_.loadMax / layout_.loadStep);
        for (long long k = 0; k <= lastLoad; ++k) {
            const double x = layout_.PlotX(k * layout_.loadStep);
            Stroke(x, layout_.bottom + 1, x, layout_.bottom + 1 + tick);
            const std::string number = FormatNumber(k * layout_.loadStep, loadPicture, content_.separators);
            canvas_.SmoothText(x - 0.5 * m_.Width(number, kTickPoints), layout_.bottom + 1 + tick, number);
        }
        SetFont(kLabelPoints, kBlack);
        const int titleY = layout_.bottom + 1 + tick + m_.Height(kTickPoints);
        canvas_.SmoothText((layout_.left + layout_.right - m_.Width(kResponseLoadAxisTitle, kLabelPoints)) / 2, titleY,
                           kResponseLoadAxisTitle);
    }

    // The value axis's unit above its numbers, then the legend of the lines.
    void Header()
    {
        const int y = frame_.top + m_.Px(kPad);
        SetFont(kLabelPoints, kBlack);
        canvas_.SmoothText(frame_.left + m_.Px(kPad), y, kChanceAxisTitle);
        const int swatch = m_.Px(10), gap = m_.Px(kPad);
        int x = frame_.left + m_.Px(kPad) + m_.Width(kChanceAxisTitle, kLabelPoints) + 3 * gap;
        const auto entry = [&](const char* text, Rgb colour, bool dashed) {
            const int middle = y + m_.Height(kLabelPoints) / 2;
            canvas_.SetPenColor(colour);
            canvas_.SetPenWidth(std::max(1, m_.Px(1.2)));
            if (dashed) {
                Stroke(x, middle, x + swatch / 3, middle);
                Stroke(x + 2 * swatch / 3, middle, x + swatch, middle);
            } else {
                Stroke(x, middle, x + swatch, middle);
            }
            SetFont(kLabelPoints, kBlack);
            canvas_.SmoothText(x + swatch + gap, y, text);
            x += swatch + gap + m_.Width(text, kLabelPoints) + 3 * gap;
        };
        if (content_.monteCarlo) entry(kChanceMonteCarloLegend, kChanceMonteCarloColour, false);
        if (content_.firstOrder) entry(kChanceFirstOrderLegend, kChanceFirstOrderColour, true);
    }

    Canvas& canvas_;
    const ResponseChartFrame& frame_;
    const ChanceChartContent& content_;
    const ChanceChartLayout& layout_;
    Metrics m_;
};

}  // namespace

void DrawChanceChart(Canvas& canvas, const ResponseChartFrame& frame, const ChanceChartContent& content)
{
    canvas.SetBrushColor(kWhite);
    canvas.FillRect(frame.left, frame.top, frame.left + frame.width, frame.top + frame.height);
    const ChanceChartLayout layout = LayOutChanceChart(frame, content);
    if (!layout.drawable) {
        DrawFrameMessage(canvas, frame, content.message, kLabelPoints);
        return;
    }
    ChancePainter(canvas, frame, content, layout).Draw();
}

}  // namespace vorande
