// The load-response picture as pixels and as a saved file: the core's drawing
// on a QPainter over an image, or on the core's SVG canvas.
#pragma once

#include <QImage>
#include <QString>

#include "io/response_chart.h"
#include "qt/picture_file_qt.h"

namespace vorande {

// The picture at width × height pixels, a point being pixelsPerPoint of them,
// on a white ground, rasterised at devicePixelRatio device pixels to each of
// them: an image of width × ratio by height × ratio pixels that says so
// (QImage::devicePixelRatio), its vector calls anti-aliased at its own
// pixels, so that a screen at twice the pixels shows it sharp.
QImage RenderResponsePicture(const ResponseChartContent& content, int width, int height, double pixelsPerPoint,
                             qreal devicePixelRatio = 1);

// The sizes of the saved picture: the window's picture, as an SVG at its own
// pixels, as a PNG of the same drawing at twice its pixels (sharp on paper
// and slides).
inline constexpr int kSavedPictureWidth = kResponsePictureWidth;
inline constexpr int kSavedPictureHeight = kResponsePictureHeight;
inline constexpr double kScreenPixelsPerPoint = kResponsePicturePixelsPerPoint;

// Saves the picture at path, safely, as SavePictureFile does: an SVG drawing
// for a name ending in ".svg", else a PNG image titled with the lake and the
// goal's quantity.
SavedPicture SaveResponsePicture(const ResponseChartContent& content, const QString& path);

}  // namespace vorande
