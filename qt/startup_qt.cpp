#include "qt/startup_qt.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <utility>

#include "qt/about_box_form.h"
#include "qt/calibrate_form.h"
#include "qt/dialog_seams_qt.h"
#include "qt/focus_return_qt.h"
#include "qt/help_viewer_qt.h"
#include "qt/main_form.h"
#include "qt/widget_kit_qt.h"
#include "qt/window_manager_qt.h"

// The pictures are compiled into the windows' static library; naming their
// registration here keeps the linker from dropping them.
static void RegisterPictures() { Q_INIT_RESOURCE(vorande); }

namespace vorande {
namespace {

// Runs a task once the window it watches has been painted for the first
// time: the expose it hears is followed at once by the paint, and the task
// is queued behind both.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWindow* window, std::function<void()> task) : QObject(window), task_(std::move(task))
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, watched, task_);
            deleteLater();
        }
        return false;
    }

private:
    std::function<void()> task_;
};

}  // namespace

void ConnectCalibrateForm(TMainForm& mainForm, TCalibrateForm& calibrateForm)
{
    QObject::connect(&mainForm, &TMainForm::sheetChanged, &calibrateForm, &TCalibrateForm::RefreshFromSheet);
    calibrateForm.setClosedHandler([form = QPointer<TMainForm>(&mainForm)] {
        if (form) form->setEnabled(true);
    });
    mainForm.setCalibrateHandler([dialog = QPointer<TCalibrateForm>(&calibrateForm)] {
        if (dialog) dialog->Show();
    });
}

void PrepareApplicationLook()
{
    RegisterPictures();
    KeepQtSettingsUnwritten();
    // The about box's face; left alone it would fall back to a wider font.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    // Read as PNG outright (see PngIcon).
    QIcon icon;
    for (const QString& size : {QString(), QStringLiteral("-48"), QStringLiteral("-128")})
        icon.addPixmap(PngPixmap(QStringLiteral(":/icons/vorande%1.png").arg(size)));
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
    mainForm = new TMainForm(nullptr, TMainForm::Build::FrameFirst);
    mainForm->setEnabled(false);
    // Maximised by the window manager; restored, it has its own size, which
    // fits on the screen with its frame. (Sized to the whole screen before
    // it is maximised, the restored window would not fit.) With no window
    // manager nothing maximises it and nothing can restore it, so it is
    // given the screen's size itself.
    if (!WindowManagerRuns())
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            mainForm->setGeometry(screen->availableGeometry());
    mainForm->showMaximized();
    report(mainForm);

    ReturnFocusToOpeners();
    aboutBox = new TAboutBox(mainForm);
    // The main window was not active when the splash showed, yet it takes
    // the keyboard when the splash goes.
    SetOpener(aboutBox, mainForm);
    aboutBox->ShowSplash();
    report(aboutBox);

    // Its creation reads the main window's ecoregion, so it comes last.
    calibrateForm = new TCalibrateForm(mainForm->state().sheet, mainForm);
    ConnectCalibrateForm(*mainForm, *calibrateForm);
    report(calibrateForm);

    // What the first windows do not show (the notebook's other pages, the
    // calibration dialog's controls) is built after the splash has painted,
    // so that they paint sooner.
    if (QWindow* splash = aboutBox->windowHandle())
        new AfterFirstPaint(splash,
                            [form = QPointer<TMainForm>(mainForm), dialog = QPointer<TCalibrateForm>(calibrateForm)] {
                                if (form) form->EnsurePagesBuilt();
                                if (dialog) dialog->EnsureBuilt();
                            });

    // The help viewer is made when help is first asked for.
    auto showHelp = [this](const QString& helpFile, int context) { Help()->ShowHelpContext(helpFile, context); };
    mainForm->setHelpHandler(showHelp);
    calibrateForm->setHelpHandler(showHelp);
    mainForm->setAboutHandler([box = aboutBox] { box->About1Click(); });
}

HelpViewer* ApplicationWindows::Help()
{
    if (help == nullptr) help = new HelpViewer(mainForm);
    return help;
}

ApplicationWindows::~ApplicationWindows()
{
    delete calibrateForm;
    delete aboutBox;
    delete mainForm;
}

}  // namespace vorande
