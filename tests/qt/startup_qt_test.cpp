// Start-up as a whole: the three windows in their order and their state after
// it, the splash's end, Help, About, and the help requests of the main window
// and the Calibrate dialog reaching the help viewer.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "qt/about_box_form.h"
#include "qt/calibrate_form.h"
#include "qt/help_viewer_qt.h"
#include "qt/main_form.h"
#include "qt/startup_qt.h"
#include "qt/string_grid_widget.h"

namespace vorande {
namespace {

const QStringList kWindowNames = {QStringLiteral("MainForm"), QStringLiteral("AboutBox"),
                                  QStringLiteral("CalibrateForm")};

// The state of the windows at the moment one of them has been created.
struct Snapshot {
    QString created;
    QStringList windowsThere;
    bool mainVisible = false;
    bool mainEnabled = false;
    bool mainMaximized = false;
    bool aboutVisible = false;
    bool hiddenPagesBuilt = false;
};

QWidget* TopLevel(const QString& name)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == name) return window;
    return nullptr;
}

Snapshot Take(QWidget* created)
{
    Snapshot snapshot;
    snapshot.created = created->objectName();
    for (const QString& name : kWindowNames)
        if (TopLevel(name) != nullptr) snapshot.windowsThere << name;
    if (QWidget* main = TopLevel(QStringLiteral("MainForm"))) {
        snapshot.mainVisible = main->isVisible();
        snapshot.mainEnabled = main->isEnabled();
        snapshot.mainMaximized = main->isMaximized();
        snapshot.hiddenPagesBuilt = main->findChild<QWidget*>(QStringLiteral("PaintBox1")) != nullptr;
    }
    if (QWidget* about = TopLevel(QStringLiteral("AboutBox"))) snapshot.aboutVisible = about->isVisible();
    return snapshot;
}

class StartupTest : public testing::Test {
protected:
    StartupTest() : windows([this](QWidget* created) { snapshots.push_back(Take(created)); }) {}

    template <typename T = QWidget>
    T* Find(QWidget* window, const char* name)
    {
        T* widget = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    QTimer* SplashTimer() { return Find<QTimer>(windows.aboutBox, "Timer1"); }

    // The splash's one timer firing, without waiting three seconds.
    void EndSplash()
    {
        SplashTimer()->setInterval(1);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !SplashTimer()->isActive(); }, 2000));
        ASSERT_TRUE(windows.mainForm->isEnabled());
    }

    std::vector<Snapshot> snapshots;
    ApplicationWindows windows;
};

TEST_F(StartupTest, CreatesTheThreeWindowsInOrder)
{
    ASSERT_EQ(snapshots.size(), 3u);
    EXPECT_EQ(snapshots[0].created, QStringLiteral("MainForm"));
    EXPECT_EQ(snapshots[1].created, QStringLiteral("AboutBox"));
    EXPECT_EQ(snapshots[2].created, QStringLiteral("CalibrateForm"));
    EXPECT_EQ(snapshots[0].windowsThere, QStringList{QStringLiteral("MainForm")});
    EXPECT_EQ(snapshots[1].windowsThere, kWindowNames.mid(0, 2));
    EXPECT_EQ(snapshots[2].windowsThere, kWindowNames);
    // The main window is up, maximised and disabled before the box comes,
    // and the splash is showing when the dialog is created.
    for (const Snapshot& snapshot : snapshots) {
        EXPECT_TRUE(snapshot.mainVisible) << snapshot.created.toStdString();
        EXPECT_TRUE(snapshot.mainMaximized) << snapshot.created.toStdString();
        EXPECT_FALSE(snapshot.mainEnabled) << snapshot.created.toStdString();
    }
    EXPECT_FALSE(snapshots[0].aboutVisible);
    EXPECT_TRUE(snapshots[1].aboutVisible);
    EXPECT_TRUE(snapshots[2].aboutVisible);
}

