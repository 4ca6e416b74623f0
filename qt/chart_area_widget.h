// PaintBox1: the chart area of the "TSI" page. It shows the pixels the core
// drew over the page's own background. A repaint that the window system asks
// for (the window uncovered, the page shown again) first wipes the area back
// to the background and restores the captured chart, as the window's repaint
// handler does; a repaint that only shows a fresh drawing leaves it as drawn.
#pragma once

#include <QWidget>
#include <functional>

namespace vorande {

struct MainWindowState;

class ChartAreaWidget : public QWidget {
    Q_OBJECT
public:
    ChartAreaWidget(MainWindowState& state, QWidget* parent);

    // The core drew on the chart area: show it as it stands.
    void ShowDrawing();
    QImage Pixels() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MainWindowState& state_;
    bool drawingPending_ = false;
};

}  // namespace vorande
