// The main window and the calibration dialog driven as a user would, on the
// offscreen platform, with every message box replaced by a recorder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QComboBox>
#include <QExposeEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include "qt/calibrate_form.h"
#include "qt/chart_area_widget.h"
#include "qt/dialog_seams_qt.h"
#include "qt/main_form.h"
#include "qt/print_qt.h"
#include "qt/startup_qt.h"
#include "qt/string_grid_widget.h"
#include "tests/qt/recording_messages.h"

namespace vorande {
namespace {

// Open and Save dialogs that answer with a given file name.
class ChosenFile : public FileDialogs {
public:
    std::optional<QString> GetSaveFileName(QWidget*, const QString&) override { return path; }
    std::optional<QString> GetOpenFileName(QWidget*, const QString&) override { return path; }
    QString path;
};

class MainFormTest : public testing::Test {
protected:
    MainFormTest() : calibrate(form.state().sheet, &form)
    {
        ConnectCalibrateForm(form, calibrate);
        form.setMessageSink(&messages);
        // As start-up leaves it once the splash has painted.
        form.EnsurePagesBuilt();
        calibrate.EnsureBuilt();
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    template <typename T = QWidget>
    T* Find(const char* name)
    {
        T* widget = form.findChild<T*>(QString::fromLatin1(name));
        if (widget == nullptr) widget = calibrate.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    void Type(const char* box, const QString& text)
    {
        auto* edit = Find<QLineEdit>(box);
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    // The lake of the budget's worked example, observed at 30, 10 and 2.
    void EnterExampleLake()
    {
        Find<QComboBox>("WareaComboBox")->setCurrentText(QStringLiteral("km2"));
        Find<QComboBox>("LareaComboBox")->setCurrentText(QStringLiteral("km2"));
        Type("WareaEditBox", QStringLiteral("10"));
        Type("LareaEditBox", QStringLiteral("2"));
        Type("DepthEditBox", QStringLiteral("5"));
        Type("TPeditBox", QStringLiteral("30"));
        Type("ChlrAeditBox", QStringLiteral("10"));
        Type("SechiEditBox", QStringLiteral("2"));
    }

    QString Text(const char* box) { return Find<QLineEdit>(box)->text(); }

    void SelectPage(const QString& caption)
    {
        auto* notebook = Find<QTabWidget>("TabbedNotebook1");
        for (int i = 0; i < notebook->count(); ++i)
            if (notebook->tabText(i) == caption) notebook->setCurrentIndex(i);
    }

    RecordingMessages messages;
    TMainForm form;
    TCalibrateForm calibrate;
};

TEST(MainFormPages, AHiddenPageIsBuiltWhenFirstShown)
{
    TMainForm form;
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(form.findChild<QWidget*>(QStringLiteral("PaintBox1")), nullptr);
    auto* notebook = form.findChild<QTabWidget*>(QStringLiteral("TabbedNotebook1"));
    notebook->setCurrentIndex(3);
    auto* chart = form.findChild<QWidget*>(QStringLiteral("PaintBox1"));
    ASSERT_NE(chart, nullptr);
    EXPECT_TRUE(chart->isVisible());
    EXPECT_EQ(chart->geometry(), QRect(110, 0, 505, 137));
    notebook->setCurrentIndex(1);
    auto* grid = form.findChild<StringGridWidget*>(QStringLiteral("ChlrStringGrid"));
    ASSERT_NE(grid, nullptr);
    EXPECT_TRUE(grid->isVisible());
    EXPECT_EQ(grid->CellText(0, 4), QStringLiteral("60"));
}

TEST_F(MainFormTest, ControlsSitAtTheirPlaces)
{
    struct Place {
        const char* name;
        int x, y, width, height;
    };
    const Place places[] = {
        {"CalibrateBtn", 8, 8, 89, 25},
        {"CalcButton", 104, 8, 89, 25},
        {"PrintBtn", 200, 8, 89, 25},
        {"SaveBtn", 296, 8, 89, 25},
        {"OpenBtn", 392, 8, 89, 25},
        {"ClearBtn", 488, 8, 89, 25},
        {"HelpBtn", 584, 8, 49, 25},
        {"NameEditBox", 112, 24, 121, 22},
        {"EcoRegComboBox", 112, 48, 81, 22},
        {"WareaEditBox", 112, 72, 121, 22},
        {"WareaComboBox", 240, 72, 65, 22},
        {"LareaEditBox", 112, 96, 121, 22},
        {"LareaComboBox", 240, 96, 65, 22},
        {"DepthEditBox", 112, 120, 121, 22},
        {"DepthComboBox", 240, 120, 65, 22},
        {"TPeditBox", 112, 24, 81, 22},
        {"TPunitComboBox", 200, 24, 73, 22},
        {"ChlrAeditBox", 112, 56, 81, 22},
        {"SechiEditBox", 112, 88, 81, 22},
        {"AlkalinityEditBox", 112, 120, 81, 22},
        {"AlkalinityUnitComboBox", 200, 120, 73, 22},
        {"TabbedNotebook1", 8, 208, 625, 201},
        {"AvgInTPEditBox", 136, 23, 89, 22},
        {"AvgInTPunits", 232, 23, 73, 22},
        {"PhosRetEditBox", 136, 119, 89, 22},
        {"OutVolEditBox", 405, 23, 105, 22},
        {"OutVolUnits", 517, 23, 76, 22},
        {"ResTimeEditBox", 429, 55, 81, 22},
        {"WatLoadUnits", 517, 87, 76, 22},
        {"ChlrStringGrid", 8, 40, 327, 97},
        {"CompStringGrid", 8, 35, 548, 78},
        {"PaintBox1", 110, 0, 505, 137},
        {"AvgTSIeditBox", 72, 15, 25, 22},
        {"SecchiTSIeditBox", 72, 111, 25, 22},
        {"LakeGroupBox", 8, 48, 329, 153},
        {"WaterQualityGroupBox", 344, 48, 289, 153},
    };
    for (const Place& place : places) {
        QWidget* widget = Find(place.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), QRect(place.x, place.y, place.width, place.height)) << place.name;
    }
    EXPECT_EQ(form.windowTitle(), QStringLiteral("KELMORIS"));
    EXPECT_EQ(Find<QTabWidget>("TabbedNotebook1")->tabText(Find<QTabWidget>("TabbedNotebook1")->currentIndex()),
              QStringLiteral("Output"));
    EXPECT_EQ(Find("ToolBar")->width(), form.centralWidget()->width());
}

TEST_F(MainFormTest, ButtonsAndMenusCarryTheirCaptions)
{
    const std::tuple<const char*, const char*, const char*> buttons[] = {
        {"CalibrateBtn", "Calibrate", "Calibrate Model"},
        {"CalcButton", "Calculate", "Calculate Results"},
        {"PrintBtn", "Print", "Print Model Run"},
        {"SaveBtn", "Save", "Save Model Run"},
        {"OpenBtn", "Open", "Open Model Results"},
        {"ClearBtn", "Clear", "Clear All Values"},
        {"HelpBtn", "", "Help"}};
    for (const auto& [name, caption, tip] : buttons) {
        auto* button = form.findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->text(), QString::fromLatin1(caption));
        EXPECT_EQ(button->toolTip(), QString::fromLatin1(tip));
    }
    QStringList menus;
    for (QAction* menu : form.menuBar()->actions()) {
        QStringList items;
        for (QAction* item : menu->menu()->actions()) items << item->text();
        menus << menu->text() + QStringLiteral(": ") + items.join(QStringLiteral(", "));
    }
    EXPECT_EQ(menus,
              QStringList({QStringLiteral("&File: &Open, Open Lakes &Table..., &Printer Setup, P&rint, &Save, &Exit"),
                           QStringLiteral("&Tools: &Calibrate, &Load Target..., Load &Sources..., C&alculate, "
                                          "Cl&ear, Allow &Unsampled Lakes"),
                           QStringLiteral("&Help: &About, &Search")}));
}

TEST_F(MainFormTest, TabOrderCoversEntryBoxesAndButtonsOnly)
{
    QStringList order;
    QWidget* start = Find("CalibrateBtn");
    QWidget* widget = start;
    for (int i = 0; i < 20; ++i) {
        order << widget->objectName();
        widget = widget->nextInFocusChain();
        while (widget != start && (widget->focusPolicy() & Qt::TabFocus) != Qt::TabFocus)
            widget = widget->nextInFocusChain();
    }
    EXPECT_EQ(order.mid(0, 15), QStringList({"CalibrateBtn", "CalcButton", "PrintBtn", "SaveBtn", "OpenBtn", "ClearBtn",
                                             "HelpBtn", "NameEditBox", "WareaEditBox", "LareaEditBox", "DepthEditBox",
                                             "TPeditBox", "ChlrAeditBox", "SechiEditBox", "AlkalinityEditBox"}));
    EXPECT_EQ(Find("EcoRegComboBox")->focusPolicy(), Qt::ClickFocus);
    EXPECT_EQ(Find("TabbedNotebook1")->focusPolicy(), Qt::ClickFocus);
}

TEST_F(MainFormTest, GridCellsFillTheirBoxesWithTheirGridLines)
{
    struct GridCase {
        const char* name;
        int columns, rows, cellWidth;
    };
    for (const GridCase& c : {GridCase{"ChlrStringGrid", 5, 5, 64}, GridCase{"CompStringGrid", 6, 4, 90}}) {
        auto* grid = Find<StringGridWidget>(c.name);
        // A one-pixel frame, then cells of the given size each followed by its line.
        EXPECT_EQ(grid->viewport()->geometry(), QRect(1, 1, grid->width() - 2, grid->height() - 2)) << c.name;
        for (int col = 0; col < c.columns; ++col) {
            EXPECT_EQ(grid->columnViewportPosition(col), col * (c.cellWidth + 1)) << c.name;
            EXPECT_EQ(grid->columnWidth(col), c.cellWidth + 1) << c.name;
        }
        for (int row = 0; row < c.rows; ++row) EXPECT_EQ(grid->rowHeight(row), 19) << c.name;
        EXPECT_EQ(c.columns * (c.cellWidth + 1), grid->viewport()->width()) << c.name;
        EXPECT_EQ(c.rows * 19, grid->viewport()->height()) << c.name;
    }
}

TEST_F(MainFormTest, RangeLegendIsTheRedOfTheRangeLines)
{
    auto* mark = Find<QLabel>("RangeMarkLabel");
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->text(), QStringLiteral("______"));
    EXPECT_EQ(mark->pos(), QPoint(8, 146));
    const QImage image = mark->grab().toImage();
    const QRgb background = image.pixel(0, 0);
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (pixel == background) continue;
            ++inked;
            EXPECT_EQ(pixel, qRgb(255, 0, 0)) << x << "," << y;
        }
    EXPECT_GT(inked, 20);
}

TEST_F(MainFormTest, EnterPressesTheFocusedToolBarButton)
{
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        Type("NameEditBox", QStringLiteral("Long Lake"));
        auto* clear = Find<QPushButton>("ClearBtn");
        clear->setFocus();
        QTest::keyClick(clear, key);
        EXPECT_EQ(Text("NameEditBox"), QString()) << key;
    }
    EnterExampleLake();
    auto* calculate = Find<QPushButton>("CalcButton");
    calculate->setFocus();
    QTest::keyClick(calculate, Qt::Key_Return);
    EXPECT_EQ(Text("AvgInTPEditBox"), QStringLiteral("58"));
}

