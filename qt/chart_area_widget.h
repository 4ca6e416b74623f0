// PaintBox1: the chart area of the "TSI" page. It shows the pixels the core
// left there over the page's own background. When the area changes is the
// core's decision (a drawing, Clear, the page shown, a repaint of the main
// window); this widget only puts the current pixels on the screen.
#pragma once

#include <QWidget>

namespace vorande {

struct MainWindowState;

class ChartAreaWidget : public QWidget {
    Q_OBJECT
public:
    ChartAreaWidget(MainWindowState& state, QWidget* parent);

    // The core changed the chart area: show it as it stands.
    void ShowDrawing() { update(); }
    QImage Pixels() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MainWindowState& state_;
};

}  // namespace vorande
