// The lakes window on the offscreen platform: File, Open Lakes Table... opens
// a table off the window's thread into a grid of its own; the grid sorts,
// filters, copies and opens a lake in the main window; Save Results writes
// vorande-run's bytes; the summary picture is saved and printed.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "qt/lakes_form.h"
#include "qt/lakes_open_qt.h"
#include "qt/main_form.h"
#include "qt/print_qt.h"
#include "tests/qt/recording_messages.h"

namespace vorande {
namespace {

// Runs the main window and its lakes windows as a user would, with recorded messages and scripted
// dialogs standing where a person would answer. The fixture's Open starts a screening and spins
// the event loop until the LakesTableOpener child is gone, then hands back the newest TLakesForm;
// ScreenAgainFor does the same for a second screening in that window. Saved results are compared
// byte for byte with the output of the vorande-run program, started with arguments built from the
// same path, goal and sheet. Dialog answers must be set before the action that asks for them.
QString Example(const char* name)
{
    return QStringLiteral(VORANDE_SOURCE_DIR "/examples/") + QString::fromLatin1(name);
}

QByteArray ReadAll(const QString& path)
{
    // A file that cannot be opened reads as empty, the same as an empty file. Comparisons of two
    // results therefore need one side known not to be empty.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes)
{
    // The bytes are on disk once file goes out of scope, so the table can be opened straight after
    // the call. A failed ASSERT ends only this helper.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A table of count lakes of every ecoregion, their numbers varied from row to
// row; some NGP lakes have too small a watershed for an outflow and fail.
QByteArray GeneratedTable(int count)
{
    // The index k % 4 starts at 1, so Lake 1 is in CHF and Lake 4 in NLF.
    static const char* regions[] = {"NLF", "CHF", "WCP", "NGP"};
    QByteArray table =
        "LakeName,EcoRegion,WatAreaText,WatAreaUnit,SurfAreaText,SurfAreaUnit,MeanDepthText,ObsTPText,"
        "ObsChlrAText,ObsSecchiText\n";
    // The values depend on k alone, so the same count gives the same bytes on each run. Lake 1
    // gets a watershed of 337 HA, a surface of 63 HA, a mean depth of 3, TP 17, chlorophyll a 6
    // and Secchi 0.6.
    for (int k = 1; k <= count; ++k) {
        table += "Lake " + QByteArray::number(k) + "," + regions[k % 4] + "," +
                 QByteArray::number(300 + (k * 37) % 5000) + ",HA," + QByteArray::number(50 + (k * 13) % 400) + ",HA," +
                 QByteArray::number(2 + k % 9) + "," + QByteArray::number(10 + (k * 7) % 150) + "," +
                 QByteArray::number(3 + (k * 3) % 60) + "," + QByteArray::number(0.5 + (k % 30) / 10.0) + "\n";
    }
    return table;
}

class TableDialogs : public FileDialogs {
public:
    // The answers the next dialogs give. They start empty, which stands for a cancelled dialog,
    // and keep their value until a test sets another.
    std::optional<QString> table, results, picture;
    std::optional<QString> GetOpenTableFileName(QWidget*, const QString&) override { return table; }
    std::optional<QString> GetSaveResultsName(QWidget*, const QString&) override { return results; }
    std::optional<QString> GetSavePictureName(QWidget*, const QString&) override { return picture; }
};

// Confirms the print dialog with the printer writing a PDF file.
class PdfPrintDialogs : public PrintDialogs {
public:
    QString pdf;
    bool ExecPrintDialog(QPrinter& printer, QWidget*) override
    {
        // The printer is turned to a PDF file before the dialog reports that it was confirmed, so
        // the printing that follows needs no real printer.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    }
    void ExecPageSetupDialog(QPrinter&, QWidget*) override {}
};

class LakesFormQtTest : public testing::Test {
protected:
    LakesFormQtTest()
    {
        // The window is given plain pointers to members of the fixture, so these have to outlive
        // it; the order of the members below sees to that.
        window.setMessageSink(&messages);
        window.setFileDialogs(&dialogs);
        window.setPrintDialogs(&print);
        print.pdf = folder.filePath(QStringLiteral("summary.pdf"));
    }

    // The table opened, once its screening has ended: its window, or none.
    TLakesForm* Open(const QString& path, const LakesGoal& goal = {})
    {
        window.OpenLakesTable(path, goal);
        // The opener exists for as long as the screening runs, so its absence marks the end,
        // whether the table was shown, refused or cancelled. qWaitFor keeps handling events, which
        // the handover from the other thread needs.
        EXPECT_TRUE(QTest::qWaitFor([this] { return window.findChild<LakesTableOpener*>() == nullptr; }, 60000));
        // The last child is the window opened most recently. After a refusal this would still give
        // an earlier window if one were open, so a test that expects nullptr must start without
        // any.
        const QList<TLakesForm*> windows = window.findChildren<TLakesForm*>();
        return windows.isEmpty() ? nullptr : windows.back();
    }

    QString Cell(TLakesForm& lakes, int row, LakesColumn column)
    {
        const auto& columns = lakes.model().columns();
        // Looks the column up by what it is, since a goal adds columns. For a column not shown, k
        // equals the number of columns and lies past the last one, so ask only for columns the
        // grid has.
        const int k = int(std::find(columns.begin(), columns.end(), column) - columns.begin());
        return lakes.model().data(lakes.model().index(row, k), Qt::DisplayRole).toString();
    }

    // What vorande-run prints on standard output for the same arguments.
    QByteArray VorandeRun(const QString& path, const LakesGoal& goal,
                          const std::optional<std::string>& sheet = std::nullopt)
    {
        QStringList arguments;
        // The arguments come from the program's own LakesTableArguments, so a goal or sheet is
        // passed to vorande-run in one way for all the tests.
        for (const std::string& argument : LakesTableArguments(path.toStdString(), goal, sheet))
            arguments << QString::fromStdString(argument);
        QProcess run;
        run.start(QStringLiteral(VORANDE_RUN_PATH), arguments);
        // A program that cannot be started or does not end within a minute fails here. The output
        // is still returned, and may be empty.
        EXPECT_TRUE(run.waitForFinished(60000));
        return run.readAllStandardOutput();
    }

    // The window's Goal controls set as a user sets them, then Screen Again,
    // waited for.
    void ScreenAgainFor(TLakesForm& lakes, const LakesGoal& goal)
    {
        // Item 0 of the box is "No goal", so kind 0, total phosphorus, is item 1, and a goal of
        // none has to carry -1. The kind goes first, because choosing it enables or disables the
        // other two controls and can put a suggested value in the box.
        lakes.findChild<QComboBox*>(QStringLiteral("LakesGoalKind"))->setCurrentIndex(goal.kindIndex + 1);
        auto* value = lakes.findChild<QLineEdit*>(QStringLiteral("LakesGoalValue"));
        // The value box is disabled when there is no goal, and a user could not type there. The
        // old text is deleted first, so an empty valueText leaves the box empty instead of keeping
        // the suggestion.
        if (value->isEnabled()) {
            value->selectAll();
            QTest::keyClick(value, Qt::Key_Delete);
            QTest::keyClicks(value, QString::fromStdString(goal.valueText));
        }
        auto* confidence = lakes.findChild<QComboBox*>(QStringLiteral("LakesGoalConfidence"));
        // A goal that takes no confidence leaves this box disabled, and goal.confidenceIndex is
        // then not used.
        if (confidence->isEnabled()) confidence->setCurrentIndex(goal.confidenceIndex);
        lakes.findChild<QPushButton*>(QStringLiteral("ScreenAgain"))->click();
        // The window stays the same one through a new screening, so the wait is on its own state
        // and not on a new child.
        EXPECT_TRUE(QTest::qWaitFor([&lakes] { return !lakes.screening(); }, 60000));
    }

    // Members are destroyed in reverse order: window goes first, while the messages, the dialogs
    // and the folder it may still use are alive.
    QTemporaryDir folder;
    RecordingMessages messages;
    TableDialogs dialogs;
    PdfPrintDialogs print;
    TMainForm window;
};

TEST_F(LakesFormQtTest, OpenLakesTableFollowsOpenInTheFileMenu)
{
    const auto* file = window.menuBar()->findChild<QMenu*>(QStringLiteral("File1"));
    ASSERT_NE(file, nullptr);
    const QList<QAction*> items = file->actions();
    ASSERT_GE(items.size(), 2);
    EXPECT_EQ(items[0]->objectName(), QStringLiteral("Open1"));
    EXPECT_EQ(items[1]->objectName(), QStringLiteral("OpenLakesTable1"));
    EXPECT_EQ(items[1]->text(), QStringLiteral("Open Lakes &Table..."));

    // The answer has to be in place before the trigger, since the action asks for the file name at
    // once.
    dialogs.table = Example("lakes.csv");
    items[1]->trigger();
    // Waits for the lakes window itself, not through Open, because here the menu item and not a
    // direct call must start the opening.
    ASSERT_TRUE(QTest::qWaitFor([this] { return window.findChild<TLakesForm*>() != nullptr; }, 60000));
    TLakesForm* lakes = window.findChild<TLakesForm*>();
    EXPECT_TRUE(lakes->isVisible());
    EXPECT_EQ(lakes->windowTitle(), QStringLiteral("lakes.csv"));
    EXPECT_EQ(lakes->model().rowCount(), 6);
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(LakesFormQtTest, TheGridShowsEveryLakeSortsAndFilters)
{
    TLakesForm* lakes = Open(Example("lakes.csv"));
    ASSERT_NE(lakes, nullptr);
    EXPECT_EQ(Cell(*lakes, 0, LakesColumn::Lake), QStringLiteral("Birch Lake"));
    EXPECT_EQ(Cell(*lakes, 0, LakesColumn::EcoRegion), QStringLiteral("NLF"));
    EXPECT_EQ(Cell(*lakes, 0, LakesColumn::AvgTsi), QStringLiteral("47"));
    // 47 is mesotrophic, Horseshoe Lake's 73 hypereutrophic.
    const int avg = 2;
    // The colour is compared through BackgroundRole, which is what the grid's cells are painted
    // from. Row 4 is Horseshoe Lake only while the table is in file order, so this comes before
    // the sorting.
    EXPECT_EQ(lakes->model().data(lakes->model().index(0, avg), Qt::BackgroundRole).value<QColor>(),
              QColor(190, 228, 190));
    EXPECT_EQ(lakes->model().data(lakes->model().index(4, avg), Qt::BackgroundRole).value<QColor>(),
              QColor(232, 170, 140));

    // A click on the heading sorts by the average index, then the other way.
    QHeaderView* header = lakes->grid()->horizontalHeader();
    // Ten pixels in from the left edge keeps the click off the border between two sections, where
    // the header would start a resize instead of a sort.
    const QPoint heading(header->sectionViewportPosition(avg) + 10, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, heading);
    const QStringList ascending = {"Little Pine Lake",     "Birch Lake",        "Clearwater Lake",
                                   "Mud Lake, east basin", "Prairie Rose Lake", "Horseshoe Lake"};
    // Cell reads by the row shown, not by the row of the file, so this checks the order the user
    // sees.
    for (int row = 0; row < 6; ++row) EXPECT_EQ(Cell(*lakes, row, LakesColumn::Lake), ascending[row]);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, heading);
    EXPECT_EQ(Cell(*lakes, 0, LakesColumn::Lake), QStringLiteral("Horseshoe Lake"));

    // The filters: NLF's two lakes; none that did not complete; Mud Lake's
    // 67 alone lies above its ecoregion's range (CHF, 46 to 59).
    auto* region = lakes->findChild<QComboBox*>(QStringLiteral("EcoRegionFilter"));
    region->setCurrentIndex(region->findText(QStringLiteral("NLF")));
    EXPECT_EQ(lakes->model().rowCount(), 2);
    // Back to item 0, no filter, before the next one is tried; the filters would otherwise narrow
    // the rows together and the counts below would not be those of one filter.
    region->setCurrentIndex(0);
    auto* completion = lakes->findChild<QComboBox*>(QStringLiteral("CompletionFilter"));
    completion->setCurrentIndex(2);
    EXPECT_EQ(lakes->model().rowCount(), 0);
    completion->setCurrentIndex(0);
    lakes->findChild<QCheckBox*>(QStringLiteral("ExceedsFilter"))->setChecked(true);
    // ASSERT, since the next line reads row 0, which exists only if a lake is left.
    ASSERT_EQ(lakes->model().rowCount(), 1);
    EXPECT_EQ(Cell(*lakes, 0, LakesColumn::Lake), QStringLiteral("Mud Lake, east basin"));
}

TEST_F(LakesFormQtTest, CtrlCCopiesTheSelectedRowsAsTabSeparatedText)
{
    TLakesForm* lakes = Open(Example("lakes.csv"));
    ASSERT_NE(lakes, nullptr);
    QTableView* grid = lakes->grid();
    grid->setFocus();
    grid->selectRow(0);
    // Select without Clear adds to the selection, so rows 0 and 5 are both selected and the four
    // between them are not. Rows widens the single index to its whole row.
    grid->selectionModel()->select(lakes->model().index(5, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Emptied first, so the text read below can only come from the key press.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    const QStringList lines = QGuiApplication::clipboard()->text().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 4);  // the heading, two lakes, and nothing after the last line end
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Lake\tEcoregion\tAverage TSI\t")));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Birch Lake\tNLF\t47\t")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Little Pine Lake\tNLF\t39\t")));
    // Equal numbers of tabs mean that each lake has a cell under each heading, with empty cells
    // kept in place. A paste into a spreadsheet would otherwise shift the later columns.
    EXPECT_EQ(lines[1].count(QLatin1Char('\t')), lines[0].count(QLatin1Char('\t')));
    EXPECT_EQ(lines[3], QString());
}

TEST_F(LakesFormQtTest, DoubleClickOrEnterOpensTheLakeInTheMainWindow)
{
    TLakesForm* lakes = Open(Example("lakes.csv"));
    ASSERT_NE(lakes, nullptr);
    // The grid needs its final layout before visualRect can give the place to click.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(lakes));
    QTableView* grid = lakes->grid();
    const QModelIndex clearwater = lakes->model().index(1, 0);
    // Qt's item views take a double click only on the item that was pressed before it, so a plain
    // click has to come first, as it does with a real mouse.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(clearwater).center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(clearwater).center());
    EXPECT_EQ(window.state().sheet.LakeName, "Clearwater Lake");
    EXPECT_TRUE(window.state().run.Calculated);
    EXPECT_EQ(window.state().texts.AvgTSIeditBox, "57");
    EXPECT_EQ(window.state().texts.AvgInTPEditBox, "162");  // examples/README.md

    // Enter acts on the current cell, so the current index is moved from Clearwater Lake to Birch
    // Lake before the key press.
    grid->setCurrentIndex(lakes->model().index(0, 0));
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(window.state().sheet.LakeName, "Birch Lake");
    EXPECT_EQ(window.state().texts.AvgInTPEditBox, "57");
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(LakesFormQtTest, AnUnsampledLakeOpensWithUnsampledLakesAllowed)
{
    TLakesForm* lakes = Open(Example("unsampled_lakes.csv"));
    ASSERT_NE(lakes, nullptr);
    auto* allow = window.findChild<QAction*>(QStringLiteral("AllowUnsampled1"));
    // Off at first, so the checked state below shows that opening the lake turned it on.
    EXPECT_FALSE(allow->isChecked());
    lakes->OpenLake(1);  // Tamarack Lake: TP and chlorophyll a not sampled
    EXPECT_TRUE(allow->isChecked());
    EXPECT_TRUE(window.state().run.Calculated);
    // The first of a row's shown texts is the average index, so the main window must show the same
    // rounded text as the grid.
    EXPECT_EQ(window.state().texts.AvgTSIeditBox, lakes->table().rows[1].shown[0]);
    EXPECT_EQ(window.state().texts.PhosTSIeditBox, "NA");
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(LakesFormQtTest, ALakeWithSourcesCalculatesAsItsRowToItsStreamPsText)
{
    TLakesForm* lakes = Open(Example("watershed_sources.csv"), {0, "40", 1});
    ASSERT_NE(lakes, nullptr);
    const LakeRow& birch = lakes->table().rows[0];
    lakes->OpenLake(0);
    // The row ran at the sources' Stream P, 70.839130434777 ug/L; the sheet
    // holds it as Apply Stream P types it, "70.839", at most 0.0005 off, a
    // share of 0.0005 / 70.839 of it. The predicted TP follows the load less
    // than in proportion, and the load the Stream P in proportion: the two
    // predictions differ by at most that share.
    EXPECT_EQ(window.state().sheet.StreamPText, "70.839");
    ASSERT_TRUE(window.state().run.Calculated);
    const double row = birch.Number(LakeNumber::PredTp);
    // For a predicted TP of 50 the allowance is about 0.00035 ug/L, far below what the rounded
    // texts compared next can show.
    EXPECT_LE(std::fabs(double(window.state().run.PredTP) - row), row * 0.0005 / 70.839);
    EXPECT_EQ(window.state().texts.CompStringGrid.Cell(2, 1), birch.shown[5]);
    EXPECT_EQ(window.state().texts.AvgTSIeditBox, birch.shown[0]);
}

TEST_F(LakesFormQtTest, ARefusedTableShowsItsMessageAndNoWindow)
{
    const QString path = folder.filePath(QStringLiteral("twice.csv"));
    // Two columns under the same heading leave no single name for a lake, so the table as a whole
    // is refused and not just one row.
    WriteAll(path, "LakeName,LakeName\nA,B\n");
    EXPECT_EQ(Open(path), nullptr);
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.messages[0].startsWith(path + QStringLiteral(": "))) << messages.messages[0].toStdString();
    // The message is worded as vorande-run's, but without the program's name in front, which would
    // mean nothing in a window.
    EXPECT_FALSE(messages.messages[0].contains(QStringLiteral("vorande-run:")));

    // Messages add up within a test, so the second refusal brings the count to 2 and its text to
    // index 1.
    EXPECT_EQ(Open(folder.filePath(QStringLiteral("none.csv"))), nullptr);
    ASSERT_EQ(messages.messages.size(), 2);
    // In vorande-run's words.
    EXPECT_EQ(messages.messages[1], QStringLiteral("Cannot open file \"") +
                                        folder.filePath(QStringLiteral("none.csv")) +
                                        QStringLiteral("\". No such file or directory"));
}

TEST_F(LakesFormQtTest, CancellingLeavesNoPartialGrid)
{
    const QString path = folder.filePath(QStringLiteral("long.csv"));
    // Twenty thousand lakes keep the screening running long enough for the click on Cancel to
    // arrive before it ends.
    WriteAll(path, GeneratedTable(20000));
    window.OpenLakesTable(path, {});
    auto* progress = window.findChild<QProgressDialog*>(QStringLiteral("LakesProgress"));
    ASSERT_NE(progress, nullptr);
    // QProgressDialog shows itself only after a delay. Shown at once, its button can be clicked
    // without waiting for that.
    progress->show();
    QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
    // The opener must be gone before the window is looked for; checked earlier, a lakes window
    // that came late would go unseen.
    ASSERT_TRUE(QTest::qWaitFor([this] { return window.findChild<LakesTableOpener*>() == nullptr; }, 60000));
    EXPECT_EQ(window.findChild<TLakesForm*>(), nullptr);
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(LakesFormQtTest, SaveResultsWritesWhatVorandeRunWrites)
{
    const QString generated = folder.filePath(QStringLiteral("thousand.csv"));
    WriteAll(generated, GeneratedTable(1000));
    struct Case {
        QString path;
        LakesGoal goal;
    };
    // A goal is written as kind, value and confidence: {0, "20", 1} is total phosphorus at most 20
    // with 75 % confidence. The cases mix text tables, workbooks and generated rows, with and
    // without a goal.
    const std::vector<Case> cases = {
        {Example("lakes.csv"), {}},
        {Example("lakes.csv"), {0, "20", 1}},
        {Example("unsampled_lakes.csv"), {4, "10", 0}},
        {Example("programme_export.csv"), {}},
        {Example("german_export.csv"), {1, "8", 2}},
        {Example("people_headers.csv"), {}},
        {Example("watershed_sources.csv"), {0, "40", 1}},
        // Workbooks saved by LibreOffice (tests/table/workbooks, with their script).
        {QStringLiteral(VORANDE_SOURCE_DIR "/tests/table/workbooks/lakes_libreoffice.xlsx"), {}},
        {QStringLiteral(VORANDE_SOURCE_DIR "/tests/table/workbooks/lakes_libreoffice.ods"), {0, "20", 0}},
        {generated, {}},
        {generated, {0, "25", 2}},
    };
    for (const Case& c : cases) {
        TLakesForm* lakes = Open(c.path, c.goal);
        ASSERT_NE(lakes, nullptr) << c.path.toStdString();
        const QString saved = folder.filePath(QStringLiteral("results.csv"));
        // With the file of the case before removed, a save that writes nothing reads as empty and
        // cannot pass on old bytes.
        QFile::remove(saved);
        dialogs.results = saved;
        lakes->SaveResultsClick();
        const QByteArray expected = VorandeRun(c.path, c.goal);
        // Needed because ReadAll gives an empty array for a missing file: if vorande-run failed
        // too, two empty results would compare equal.
        EXPECT_FALSE(expected.isEmpty());
        // Compared inside EXPECT_TRUE, so a difference prints the path and the goal, not two whole
        // tables.
        EXPECT_TRUE(ReadAll(saved) == expected) << c.path.toStdString() << " goal " << c.goal.kindIndex;
        // Closes the window, so the next Open cannot hand back this one in place of a table that
        // failed to open.
        delete lakes;
    }

    // The goal chosen in the lakes window's own controls, screened again:
    // what vorande-run writes with its --target and --confidence.
    const QString xlsx = QStringLiteral(VORANDE_SOURCE_DIR "/tests/table/workbooks/lakes_libreoffice.xlsx");
    const std::vector<Case> again = {
        {Example("lakes.csv"), {0, "20", 1}},
        {Example("unsampled_lakes.csv"), {4, "10", 0}},
        {Example("german_export.csv"), {1, "8", 2}},
        {Example("watershed_sources.csv"), {2, "1.5", 3}},
        {Example("programme_export.csv"), {3, "55", 1}},
        {generated, {0, "25", 2}},
        {xlsx, {0, "30", 3}},
    };
    for (const Case& c : again) {
        // Opened without a goal, so the goal in the saved file can only come from the window's own
        // controls.
        TLakesForm* lakes = Open(c.path);
        ASSERT_NE(lakes, nullptr) << c.path.toStdString();
        ScreenAgainFor(*lakes, c.goal);
        const QString saved = folder.filePath(QStringLiteral("again.csv"));
        QFile::remove(saved);
        dialogs.results = saved;
        lakes->SaveResultsClick();
        EXPECT_TRUE(ReadAll(saved) == VorandeRun(c.path, c.goal)) << c.path.toStdString() << " " << c.goal.kindIndex;
        delete lakes;
    }
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join('\n').toStdString();
}

TEST_F(LakesFormQtTest, TheWindowsGoalScreensTheTableAgain)
{
    TLakesForm* lakes = Open(Example("lakes.csv"));
    ASSERT_NE(lakes, nullptr);
    auto* kind = lakes->findChild<QComboBox*>(QStringLiteral("LakesGoalKind"));
    auto* value = lakes->findChild<QLineEdit*>(QStringLiteral("LakesGoalValue"));
    auto* confidence = lakes->findChild<QComboBox*>(QStringLiteral("LakesGoalConfidence"));
    auto* heading = lakes->findChild<QLabel*>(QStringLiteral("LakesHeading"));
    // Asks the model again on each call, because a new screening changes which columns there are.
    auto hasColumn = [lakes](LakesColumn column) {
        const auto& columns = lakes->model().columns();
        return std::find(columns.begin(), columns.end(), column) != columns.end();
    };
    // No goal yet: the box says so, the value waits at TP's suggestion.
    EXPECT_EQ(kind->currentText(), QStringLiteral("No goal"));
    EXPECT_EQ(value->text(), QStringLiteral("20"));
    EXPECT_FALSE(value->isEnabled());
    EXPECT_FALSE(confidence->isEnabled());
    EXPECT_FALSE(hasColumn(LakesColumn::AllowableLoad));
    // Sorted by the average index: the order stays through a new screening.
    lakes->grid()->sortByColumn(2, Qt::DescendingOrder);
    EXPECT_EQ(Cell(*lakes, 0, LakesColumn::Lake), QStringLiteral("Horseshoe Lake"));

    ScreenAgainFor(*lakes, {0, "20", 1});
    EXPECT_EQ(lakes->table().goal.kindIndex, 0);
    EXPECT_EQ(lakes->table().goal.valueText, "20");
    EXPECT_TRUE(hasColumn(LakesColumn::AllowableLoad));
    EXPECT_TRUE(hasColumn(LakesColumn::LoadReduction));
    EXPECT_TRUE(heading->text().endsWith(QStringLiteral("Goal: Total phosphorus (ug/L) at most 20, 75 % confidence")))
        << heading->text().toStdString();
    EXPECT_EQ(Cell(*lakes, 0, LakesColumn::Lake), QStringLiteral("Horseshoe Lake"));
    // Only that the cell is filled is checked here; the number itself is covered by the comparison
    // with vorande-run in the test above.
    EXPECT_FALSE(Cell(*lakes, 0, LakesColumn::LoadReduction).isEmpty());
    // The summary counts the lakes by the reduction they need.
    dialogs.picture = folder.filePath(QStringLiteral("goal.svg"));
    lakes->SavePictureClick();
    EXPECT_TRUE(ReadAll(*dialogs.picture).contains("Lakes by the load reduction needed."));

    // The bloom goal takes no confidence; TP's suggested 20 becomes the
    // bloom's 10 % of the time.
    kind->setCurrentIndex(5);
    // Item 5 is goal kind 4, since "No goal" takes item 0.
    EXPECT_FALSE(confidence->isEnabled());
    EXPECT_EQ(value->text(), QStringLiteral("10"));
    // A value that is no number is refused in the window's words; the table stays.
    kind->setCurrentIndex(1);
    // Selecting first makes the typed letters replace the value instead of being added to it.
    value->selectAll();
    QTest::keyClicks(value, QStringLiteral("abc"));
    QTest::keyClick(value, Qt::Key_Return);
    // Return in the value box asks for a new screening. The refusal has to come before any
    // screening starts, which is why nothing is waited for here.
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_EQ(messages.messages[0], QStringLiteral("The goal's value \"abc\" is not a number."));
    EXPECT_FALSE(lakes->screening());
    EXPECT_EQ(lakes->table().goal.valueText, "20");

    // No goal: the columns go, and Save Results writes the table without one.
    ScreenAgainFor(*lakes, {});
    EXPECT_FALSE(lakes->table().goal.Any());
    EXPECT_FALSE(hasColumn(LakesColumn::AllowableLoad));
    dialogs.picture = folder.filePath(QStringLiteral("none.svg"));
    lakes->SavePictureClick();
    EXPECT_FALSE(ReadAll(*dialogs.picture).contains("Lakes by the load reduction needed."));
    dialogs.results = folder.filePath(QStringLiteral("none.csv"));
    lakes->SaveResultsClick();
    // The table was screened with a goal in between, so equal bytes show that nothing of that goal
    // is left in the results.
    EXPECT_TRUE(ReadAll(*dialogs.results) == VorandeRun(Example("lakes.csv"), {}));
    // Still the one message about "abc": the later screenings, pictures and saves reported
    // nothing.
    EXPECT_EQ(messages.messages.size(), 1);
}

TEST_F(LakesFormQtTest, TheSheetBoxScreensAnotherSheetOfTheWorkbook)
{
    const QString xlsx = QStringLiteral(VORANDE_SOURCE_DIR "/tests/table/workbooks/lakes_libreoffice.xlsx");
    TLakesForm* lakes = Open(xlsx, {0, "20", 1});
    ASSERT_NE(lakes, nullptr);
    auto* sheet = lakes->findChild<QComboBox*>(QStringLiteral("LakesSheet"));
    // isVisibleTo asks whether the box would show when its window does, so the answer does not
    // depend on the window being on screen.
    ASSERT_TRUE(sheet->isVisibleTo(lakes));
    ASSERT_EQ(sheet->count(), 3);
    EXPECT_EQ(sheet->currentText(), QStringLiteral("Lakes"));
    auto* notices = lakes->findChild<QPlainTextEdit*>(QStringLiteral("LakesNotices"));
    EXPECT_TRUE(notices->toPlainText().contains(
        QStringLiteral("lakes_libreoffice.xlsx: sheet \"Lakes\" is read (1 of 3; choose another in the Sheet box)")))
        << notices->toPlainText().toStdString();
    // The notice names the Sheet box in place of vorande-run's option, which a user of the window
    // cannot give.
    EXPECT_FALSE(notices->toPlainText().contains(QStringLiteral("--sheet")));
    EXPECT_EQ(lakes->model().rowCount(), 5);

    // Picked, the sheet is screened at once, for the goal.
    sheet->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user. The
    // signal is sent by hand, and the screening starts from it without Screen Again.
    emit sheet->activated(1);
    ASSERT_TRUE(QTest::qWaitFor([lakes] { return !lakes->screening(); }, 60000));
    EXPECT_EQ(lakes->table().sheet, "Dates");
    EXPECT_EQ(lakes->model().rowCount(), 2);
    EXPECT_EQ(sheet->currentText(), QStringLiteral("Dates"));
    EXPECT_TRUE(notices->toPlainText().contains(QStringLiteral("sheet \"Dates\" is read (2 of 3)")));
    dialogs.results = folder.filePath(QStringLiteral("dates.csv"));
    lakes->SaveResultsClick();
    // The goal set when the workbook was opened must carry over to the new sheet, so vorande-run
    // gets both the goal and the sheet name.
    EXPECT_TRUE(ReadAll(*dialogs.results) == VorandeRun(xlsx, {0, "20", 1}, "Dates"));
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join('\n').toStdString();

    // A text table has no sheet to choose.
    TLakesForm* text = Open(Example("lakes.csv"));
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->findChild<QComboBox*>(QStringLiteral("LakesSheet"))->isVisibleTo(text));
}

TEST_F(LakesFormQtTest, ScreenAgainCancelledKeepsTheTableShown)
{
    const QString path = folder.filePath(QStringLiteral("long.csv"));
    WriteAll(path, GeneratedTable(20000));
    TLakesForm* lakes = Open(path);
    ASSERT_NE(lakes, nullptr);
    // The first screening has to be complete, so that there is a full table for the cancelled one
    // to leave untouched.
    ASSERT_EQ(lakes->model().rowCount(), 20000);
    lakes->findChild<QComboBox*>(QStringLiteral("LakesGoalKind"))->setCurrentIndex(1);
    lakes->ScreenAgainClick();
    // Checked before the click on Cancel: had the screening ended already, the rest of the test
    // would cancel nothing.
    ASSERT_TRUE(lakes->screening());
    auto* progress = lakes->findChild<QProgressDialog*>(QStringLiteral("LakesProgress"));
    ASSERT_NE(progress, nullptr);
    progress->show();
    QTest::mouseClick(progress->findChild<QPushButton*>(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([lakes] { return !lakes->screening(); }, 60000));
    // Goal and rows are both still those of the first screening. A table taken over in part would
    // show the new goal or fewer rows.
    EXPECT_FALSE(lakes->table().goal.Any());
    EXPECT_EQ(lakes->model().rowCount(), 20000);
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(LakesFormQtTest, TheSummaryPictureIsSavedAsPngAndSvg)
{
    TLakesForm* lakes = Open(Example("lakes.csv"), {0, "20", 1});
    ASSERT_NE(lakes, nullptr);
    // A name without an extension: the picture is written as PNG, with .png added to the name, as
    // the next line reads it.
    dialogs.picture = folder.filePath(QStringLiteral("summary"));
    lakes->SavePictureClick();
    const QImage png(folder.filePath(QStringLiteral("summary.png")));
    // The PNG has twice the summary's width and height in pixels, so four times as many pixels as
    // the drawing has units.
    EXPECT_EQ(png.size(), QSize(2 * kLakesSummaryWidth, 2 * kLakesSummaryHeight));
    EXPECT_EQ(png.text(QStringLiteral("Title")), QStringLiteral("lakes.csv"));
    dialogs.picture = folder.filePath(QStringLiteral("summary.svg"));
    lakes->SavePictureClick();
    const QByteArray svg = ReadAll(*dialogs.picture);
    EXPECT_TRUE(svg.contains("<title>lakes.csv</title>"));
    EXPECT_TRUE(svg.contains("Lakes by the load reduction needed."));
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(LakesFormQtTest, PrintSummaryPrintsThePictureAndTheRowsOnNumberedPages)
{
    // Thirty lakes are enough to need a second page: 23 fit under the picture and 7 are left over.
    const QString path = folder.filePath(QStringLiteral("thirty.csv"));
    WriteAll(path, GeneratedTable(30));
    TLakesForm* lakes = Open(path);
    ASSERT_NE(lakes, nullptr);
    lakes->PrintSummaryClick();
    ASSERT_TRUE(messages.messages.isEmpty()) << messages.messages.join('\n').toStdString();
    QProcess info;
    // pdfinfo and pdftotext must be installed and on the path. If one cannot start,
    // waitForFinished returns false and the test stops there.
    info.start(QStringLiteral("pdfinfo"), {print.pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QByteArray about = info.readAllStandardOutput();
    // The line end after the 2 is part of the pattern, so 20 or more pages would not match.
    EXPECT_TRUE(QString::fromUtf8(about).contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))))
        << about.toStdString();
    // 23 lakes on the first page under the picture, the other 7 on the second.
    for (int page = 1; page <= 2; ++page) {
        QProcess text;
        // The -f and -l options name the same page, so the text is that of one page alone, and "-"
        // sends it to standard output.
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                                 QString::number(page), print.pdf, QStringLiteral("-")});
        ASSERT_TRUE(text.waitForFinished(30000));
        const QString shown = QString::fromUtf8(text.readAllStandardOutput());
        EXPECT_TRUE(shown.contains(QStringLiteral("VORANDE lakes summary: thirty.csv"))) << page;
        EXPECT_TRUE(shown.contains(QStringLiteral("thirty.csv, page %1 of 2").arg(page))) << page;
        // Comparing with page == 1 checks both ways: Lake 23 is on the first page and not on the
        // second. Either a line end or a space may follow the name, depending on how pdftotext
        // lays out the row.
        EXPECT_EQ(shown.contains(QStringLiteral("Lake 23\n")) || shown.contains(QStringLiteral("Lake 23 ")), page == 1)
            << shown.toStdString();
        EXPECT_EQ(shown.contains(QStringLiteral("Lake 30")), page == 2) << page;
        // The picture's caption stands for the picture, which must not be drawn again on the
        // second page.
        EXPECT_EQ(shown.contains(QStringLiteral("Average trophic state index")), page == 1) << page;
    }
}

}  // namespace
}  // namespace vorande