TEST_F(MainFormTest, SelectorsListPositionFollowsTheModelUnitAfterACalculation)
{
    EnterExampleLake();
    form.CalcButtonClick();
    auto* selector = Find<QComboBox>("OutVolUnits");
    selector->setCurrentIndex(4);  // "L/hr", picked from the list
    ASSERT_EQ(selector->currentText(), QStringLiteral("L/hr"));
    form.CalcButtonClick();
    EXPECT_EQ(selector->currentText(), QStringLiteral("hm3/yr"));
    EXPECT_EQ(selector->currentIndex(), 0);
    selector->setFocus();
    QTest::keyClick(selector, Qt::Key_Down);
    EXPECT_EQ(selector->currentText(), QStringLiteral("ft3/sec"));
    EXPECT_EQ(Text("OutVolEditBox"), QStringLiteral("2.87"));  // 2.56 hm3/yr at 1.12 ft3/sec each
}

TEST_F(MainFormTest, RestoredWindowFitsOnTheScreenWithItsTitleBar)
{
    const QRect available = form.screen()->availableGeometry();
    form.setGeometry(available);  // as large as the screen before it is maximised
    form.showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form.isMaximized(); }));
    form.showNormal();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form.isMaximized(); }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return available.contains(form.frameGeometry()); }))
        << "frame " << form.frameGeometry().x() << "," << form.frameGeometry().y() << " "
        << form.frameGeometry().width() << "x" << form.frameGeometry().height();
    EXPECT_GT(form.geometry().top(), form.frameGeometry().top());  // the title bar is on the screen too
}

