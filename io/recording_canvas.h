// A canvas that keeps every call with the pen, brush and font in force, so
// tests can read a drawing's geometry and texts.
#pragma once

#include <vector>

#include "io/canvas.h"

namespace vorande {

struct DrawCall {
    enum class Kind { FillRect, Line, Text } kind = Kind::FillRect;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // the rectangle or the line; a text's point in x1, y1
    std::string text;
    Rgb brush, pen, font;
    int penWidth = 1;
    std::string fontName;
    int fontSize = 0;
};

class RecordingCanvas : public Canvas {
public:
    void SetBrushColor(Rgb colour) override { brush_ = colour; }
    void SetPenColor(Rgb colour) override { pen_ = colour; }
    void SetPenWidth(int width) override { penWidth_ = width; }
    void SetFontName(const std::string& face) override { fontName_ = face; }
    void SetFontSize(int points) override { fontSize_ = points; }
    void SetFontColor(Rgb colour) override { font_ = colour; }
    void FillRect(int left, int top, int right, int bottom) override
    {
        Record(DrawCall::Kind::FillRect, left, top, right, bottom, {});
    }
    void Line(int x1, int y1, int x2, int y2) override { Record(DrawCall::Kind::Line, x1, y1, x2, y2, {}); }
    void Text(int x, int y, const std::string& text) override { Record(DrawCall::Kind::Text, x, y, x, y, text); }

    const std::vector<DrawCall>& Calls() const { return calls_; }

private:
    void Record(DrawCall::Kind kind, int x1, int y1, int x2, int y2, const std::string& text)
    {
        calls_.push_back({kind, x1, y1, x2, y2, text, brush_, pen_, font_, penWidth_, fontName_, fontSize_});
    }

    std::vector<DrawCall> calls_;
    Rgb brush_{kWhite}, pen_{kBlack}, font_{kBlack};
    int penWidth_ = 1;
    std::string fontName_;
    int fontSize_ = 0;
};

}  // namespace vorande
