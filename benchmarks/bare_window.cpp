// The floor of a Qt 6 program's start-up, to measure VORANDE's against: a
// maximised main window and a 375 x 195 splash above it, nothing else.
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QScreen>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    window.setCentralWidget(new QLabel(QStringLiteral("Bare window")));
    window.showMaximized();

    QLabel splash(QStringLiteral("Splash"), &window, Qt::Dialog | Qt::FramelessWindowHint);
    splash.setFixedSize(375, 195);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        splash.move(screen->availableGeometry().center() - QPoint(375 / 2, 195 / 2));
    splash.show();
    return application.exec();
}
