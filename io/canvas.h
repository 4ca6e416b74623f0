// The drawing surface of the TSI chart and of the printed report. It offers
// only what they use, with the pen, brush and font kept as state between
// calls, so a drawing reads as the steps that make it.
#pragma once

#include <cstdint>
#include <string>

namespace vorande {

struct Rgb {
    std::uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kGreen{0, 128, 0};
inline constexpr Rgb kMagenta{255, 0, 255};
inline constexpr Rgb kSilver{192, 192, 192};

class Canvas {
public:
    virtual ~Canvas() = default;

    virtual void SetBrushColor(Rgb colour) = 0;
    virtual void SetPenColor(Rgb colour) = 0;
    virtual void SetPenWidth(int width) = 0;
    virtual void SetFontName(const std::string& face) = 0;
    virtual void SetFontSize(int points) = 0;
    virtual void SetFontColor(Rgb colour) = 0;

    // Fills left ≤ x < right, top ≤ y < bottom with the brush colour.
    virtual void FillRect(int left, int top, int right, int bottom) = 0;
    // A line in the pen colour and width that leaves its end pixel unset;
    // a pen wider than 1 has round ends.
    virtual void Line(int x1, int y1, int x2, int y2) = 0;
    // Text with its top-left corner at the point, on an opaque background
    // of the brush colour.
    virtual void Text(int x, int y, const std::string& text) = 0;
};

}  // namespace vorande
