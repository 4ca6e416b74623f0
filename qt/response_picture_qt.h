// The load-response picture as pixels and as a saved file: the core's drawing
// on a QPainter over an image, or on the core's SVG canvas.
#pragma once

#include <QImage>
#include <QString>

#include "io/response_chart.h"

namespace vorande {

// The picture at width × height pixels, a point being pixelsPerPoint of them
// (the image's resolution says so too), on a white ground.
QImage RenderResponsePicture(const ResponseChartContent& content, int width, int height, double pixelsPerPoint);

// The sizes of the saved picture: the window's picture, as a PNG at twice its
// pixels (sharp on paper and slides), as an SVG at its own.
inline constexpr int kSavedPictureWidth = 520;
inline constexpr int kSavedPictureHeight = 270;
inline constexpr double kScreenPixelsPerPoint = 96.0 / 72.0;

// Saves the picture at path, safely (see SaveFileSafely): an SVG drawing for
// a name ending in ".svg", else a PNG image; a name with neither ending gets
// ".png". Returns the path written and "" on success, else the message.
struct SavedPicture {
    QString path;
    std::string error;
};
SavedPicture SaveResponsePicture(const ResponseChartContent& content, const QString& path);

}  // namespace vorande