TEST_F(MainFormTest, EcoregionDefaultsFollowEveryKeystroke)
{
    auto* box = Find<QComboBox>("EcoRegComboBox");
    auto* streamP = Find<QLineEdit>("StreamEditBox");
    Find<QLineEdit>("V2Editbox")->setText(QStringLiteral("9"));
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), QStringLiteral("W"));
    EXPECT_EQ(streamP->text(), QStringLiteral("1500"));
    EXPECT_EQ(Find<QLineEdit>("V2Editbox")->text(), QStringLiteral("0.202"));
    QTest::keyClicks(box->lineEdit(), QStringLiteral("C"));
    EXPECT_EQ(streamP->text(), QStringLiteral("1500"));
    QTest::keyClicks(box->lineEdit(), QStringLiteral("P"));
    EXPECT_EQ(box->currentText(), QStringLiteral("WCP"));
    EXPECT_EQ(streamP->text(), QStringLiteral("570"));
    EXPECT_EQ(Find<QLineEdit>("PrecipEditBox")->text(), QStringLiteral("0.80"));
    box->setCurrentIndex(1);  // a pick from the list: "CHF"
    EXPECT_EQ(streamP->text(), QStringLiteral("148"));
    EXPECT_EQ(form.state().sheet.EcoRegion, "CHF");
}

TEST_F(MainFormTest, CalibrationVariablesAreLabelledInTheirUnits)
{
    auto* group = Find<QGroupBox>("CalibrationGroupBox");
    QStringList captions;
    for (const QLabel* label : group->findChildren<QLabel*>()) {
        captions << label->text();
        // Each caption ends before its box.
        const QLineEdit* edit = nullptr;
        for (const QLineEdit* candidate : group->findChildren<QLineEdit*>())
            if (candidate->y() == label->y()) edit = candidate;
        ASSERT_NE(edit, nullptr) << label->text().toStdString();
        EXPECT_LT(label->geometry().right(), edit->x()) << label->text().toStdString();
    }
    // The Stream P values (52 to 1,500 ug/L) are parts per billion.
    EXPECT_EQ(captions, QStringList({QStringLiteral("Stream P (ug/L)"), QStringLiteral("Precipitation (m/yr)"),
                                     QStringLiteral("Evaporation (m/yr)"), QStringLiteral("Runoff (m/yr)"),
                                     QStringLiteral("Atom. Load (kg/km2 yr)")}));
}