TEST_F(StartupTest, BuildsTheHiddenPagesAfterTheSplashHasPainted)
{
    for (const Snapshot& snapshot : snapshots)
        EXPECT_FALSE(snapshot.hiddenPagesBuilt) << snapshot.created.toStdString();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(windows.aboutBox));
    TMainForm* main = windows.mainForm;
    EXPECT_TRUE(QTest::qWaitFor([main] { return main->findChild<QWidget*>(QStringLiteral("PaintBox1")) != nullptr; }));
    for (const char* name : {"ChlrStringGrid", "CompStringGrid", "AvgTSIeditBox"})
        EXPECT_NE(main->findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
    auto* grid = main->findChild<StringGridWidget*>(QStringLiteral("ChlrStringGrid"));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->CellText(1, 0), QStringLiteral("Observed"));  // the headings are shown
    EXPECT_FALSE(grid->isHidden());
    // The input groups and the notebook, made after the window was shown, show.
    for (const char* name : {"LakeGroupBox", "WaterQualityGroupBox", "TabbedNotebook1", "NameEditBox"}) {
        auto* widget = main->findChild<QWidget*>(QString::fromLatin1(name));
        ASSERT_NE(widget, nullptr) << name;
        EXPECT_TRUE(widget->isVisible()) << name;
    }
}

TEST_F(StartupTest, TheMainWindowShowsItsToolBarFirstAndItsInputsOnceTheSplashHasPainted)
{
    // Created, the main window has its tool bar and menus; the rest follows
    // the splash's first paint, so that both paint sooner.
    EXPECT_NE(windows.mainForm->findChild<QWidget*>(QStringLiteral("CalcButton")), nullptr);
    EXPECT_EQ(windows.mainForm->findChild<QWidget*>(QStringLiteral("LakeGroupBox")), nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(windows.aboutBox));
    EXPECT_TRUE(QTest::qWaitFor(
        [this] { return windows.mainForm->findChild<QWidget*>(QStringLiteral("LakeGroupBox")) != nullptr; }));
    // Its texts are the state's from the start: the ecoregion's defaults.
    auto* ecoregion = windows.mainForm->findChild<QComboBox*>(QStringLiteral("EcoRegComboBox"));
    ASSERT_NE(ecoregion, nullptr);
    EXPECT_EQ(ecoregion->currentText(), QStringLiteral("NLF"));
}

TEST_F(StartupTest, LeavesTheMainWindowMaximisedAndDisabledUnderTheSplash)
{
    TMainForm* main = windows.mainForm;
    EXPECT_TRUE(main->isVisible());
    EXPECT_TRUE(main->isMaximized());
    EXPECT_FALSE(main->isEnabled());

    TAboutBox* box = windows.aboutBox;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(box));
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(Find(box, "OKButton")->isVisible());
    EXPECT_TRUE(SplashTimer()->isActive());
    EXPECT_EQ(SplashTimer()->interval(), 3000);
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    EXPECT_LE((box->geometry().center() - centre).manhattanLength(), 1);
    EXPECT_EQ(QApplication::activeModalWidget(), box);

    EXPECT_FALSE(windows.calibrateForm->isVisible());
    EXPECT_EQ(windows.help, nullptr);  // made on the first help request
    EXPECT_FALSE(QApplication::windowIcon().isNull());
}

TEST_F(StartupTest, TheMainWindowRestoredFitsOnTheScreen)
{
    TMainForm* main = windows.mainForm;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main));
    main->showNormal();
    ASSERT_TRUE(QTest::qWaitFor([main] { return !main->isMaximized(); }));
    const QRect available = main->screen()->availableGeometry();
    EXPECT_TRUE(QTest::qWaitFor([&] { return available.contains(main->frameGeometry()); }));
}

TEST_F(StartupTest, FillsTheCalibrateDialogWithTheNlfDefaults)
{
    const std::pair<const char*, const char*> defaults[] = {
        {"StreamEditBox", "52"}, {"PrecipEditBox", "0.74"}, {"EvapEditBox", "0.61"}, {"RunoffEditBox", "0.23"},
        {"AtmosEditBox", "15"},  {"V1EditBox", "0.01"},     {"V2Editbox", "0.202"},  {"V3EditBox", "0.04"},
        {"V4EditBox", "0.126"},  {"V5EditBox", "0.038"},    {"V6EditBox", "0.027"},  {"V7EditBox", "0.071"},
        {"V8EditBox", "0.019"},  {"S1EditBox", "0.48"},     {"S2EditBox", "0.20"},
    };
    // The controls are built once the splash has painted.
    EXPECT_EQ(windows.calibrateForm->findChild<QLineEdit*>(QStringLiteral("StreamEditBox")), nullptr);
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return windows.calibrateForm->findChild<QLineEdit*>(QStringLiteral("StreamEditBox")) != nullptr; }));
    for (const auto& [name, text] : defaults) {
        auto* edit = Find<QLineEdit>(windows.calibrateForm, name);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), QString::fromLatin1(text)) << name;
    }
    const InputSheet& sheet = windows.mainForm->state().sheet;
    EXPECT_EQ(sheet.EcoRegion, "NLF");
    EXPECT_EQ(sheet.StreamPText, "52");
    EXPECT_EQ(sheet.S2Text, "0.20");
}

