#include "qt/chart_area_widget.h"

#include <QImage>
#include <QPainter>

#include "ui/main_window.h"

namespace vorande {

ChartAreaWidget::ChartAreaWidget(MainWindowState& state, QWidget* parent) : QWidget(parent), state_(state)
{
    setObjectName(QStringLiteral("PaintBox1"));
    setGeometry(110, 0, kChartWidth, kChartHeight);
}

QImage ChartAreaWidget::Pixels() const
{
    const PixelImage& area = state_.chartArea;
    QImage image(reinterpret_cast<const uchar*>(area.Pixels().data()), area.Width(), area.Height(), area.Width() * 4,
                 QImage::Format_ARGB32);
    return image.copy();
}

void ChartAreaWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(0, 0, Pixels());
}

}  // namespace vorande
