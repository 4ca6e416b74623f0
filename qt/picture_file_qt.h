// A drawing of the core's (the load-response picture, the lakes summary) as
// pixels and as a saved file: the drawing on a QPainter over a white image,
// or the core's own SVG of it.
#pragma once

#include <QImage>
#include <QString>
#include <functional>
#include <string>

#include "io/canvas.h"

namespace vorande {

// The drawing at width × height pixels, a point being pixelsPerPoint of them,
// on a white ground, rasterised at devicePixelRatio device pixels to each of
// them: an image of width × ratio by height × ratio pixels that says so
// (QImage::devicePixelRatio), its vector calls anti-aliased at its own
// pixels, so that a screen at twice the pixels shows it sharp.
QImage RenderPicture(int width, int height, double pixelsPerPoint, qreal devicePixelRatio,
                     const std::function<void(Canvas&)>& draw);

// A saved PNG holds the drawing at twice its pixels (sharp on paper and
// slides).
inline constexpr qreal kSavedPngPixelRatio = 2;

// Saves the drawing at path, safely (see SaveFileSafely): the SVG that svg
// gives for a name ending in ".svg", else a PNG image at kSavedPngPixelRatio
// that keeps the drawing's size on paper and carries title as its own; a
// name with neither ending gets ".png". Returns the path written and "" on
// success, else the message.
struct SavedPicture {
    QString path;
    std::string error;
};
SavedPicture SavePictureFile(const QString& path, const std::function<std::string()>& svg, int width, int height,
                             double pixelsPerPoint, const std::function<void(Canvas&)>& draw, const std::string& title);

}  // namespace vorande
