// VORANDE: screening the eutrophication of one lake at a time.
#include <QApplication>

#include "qt/startup_qt.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    vorande::ApplicationWindows windows;
    application.exec();
    // Closing the main window or Exit ends the application; it has no failure exit.
    return 0;
}