TEST_F(StartupTest, TheMainWindowIgnoresInputUntilTheSplashGoes)
{
    auto* helpButton = Find<QPushButton>(windows.mainForm, "HelpBtn");
    QTest::mouseClick(helpButton, Qt::LeftButton);
    EXPECT_EQ(windows.Help()->LastRequest().outcome, HelpViewer::Outcome::NoRequest);

    EndSplash();
    EXPECT_FALSE(windows.aboutBox->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    QTest::mouseClick(helpButton, Qt::LeftButton);
    EXPECT_EQ(windows.Help()->LastRequest().context, 0);
}

TEST_F(StartupTest, TheSplashClosedEarlyAndAboutOpenedAgainGoWithTheTimer)
{
    QTest::keyClick(windows.aboutBox, Qt::Key_Escape);
    EXPECT_FALSE(windows.aboutBox->isVisible());
    EXPECT_TRUE(windows.mainForm->isEnabled());

    Find<QAction>(windows.mainForm, "About1")->trigger();
    EXPECT_TRUE(windows.aboutBox->isVisible());
    EXPECT_TRUE(Find(windows.aboutBox, "OKButton")->isVisible());
    EXPECT_FALSE(windows.mainForm->isEnabled());

    EndSplash();
    EXPECT_FALSE(windows.aboutBox->isVisible());
    EXPECT_TRUE(windows.mainForm->isEnabled());
}

TEST_F(StartupTest, HelpAboutHoldsTheMainWindowUntilOk)
{
    EndSplash();
    Find<QAction>(windows.mainForm, "About1")->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(windows.aboutBox));
    auto* ok = Find<QPushButton>(windows.aboutBox, "OKButton");
    EXPECT_TRUE(ok->isVisible());
    EXPECT_FALSE(windows.mainForm->isEnabled());
    EXPECT_EQ(QApplication::activeModalWidget(), windows.aboutBox);

    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_FALSE(windows.aboutBox->isVisible());
    EXPECT_TRUE(windows.mainForm->isEnabled());
}

// A window of ours opened from another and closed as the user closes it.
struct FocusCase {
    const char* name;
    std::function<QWidget*(ApplicationWindows&)> open;  // the window it opened, active
    std::function<void(QWidget*)> close;
    std::function<QWidget*(ApplicationWindows&)> opener;  // what takes the keyboard back
};

void PrintTo(const FocusCase& focusCase, std::ostream* out) { *out << focusCase.name; }

class FocusReturnTest : public StartupTest, public testing::WithParamInterface<FocusCase> {};

TEST_P(FocusReturnTest, TheOpenerHasTheKeyboardAfterTheWindowCloses)
{
    EndSplash();
    ASSERT_TRUE(QTest::qWaitForWindowActive(windows.mainForm));
    QWidget* opened = GetParam().open(windows);
    ASSERT_NE(opened, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([opened] { return QApplication::activeWindow() == opened; }, 2000));
    GetParam().close(opened);
    ASSERT_FALSE(opened->isVisible());
    QWidget* opener = GetParam().opener(windows);
    EXPECT_TRUE(QTest::qWaitFor([opener] { return QApplication::activeWindow() == opener; }, 2000))
        << (QApplication::activeWindow() == nullptr ? "none"
                                                    : QApplication::activeWindow()->objectName().toStdString());
}

QWidget* Trigger(ApplicationWindows& w, const char* action, const char* opens)
{
    w.mainForm->findChild<QAction*>(QString::fromLatin1(action))->trigger();
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String(opens) && window->isVisible()) return window;
    return nullptr;
}

QWidget* OpenLoadTarget(ApplicationWindows& w) { return Trigger(w, "LoadTarget1", "LoadTargetForm"); }

void Press(QWidget* window, const char* button)
{
    auto* found = window->findChild<QPushButton*>(QString::fromLatin1(button));
    ASSERT_NE(found, nullptr) << button;
    QTest::mouseClick(found, Qt::LeftButton);
}

QWidget* MainWindowOf(ApplicationWindows& w) { return w.mainForm; }

