#include "ui/pixel_image.h"

#include <algorithm>
#include <cstdlib>

namespace vorande {

void PixelImage::Set(int x, int y, Rgb c)
{
    if (!Contains(x, y)) return;
    pixels_[Index(x, y)] = 0xFF000000u | (std::uint32_t(c.red) << 16) | (std::uint32_t(c.green) << 8) | c.blue;
}

Rgb PixelImage::ColourAt(int x, int y) const
{
    const std::uint32_t p = At(x, y);
    return Rgb{std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p)};
}

void PixelImage::Erase() { std::fill(pixels_.begin(), pixels_.end(), kBackground); }

void PixelImage::Erase(int left, int top, int right, int bottom)
{
    for (int y = std::max(top, 0); y < std::min(bottom, height_); ++y)
        for (int x = std::max(left, 0); x < std::min(right, width_); ++x) pixels_[Index(x, y)] = kBackground;
}

void RasterCanvas::FillRect(int left, int top, int right, int bottom)
{
    for (int y = std::max(top, 0); y < std::min(bottom, image_.Height()); ++y)
        for (int x = std::max(left, 0); x < std::min(right, image_.Width()); ++x) image_.Set(x, y, brush_);
}

void RasterCanvas::Plot(int x, int y)
{
    if (penWidth_ <= 1) {
        image_.Set(x, y, pen_);
        return;
    }
    // A round pen end: the pixels whose centres lie within half the width.
    const int reach = penWidth_ / 2;
    const int limit = penWidth_ * penWidth_;  // (2·dx)² + (2·dy)² ≤ width²
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx)
            if (4 * (dx * dx + dy * dy) <= limit) image_.Set(x + dx, y + dy, pen_);
}

void RasterCanvas::Line(int x1, int y1, int x2, int y2)
{
    // Bresenham from the start to the pixel before the end; a wide pen's
    // one-pixel stroke is a round dot at its start.
    const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    if (dx == 0 && dy == 0) {
        if (penWidth_ > 1) Plot(x1, y1);
        return;
    }
    int error = dx + dy;
    int x = x1, y = y1;
    while (!(x == x2 && y == y2)) {
        Plot(x, y);
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
}

}  // namespace vorande
