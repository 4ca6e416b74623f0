#include "qt/startup_qt.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QScreen>

#include "qt/about_box_form.h"
#include "qt/calibrate_form.h"
#include "qt/dialog_seams_qt.h"
#include "qt/help_viewer_qt.h"
#include "qt/main_form.h"

// The pictures are compiled into the windows' static library; naming their
// registration here keeps the linker from dropping them.
static void RegisterPictures() { Q_INIT_RESOURCE(vorande); }

namespace vorande {

void PrepareApplicationLook()
{
    RegisterPictures();
    KeepQtSettingsUnwritten();
    // The about box's face; left alone it would fall back to a wider font.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/vorande.png"));
    icon.addFile(QStringLiteral(":/icons/vorande-48.png"));
    icon.addFile(QStringLiteral(":/icons/vorande-128.png"));
    QApplication::setWindowIcon(icon);
}

ApplicationWindows::ApplicationWindows(const CreationObserver& created)
{
    PrepareApplicationLook();
    auto report = [&created](QWidget* window) {
        if (created) created(window);
    };

    // Created first, the main window is the application's main window. It
    // shows everything but takes no input until the splash goes.
    mainForm = new TMainForm;
    mainForm->setEnabled(false);
    // Sized to the screen first, so that it fills it also where no window
    // manager maximises it.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) mainForm->setGeometry(screen->availableGeometry());
    mainForm->showMaximized();
    report(mainForm);

    aboutBox = new TAboutBox(mainForm);
    aboutBox->ShowSplash();
    report(aboutBox);

    // Its creation reads the main window's ecoregion, so it comes last.
    calibrateForm = new TCalibrateForm(mainForm);
    report(calibrateForm);

    help = new HelpViewer(mainForm);
    auto showHelp = [viewer = help](const QString& helpFile, int context) {
        viewer->ShowHelpContext(helpFile, context);
    };
    mainForm->setHelpHandler(showHelp);
    calibrateForm->setHelpHandler(showHelp);
    mainForm->setAboutHandler([box = aboutBox] { box->About1Click(); });
}

ApplicationWindows::~ApplicationWindows()
{
    delete calibrateForm;
    delete aboutBox;
    delete mainForm;
}

}  // namespace vorande