TEST_F(MainFormTest, CalibrationDialogKeysAndClose)
{
    form.CalibrateBtnClick();
    EXPECT_TRUE(calibrate.isVisible());
    EXPECT_FALSE(form.isEnabled());
    EXPECT_EQ(calibrate.windowTitle(), QStringLiteral("Calibrate"));

    auto* streamP = Find<QLineEdit>("StreamEditBox");
    streamP->setText(QStringLiteral("77"));
    EXPECT_EQ(form.state().sheet.StreamPText, "77");
    QTest::keyClick(streamP, Qt::Key_Escape);  // the Default button: reset, stay open
    EXPECT_EQ(streamP->text(), QStringLiteral("52"));
    EXPECT_TRUE(calibrate.isVisible());

    streamP->setText(QStringLiteral("66"));
    QTest::keyClick(streamP, Qt::Key_Return);  // the OK button
    EXPECT_FALSE(calibrate.isVisible());
    EXPECT_TRUE(form.isEnabled());
    EXPECT_EQ(form.state().sheet.StreamPText, "66");

    form.CalibrateBtnClick();
    streamP->setText(QStringLiteral("55"));
    calibrate.close();  // the title bar: keeps the edit, like OK
    EXPECT_FALSE(calibrate.isVisible());
    EXPECT_TRUE(form.isEnabled());
    EXPECT_EQ(form.state().sheet.StreamPText, "55");
}

TEST_F(MainFormTest, EnterPressesTheFocusedButtonOfTheCalibrationDialog)
{
    int helpRequests = 0;
    calibrate.setHelpHandler([&](const QString&, int context) { helpRequests += context == 100 ? 1 : 0; });
    form.CalibrateBtnClick();
    auto* streamP = Find<QLineEdit>("StreamEditBox");
    streamP->setText(QStringLiteral("77"));
    auto* defaults = calibrate.findChild<QPushButton*>(QStringLiteral("DefaultBtn"));
    defaults->setFocus();
    QTest::keyClick(defaults, Qt::Key_Return);
    EXPECT_EQ(streamP->text(), QStringLiteral("52"));  // reset, not kept by OK
    EXPECT_TRUE(calibrate.isVisible());

    auto* help = calibrate.findChild<QPushButton*>(QStringLiteral("HelpBtn"));
    help->setFocus();
    QTest::keyClick(help, Qt::Key_Enter);
    EXPECT_EQ(helpRequests, 1);
    EXPECT_TRUE(calibrate.isVisible());

    // From an edit box Enter still presses OK.
    streamP->setFocus();
    QTest::keyClick(streamP, Qt::Key_Return);
    EXPECT_FALSE(calibrate.isVisible());
    EXPECT_TRUE(form.isEnabled());
}

TEST_F(MainFormTest, CalibrationDialogFrameIsCentredOnTheScreen)
{
    form.CalibrateBtnClick();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&calibrate));
    QCoreApplication::processEvents();
    const QRect available = calibrate.screen()->availableGeometry();
    const QRect frame = calibrate.frameGeometry();
    const QPoint twiceCentre = frame.topLeft() * 2 + QPoint(frame.width(), frame.height());
    const QPoint twiceScreenCentre = available.topLeft() * 2 + QPoint(available.width(), available.height());
    EXPECT_LE(std::abs(twiceCentre.x() - twiceScreenCentre.x()), 1);
    EXPECT_LE(std::abs(twiceCentre.y() - twiceScreenCentre.y()), 1) << frame.y() << " " << frame.height();
    calibrate.OKBtnClick();
}

TEST_F(MainFormTest, CalibrationDialogComesBackWhenMinimised)
{
    form.CalibrateBtnClick();
    calibrate.setWindowState(calibrate.windowState() | Qt::WindowMinimized);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !calibrate.isMinimized(); }));
    EXPECT_TRUE(calibrate.isVisible());
    EXPECT_FALSE(form.isEnabled());
}

TEST_F(MainFormTest, OpenedTextsShowTheirBeginning)
{
    QTemporaryDir folder;
    ChosenFile dialogs;
    dialogs.path = folder.filePath(QStringLiteral("long.vrd"));
    form.setFileDialogs(&dialogs);
    EnterExampleLake();
    const QString longName = QStringLiteral("Long Lake ") + QString(245, QLatin1Char('x'));
    Type("NameEditBox", longName);
    form.SaveBtnClick();
    Type("NameEditBox", QString());

    form.OpenBtnClick();
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join(QStringLiteral("; ")).toStdString();
    auto* name = Find<QLineEdit>("NameEditBox");
    EXPECT_EQ(name->text(), longName);
    EXPECT_EQ(name->cursorPosition(), 0);
    EXPECT_EQ(Text("AvgInTPEditBox"), QStringLiteral("58"));
}