INSTANTIATE_TEST_SUITE_P(
    StartupTest, FocusReturnTest,
    testing::Values(FocusCase{"CalibrateOk",
                              [](ApplicationWindows& w) -> QWidget* {
                                  QTest::mouseClick(w.mainForm->findChild<QPushButton*>(QStringLiteral("CalibrateBtn")),
                                                    Qt::LeftButton);
                                  return w.calibrateForm;
                              },
                              [](QWidget* dialog) { Press(dialog, "OKBtn"); }, MainWindowOf},
                    FocusCase{"LoadTargetEscape", OpenLoadTarget,
                              [](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); }, MainWindowOf},
                    FocusCase{"LoadTargetClose", OpenLoadTarget,
                              [](QWidget* dialog) { Press(dialog, "TargetCloseBtn"); }, MainWindowOf},
                    FocusCase{"AboutOk", [](ApplicationWindows& w) { return Trigger(w, "About1", "AboutBox"); },
                              [](QWidget* box) { Press(box, "OKButton"); }, MainWindowOf},
                    FocusCase{"HelpFromTheMainWindow",
                              [](ApplicationWindows& w) -> QWidget* {
                                  w.mainForm->findChild<QAction*>(QStringLiteral("Search1"))->trigger();
                                  return w.Help();
                              },
                              [](QWidget* viewer) { Press(viewer, "CloseButton"); }, MainWindowOf},
                    FocusCase{"HelpFromLoadTarget",
                              [](ApplicationWindows& w) -> QWidget* {
                                  QWidget* dialog = OpenLoadTarget(w);
                                  if (!QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; },
                                                       2000))
                                      return nullptr;
                                  Press(dialog, "TargetHelpBtn");
                                  return w.Help();
                              },
                              [](QWidget* viewer) { Press(viewer, "CloseButton"); },
                              [](ApplicationWindows& w) -> QWidget* {
                                  return w.mainForm->findChild<QWidget*>(QStringLiteral("LoadTargetForm"));
                              }}),
    [](const testing::TestParamInfo<FocusCase>& info) { return std::string(info.param.name); });

TEST_F(StartupTest, TheMainWindowHasTheKeyboardWhenTheSplashGoes)
{
    ASSERT_TRUE(QTest::qWaitForWindowActive(windows.aboutBox));
    EndSplash();
    EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == windows.mainForm; }, 2000));
}

struct HelpCase {
    const char* name;
    int context;
    // Asks for help the way the user does.
    std::function<void(ApplicationWindows&)> ask;
};

void PrintTo(const HelpCase& helpCase, std::ostream* out) { *out << helpCase.name; }

class HelpRequestTest : public StartupTest, public testing::WithParamInterface<HelpCase> {};

TEST_P(HelpRequestTest, ReachesTheViewerWithTheHelpFileAndTheContext)
{
    EndSplash();
    GetParam().ask(windows);

    const HelpViewer::Request& request = windows.Help()->LastRequest();
    EXPECT_EQ(request.helpFile, QStringLiteral("vorhelp.hlp"));
    EXPECT_EQ(request.context, GetParam().context);
    // The program's own help file is found from the build folder.
    EXPECT_EQ(request.outcome, HelpViewer::Outcome::Shown);
    EXPECT_TRUE(windows.Help()->isVisible());
    EXPECT_EQ(windows.Help()->Browser()->source().fragment(), HelpAnchor(GetParam().context));
}

INSTANTIATE_TEST_SUITE_P(
    StartupTest, HelpRequestTest,
    testing::Values(
        HelpCase{"HelpButton", 0,
                 [](ApplicationWindows& w) {
                     QTest::mouseClick(w.mainForm->findChild<QPushButton*>(QStringLiteral("HelpBtn")), Qt::LeftButton);
                 }},
        HelpCase{"HelpSearch", 0,
                 [](ApplicationWindows& w) { w.mainForm->findChild<QAction*>(QStringLiteral("Search1"))->trigger(); }},
        HelpCase{
            "CalibrateDialogHelp", 100,
            [](ApplicationWindows& w) {
                QTest::mouseClick(w.mainForm->findChild<QPushButton*>(QStringLiteral("CalibrateBtn")), Qt::LeftButton);
                ASSERT_TRUE(w.calibrateForm->isVisible());
                ASSERT_TRUE(QTest::qWaitForWindowExposed(w.calibrateForm));
                QTest::mouseClick(w.calibrateForm->findChild<QPushButton*>(QStringLiteral("HelpBtn")), Qt::LeftButton);
                // The dialog stays up, and the help it asked for is its own.
                EXPECT_TRUE(w.calibrateForm->isVisible());
                EXPECT_EQ(w.Help()->windowHandle()->transientParent(), w.calibrateForm->windowHandle());
            }}),
    [](const testing::TestParamInfo<HelpCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorande
