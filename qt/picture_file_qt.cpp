#include "qt/picture_file_qt.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <cmath>

#include "io/safe_save.h"
#include "qt/print_qt.h"

namespace vorande {

namespace {

int DotsPerMeter(double pixelsPerPoint) { return static_cast<int>(std::lround(pixelsPerPoint * 72 / 0.0254)); }

}  // namespace

QImage RenderPicture(int width, int height, double pixelsPerPoint, qreal devicePixelRatio,
                     const std::function<void(Canvas&)>& draw)
{
    QImage image(static_cast<int>(std::lround(width * devicePixelRatio)),
                 static_cast<int>(std::lround(height * devicePixelRatio)), QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    // Point sizes of the texts follow the image's resolution, in its own
    // pixels before the ratio.
    image.setDotsPerMeterX(DotsPerMeter(pixelsPerPoint));
    image.setDotsPerMeterY(DotsPerMeter(pixelsPerPoint));
    image.fill(Qt::white);
    QPainter painter(&image);
    QtPainterCanvas canvas(painter);
    draw(canvas);
    return image;
}

SavedPicture SavePictureFile(const QString& path, const std::function<std::string()>& svg, int width, int height,
                             double pixelsPerPoint, const std::function<void(Canvas&)>& draw, const std::string& title)
{
    SavedPicture saved{path, {}};
    std::string bytes;
    if (path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
        bytes = svg();
    } else {
        if (!path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive)) saved.path += QStringLiteral(".png");
        QImage image = RenderPicture(width, height, pixelsPerPoint, kSavedPngPixelRatio, draw);
        // On paper the image keeps the picture's size: its pixels are finer.
        image.setDotsPerMeterX(DotsPerMeter(kSavedPngPixelRatio * pixelsPerPoint));
        image.setDotsPerMeterY(DotsPerMeter(kSavedPngPixelRatio * pixelsPerPoint));
        // The PNG's own title (a tEXt chunk), as the SVG has its <title>.
        if (!title.empty()) image.setText(QStringLiteral("Title"), QString::fromStdString(title));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "PNG")) {
            saved.error = "The picture could not be made into a PNG image.";
            return saved;
        }
        bytes.assign(png.constData(), static_cast<std::size_t>(png.size()));
    }
    saved.error = SaveFileSafely(QFile::encodeName(saved.path).toStdString(), bytes).Error();
    return saved;
}

}  // namespace vorande