TEST_F(MainFormTest, OpenOfAPipeIsRefusedAtOnce)
{
    QTemporaryDir folder;
    const QString fifo = folder.filePath(QStringLiteral("silent.vrd"));
    ASSERT_EQ(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
    const int writer = ::open(fifo.toLocal8Bit().constData(), O_RDWR | O_NONBLOCK);  // stays silent
    ASSERT_GE(writer, 0);
    ChosenFile dialogs;
    dialogs.path = fifo;
    form.setFileDialogs(&dialogs);
    Type("NameEditBox", QStringLiteral("Typed Lake"));
    form.OpenBtnClick();
    EXPECT_EQ(messages.messages,
              QStringList({QStringLiteral("Cannot open file \"%1\". It is not a regular file.").arg(fifo)}));
    EXPECT_EQ(Text("NameEditBox"), QStringLiteral("Typed Lake"));
    ::close(writer);
}

TEST_F(MainFormTest, CalculateShowsEveryResultAndClearEmptiesExactlyItsBoxes)
{
    EnterExampleLake();
    Type("NameEditBox", QStringLiteral("Long Lake"));
    Find<QPushButton>("CalcButton")->click();
    EXPECT_TRUE(messages.messages.isEmpty());
    EXPECT_EQ(Text("AvgInTPEditBox"), QStringLiteral("58"));
    EXPECT_EQ(Text("OutVolEditBox"), QStringLiteral("2.56"));
    EXPECT_EQ(Text("PhosRetEditBox"), QStringLiteral("0.69"));
    EXPECT_EQ(Text("CVtpEditBox"), QStringLiteral("NA"));
    EXPECT_EQ(Text("AvgTSIeditBox"), QStringLiteral("52"));
    EXPECT_EQ(Find<StringGridWidget>("CompStringGrid")->CellText(5, 3), QStringLiteral("-1.05"));
    EXPECT_EQ(Find<StringGridWidget>("ChlrStringGrid")->CellText(4, 1), QStringLiteral("13%"));

    Find<QComboBox>("OutVolUnits")->setCurrentText(QStringLiteral("L/day"));
    form.ClearBtnClick();
    for (const char* box :
         {"NameEditBox", "WareaEditBox", "LareaEditBox", "DepthEditBox", "TPeditBox", "ChlrAeditBox", "SechiEditBox",
          "AlkalinityEditBox", "AvgInTPEditBox", "OutVolEditBox", "ResTimeEditBox", "PhosLoadEditBox", "WatLoadEditBox",
          "PhosRetEditBox", "CVtpEditBox", "AvgTSIeditBox", "PhosTSIeditBox", "ChlrATSIeditBox", "SecchiTSIeditBox"})
        EXPECT_EQ(Text(box), QString()) << box;
    EXPECT_EQ(Find<QComboBox>("WareaComboBox")->currentText(), QStringLiteral("km2"));
    EXPECT_EQ(Find<QComboBox>("OutVolUnits")->currentText(), QStringLiteral("L/day"));
    EXPECT_EQ(Find<QComboBox>("EcoRegComboBox")->currentText(), QStringLiteral("NLF"));
    EXPECT_EQ(Find<QLineEdit>("StreamEditBox")->text(), QStringLiteral("52"));
    auto* grid = Find<StringGridWidget>("CompStringGrid");
    EXPECT_EQ(grid->CellText(1, 1), QString());
    EXPECT_EQ(grid->CellText(1, 0), QStringLiteral("Observed"));
    EXPECT_EQ(grid->CellText(0, 3), QStringLiteral("Secchi (m)"));
    EXPECT_FALSE(form.state().run.Calculated);

    // The selectors convert nothing until the next calculation.
    Find<QComboBox>("OutVolUnits")->setCurrentText(QStringLiteral("m3/sec"));
    EXPECT_EQ(Text("OutVolEditBox"), QString());
    form.CalcButtonClick();
    EXPECT_EQ(messages.messages, QStringList({QStringLiteral("Invalid Input Parameter!")}));
}

TEST_F(MainFormTest, UnitSelectorsConvertFromTheRecordOnPickAndKeystroke)
{
    ModelRun& run = form.state().run;
    run.OutVol = 1;
    run.WatLoad = 1;
    run.ResTime = 1;
    run.PhosLoad = 100;
    run.AvgInTP = 50;
    run.CVtp = 25.4;
    run.Calculated = true;
    const std::tuple<const char*, const char*, const char*, const char*> cases[] = {
        {"OutVolUnits", "OutVolEditBox", "ft3/sec", "1.12"},
        {"OutVolUnits", "OutVolEditBox", "m3/sec", "0.03"},
        {"OutVolUnits", "OutVolEditBox", "L/day", "2,739,744.00"},
        {"OutVolUnits", "OutVolEditBox", "L/hr", "114,156.00"},
        {"OutVolUnits", "OutVolEditBox", "gal/day", "724,800.00"},
        {"OutVolUnits", "OutVolEditBox", "gal/hr", "30,200.00"},
        {"OutVolUnits", "OutVolEditBox", "hm3/yr", "1.00"},
        {"WatLoadUnits", "WatLoadEditBox", "ft/yr", "3.28"},
        {"WatLoadUnits", "WatLoadEditBox", "in/day", "0.11"},
        {"WatLoadUnits", "WatLoadEditBox", "m/yr", "1.00"},
        {"ResTimeUnits", "ResTimeEditBox", "days", "365"},
        {"ResTimeUnits", "ResTimeEditBox", "hours", "8760"},
        {"ResTimeUnits", "ResTimeEditBox", "years", "1.0"},
        {"PhosLoadUnits", "PhosLoadEditBox", "lbs/yr", "220"},
        {"PhosLoadUnits", "PhosLoadEditBox", "kg/yr", "100"},
        {"AvgInTPunits", "AvgInTPEditBox", "mg/L", "0.050"},
        {"AvgInTPunits", "AvgInTPEditBox", "ug/L", "50"},
        {"CVtpUnits", "CVtpEditBox", "mg/L", "0.025"},
        {"CVtpUnits", "CVtpEditBox", "ug/L", "25.4"},
    };
    for (const auto& [selector, box, unit, expected] : cases) {
        Find<QComboBox>(selector)->setCurrentText(QString::fromLatin1(unit));
        EXPECT_EQ(Text(box), QString::fromLatin1(expected)) << selector << " " << unit;
    }

    // Typed keystroke by keystroke: "mg/l" is no listed unit, so ug/L it stays.
    auto* selector = Find<QComboBox>("AvgInTPunits");
    selector->lineEdit()->selectAll();
    QTest::keyClicks(selector->lineEdit(), QStringLiteral("mg/L"));
    EXPECT_EQ(Text("AvgInTPEditBox"), QStringLiteral("0.050"));
    selector->lineEdit()->selectAll();
    QTest::keyClicks(selector->lineEdit(), QStringLiteral("mg/l"));
    EXPECT_EQ(selector->currentText(), QStringLiteral("mg/l"));
    EXPECT_EQ(Text("AvgInTPEditBox"), QStringLiteral("50"));
}

TEST_F(MainFormTest, CalculationErrorReachesTheMessageSeamAndKeepsTheDisplays)
{
    EnterExampleLake();
    form.CalcButtonClick();
    ASSERT_TRUE(messages.messages.isEmpty());
    Type("ChlrAeditBox", QStringLiteral("0"));
    Type("TPeditBox", QStringLiteral("60"));
    form.findChild<QAction*>(QStringLiteral("Calculate1"))->trigger();
    EXPECT_EQ(messages.messages, QStringList({QStringLiteral("Floating point division by zero")}));
    // The prediction grid shows the new run, the frequency grid and the TSI boxes the earlier one.
    EXPECT_EQ(Find<StringGridWidget>("CompStringGrid")->CellText(1, 1), QStringLiteral("60"));
    EXPECT_EQ(Find<StringGridWidget>("CompStringGrid")->CellText(1, 2), QStringLiteral("0.0"));
    EXPECT_EQ(Find<StringGridWidget>("ChlrStringGrid")->CellText(1, 1), QStringLiteral("40%"));
    EXPECT_EQ(Text("PhosTSIeditBox"), QStringLiteral("53"));
    EXPECT_TRUE(form.state().run.Calculated);
}

// ---- the TSI chart through the window ---------------------------------------

QRgb PagePixel(ChartAreaWidget* chart, int x, int y) { return chart->Pixels().pixel(x, y); }
bool ShowsPage(ChartAreaWidget* chart, int x, int y) { return qAlpha(PagePixel(chart, x, y)) == 0; }

// What the window system sends when it uncovers a part of the window (in the
// window's own coordinates) or, with no region given, all of it.
void Expose(TMainForm& form, QRegion region = {})
{
    if (region.isEmpty()) region = QRegion(QRect(QPoint(0, 0), form.size()));
    QExposeEvent expose(region);
    QCoreApplication::sendEvent(form.windowHandle(), &expose);
}

// A part of the chart area in the window's coordinates.
QRect ChartPart(TMainForm& form, const QRect& part)
{
    return part.translated(form.chartArea()->mapTo(&form, QPoint(0, 0)));
}

TEST_F(MainFormTest, ChartIsDrawnOnSelectingTsiAndRestoredOnRepaint)
{
    EnterExampleLake();
    form.CalcButtonClick();
    EXPECT_FALSE(form.state().TSIgraphImage.has_value());  // drawn on a page not showing

    SelectPage(QStringLiteral("TSI"));
    ASSERT_TRUE(form.state().TSIgraphImage.has_value());
    ChartAreaWidget* chart = form.chartArea();
    EXPECT_EQ(PagePixel(chart, 100, 89), qRgb(255, 0, 0));  // "NLF" chlorophyll range starts at 20
    EXPECT_EQ(PagePixel(chart, 5 * 52, 20), qRgb(255, 255, 255));
    const QImage captured = chart->Pixels();

    // A repaint of the window copies the captured chart back without
    // recomputing, over whatever the area showed.
    form.state().texts.AvgTSIeditBox = "10";
    form.state().chartArea.Erase();
    Expose(form);
    EXPECT_EQ(chart->Pixels(), captured);
    EXPECT_EQ(chart->grab().toImage().pixel(5 * 52, 20), qRgb(255, 255, 255));  // and it is on the screen

    // A new ecoregion moves the range lines when the page is selected again.
    Find<QComboBox>("EcoRegComboBox")->setCurrentText(QStringLiteral("NGP"));
    SelectPage(QStringLiteral("Output"));
    SelectPage(QStringLiteral("TSI"));
    EXPECT_NE(PagePixel(chart, 100, 89), qRgb(255, 0, 0));
    EXPECT_EQ(PagePixel(chart, 5 * 64, 89), qRgb(255, 0, 0));
    EXPECT_EQ(Text("AvgTSIeditBox"), QStringLiteral("52"));
    // A lake sampled for all three indices has no note beside the average.
    EXPECT_EQ(Find<QLabel>("AvgTSInoteLabel")->text(), QString());
}

TEST_F(MainFormTest, ClearOnTheTsiPagePaintsSilverUntilTheNextRepaint)
{
    EnterExampleLake();
    SelectPage(QStringLiteral("TSI"));
    form.CalcButtonClick();
    ChartAreaWidget* chart = form.chartArea();
    form.ClearBtnClick();
    EXPECT_EQ(chart->grab().toImage().pixel(3, 3), qRgb(192, 192, 192));
    // Uncovering the tool bar only does not touch the chart area.
    Expose(form, QRegion(Find("ToolBar")->geometry()));
    EXPECT_EQ(PagePixel(chart, 3, 3), qRgb(192, 192, 192));
    // Uncovering its left part shows the page there; the rest stays silver.
    Expose(form, QRegion(ChartPart(form, QRect(0, 0, 200, 137))));
    EXPECT_TRUE(ShowsPage(chart, 3, 3));
    EXPECT_TRUE(ShowsPage(chart, 199, 136));
    EXPECT_EQ(PagePixel(chart, 200, 3), qRgb(192, 192, 192));
    Expose(form);
    EXPECT_TRUE(ShowsPage(chart, 400, 3));
    EXPECT_NE(chart->grab().toImage().pixel(400, 3), qRgb(192, 192, 192));
    form.ClearBtnClick();  // nothing to wipe a second time
    EXPECT_TRUE(ShowsPage(chart, 3, 3));
}

TEST_F(MainFormTest, RepaintAfterAFirstRunThatFailsAtAnIndexShowsThePage)
{
    EnterExampleLake();
    Type("SechiEditBox", QStringLiteral("0"));
    SelectPage(QStringLiteral("TSI"));
    form.CalcButtonClick();
    EXPECT_EQ(messages.messages, QStringList({QStringLiteral("Invalid floating point operation")}));
    EXPECT_FALSE(form.state().run.Calculated);
    ChartAreaWidget* chart = form.chartArea();
    EXPECT_EQ(PagePixel(chart, 260, 20), qRgb(0, 128, 60));  // the bands were drawn before the fault
    Expose(form);
    EXPECT_TRUE(ShowsPage(chart, 260, 20));
    EXPECT_TRUE(ShowsPage(chart, 0, 30));
}

TEST_F(MainFormTest, RepaintAfterAFailedRunShowsThePreviousCapture)
{
    EnterExampleLake();
    SelectPage(QStringLiteral("TSI"));
    form.CalcButtonClick();
    ChartAreaWidget* chart = form.chartArea();
    const QImage captured = chart->Pixels();
    Type("TPeditBox", QStringLiteral("60"));
    Type("SechiEditBox", QStringLiteral("0"));
    form.CalcButtonClick();
    EXPECT_EQ(messages.messages, QStringList({QStringLiteral("Invalid floating point operation")}));
    EXPECT_NE(chart->Pixels(), captured);  // the failed run's bands cover the dots
    Expose(form);
    EXPECT_EQ(chart->Pixels(), captured);
    EXPECT_EQ(PagePixel(chart, 5 * 52, 20), qRgb(255, 255, 255));
}

TEST_F(MainFormTest, SelectingTsiRepaintsThePageBeforeTheChart)
{
    EnterExampleLake();
    SelectPage(QStringLiteral("TSI"));
    form.CalcButtonClick();
    form.ClearBtnClick();  // silver all over the area
    SelectPage(QStringLiteral("Output"));
    EnterExampleLake();
    form.CalcButtonClick();
    SelectPage(QStringLiteral("TSI"));
    ChartAreaWidget* chart = form.chartArea();
    EXPECT_TRUE(ShowsPage(chart, 3, 3));      // above the first band
    EXPECT_TRUE(ShowsPage(chart, 504, 136));  // right of the bands
    EXPECT_EQ(PagePixel(chart, 5 * 52, 20), qRgb(255, 255, 255));
    ASSERT_TRUE(form.state().TSIgraphImage.has_value());
    EXPECT_EQ(*form.state().TSIgraphImage, form.state().chartArea);

    // A click on the tab of the page showing draws over what is there.
    form.state().chartArea.Set(504, 136, kSilver);
    form.TabbedNotebook1Click();
    EXPECT_EQ(PagePixel(chart, 504, 136), qRgb(192, 192, 192));
}

TEST_F(MainFormTest, ReselectingTsiAfterAFailedConversionRecomputesFromTheMixedRecord)
{
    EnterExampleLake();
    form.CalcButtonClick();
    Type("TPeditBox", QStringLiteral("0"));
    Type("ChlrAeditBox", QStringLiteral(""));
    form.CalcButtonClick();  // stops at the empty chlorophyll a, after TP became 0
    SelectPage(QStringLiteral("TSI"));
    EXPECT_EQ(messages.messages, QStringList({QStringLiteral("Invalid Input Parameter!"),
                                              QStringLiteral("Invalid floating point operation")}));
    EXPECT_EQ(Text("PhosTSIeditBox"), QStringLiteral("53"));
    EXPECT_EQ(Text("AvgTSIeditBox"), QStringLiteral("52"));
}

// A print dialog that is always confirmed.
class ConfirmingPrintDialogs : public PrintDialogs {
public:
    bool ExecPrintDialog(QPrinter&, QWidget*) override { return true; }
    void ExecPageSetupDialog(QPrinter&, QWidget*) override {}
};

TEST_F(MainFormTest, UnsampledLakeWithAllowUnsampledLakesOn)
{
    auto* allow = Find<QAction>("AllowUnsampled1");
    ASSERT_NE(allow, nullptr);
    EXPECT_TRUE(allow->isCheckable());
    EXPECT_FALSE(allow->isChecked());
    EnterExampleLake();
    Find<QLineEdit>("ChlrAeditBox")->clear();
    SelectPage(QStringLiteral("TSI"));
    EXPECT_FALSE(Find<QLabel>("PredictedLegendLabel")->isVisible());

    // Off, an empty chlorophyll a box is an input error as ever.
    form.CalcButtonClick();
    EXPECT_EQ(messages.messages, QStringList({QStringLiteral("Invalid Input Parameter!")}));
    EXPECT_FALSE(form.state().run.Calculated);

    allow->trigger();
    EXPECT_TRUE(form.state().allowUnsampled);
    EXPECT_TRUE(Find<QLabel>("PredictedLegendLabel")->isVisible());
    EXPECT_TRUE(Find<QLabel>("PredictedMarkLabel")->isVisible());
    form.CalcButtonClick();
    EXPECT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(form.state().run.Calculated);

    auto* comp = Find<StringGridWidget>("CompStringGrid");
    const QStringList chlorophyllRow = {comp->CellText(1, 2), comp->CellText(2, 2), comp->CellText(3, 2),
                                        comp->CellText(4, 2), comp->CellText(5, 2)};
    EXPECT_EQ(chlorophyllRow, QStringList({"NA", "4.6", "2.8", "NA", "NA"}));
    EXPECT_EQ(comp->CellText(1, 1), QStringLiteral("30"));
    auto* chlr = Find<StringGridWidget>("ChlrStringGrid");
    for (int row = 1; row <= 4; ++row) EXPECT_EQ(chlr->CellText(1, row), QStringLiteral("NA")) << row;
    EXPECT_EQ(chlr->CellText(4, 1), QStringLiteral("13%"));
    const QString note = QStringLiteral("The lake was not sampled for chlorophyll a.");
    EXPECT_EQ(Find<QLabel>("NotSampledLabel")->text(), note);
    EXPECT_EQ(Find<QLabel>("ChlrNotSampledLabel")->text(), note);

    // The TSI page: NA for chlorophyll a, the average of the other two
    // ((53.2 + 50.0) / 2 = 51.6), their dots and the predictions' marks.
    EXPECT_EQ(Text("ChlrATSIeditBox"), QStringLiteral("NA"));
    EXPECT_EQ(Text("AvgTSIeditBox"), QStringLiteral("52"));
    // Beside the box, in the strip above the average's band, the note says
    // over how many indices it is taken.
    auto* average = Find<QLabel>("AvgTSInoteLabel");
    EXPECT_EQ(average->text(), QStringLiteral("Average of 2 indices, not 3: total phosphorus and Secchi depth"));
    EXPECT_TRUE(average->isVisible());
    EXPECT_LE(average->geometry().bottom(), 15);
    EXPECT_GT(average->x(), Find<QLineEdit>("AvgTSIeditBox")->geometry().right());
    EXPECT_LE(average->geometry().right(), average->parentWidget()->width());
    ChartAreaWidget* chart = form.chartArea();
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(PagePixel(chart, 5 * 52, 20), qRgb(255, 255, 255));
    EXPECT_NE(PagePixel(chart, 5 * 53, 32 * 2 + 20), qRgb(255, 255, 255));
    // Predicted average 45.1, chlorophyll a 45.6: yellow dots 4 above the baselines.
    EXPECT_EQ(PagePixel(chart, 5 * 45, 26), qRgb(255, 255, 0));
    EXPECT_EQ(PagePixel(chart, 5 * 46, 32 * 2 + 26), qRgb(255, 255, 0));
    EXPECT_EQ(chart->grab().toImage().pixel(5 * 45, 26), qRgb(255, 255, 0));

    // The report prints, NA and all.
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("unsampled.pdf"));
    ConfirmingPrintDialogs dialogs;
    form.setPrintDialogs(&dialogs);
    form.printer().setOutputFormat(QPrinter::PdfFormat);
    form.printer().setOutputFileName(pdf);
    form.PrintBtnClick();
    EXPECT_EQ(messages.messages.size(), 1);
    EXPECT_GT(QFileInfo(pdf).size(), 0);

    // Off again: the chart on show is drawn without the predictions' marks.
    allow->trigger();
    EXPECT_FALSE(Find<QLabel>("PredictedLegendLabel")->isVisible());
    EXPECT_NE(PagePixel(chart, 5 * 45, 26), qRgb(255, 255, 0));
    EXPECT_EQ(PagePixel(chart, 5 * 52, 20), qRgb(255, 255, 255));
}

}  // namespace
}  // namespace vorande
