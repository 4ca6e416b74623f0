#include "qt/response_picture_qt.h"

#include "qt/picture_file_qt.h"

namespace vorande {

QImage RenderResponsePicture(const ResponseChartContent& content, int width, int height, double pixelsPerPoint,
                             qreal devicePixelRatio)
{
    return RenderPicture(width, height, pixelsPerPoint, devicePixelRatio, [&](Canvas& canvas) {
        DrawResponseChart(canvas, {0, 0, width, height, pixelsPerPoint}, content);
    });
}

SavedPicture SaveResponsePicture(const ResponseChartContent& content, const QString& path)
{
    return SavePictureFile(
        path, [&content] { return ResponsePictureSvg(content); }, kSavedPictureWidth, kSavedPictureHeight,
        kScreenPixelsPerPoint,
        [&content](Canvas& canvas) {
            DrawResponseChart(canvas, {0, 0, kSavedPictureWidth, kSavedPictureHeight, kScreenPixelsPerPoint}, content);
        },
        content.title);
}

}  // namespace vorande
