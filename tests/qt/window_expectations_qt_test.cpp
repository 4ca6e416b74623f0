// What a desktop user expects of the windows, on the offscreen platform: the
// scenario table selected and copied, the picture's data saved as
// vorande-run writes it, a word found in the help, a file dropped on the main
// window, and tool tips on the controls.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>

#include "qt/help_viewer_qt.h"
#include "qt/lakes_form.h"
#include "qt/load_response_section.h"
#include "qt/load_sources_form.h"
#include "qt/load_target_form.h"
#include "qt/main_form.h"
#include "qt/widget_kit_qt.h"
#include "tests/qt/recording_messages.h"

namespace vorande {
namespace {

const QString kBirch = QStringLiteral(VORANDE_SOURCE_DIR "/examples/birch_lake_nlf.vrd");

class ChosenFiles : public FileDialogs {
public:
    std::optional<QString> open, data;
    std::optional<QString> GetOpenFileName(QWidget*, const QString&) override { return open; }
    std::optional<QString> GetSaveDataName(QWidget*, const QString&) override { return data; }
};

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class WindowExpectationsTest : public testing::Test {
protected:
    WindowExpectationsTest()
    {
        form.setMessageSink(&messages);
        form.setFileDialogs(&files);
        form.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
    }

    void OpenBirch()
    {
        files.open = kBirch;
        form.OpenBtnClick();
        ASSERT_TRUE(messages.messages.isEmpty()) << messages.messages.join(QStringLiteral("; ")).toStdString();
    }

    // The Load Target dialog at a TP goal of 15 ug/L and 90 %.
    TLoadTargetForm* OpenTarget()
    {
        form.findChild<QAction*>(QStringLiteral("LoadTarget1"))->trigger();
        auto* dialog = form.findChild<TLoadTargetForm*>();
        EXPECT_NE(dialog, nullptr);
        if (dialog == nullptr) return nullptr;
        dialog->findChild<QComboBox*>(QStringLiteral("GoalComboBox"))->setCurrentIndex(0);
        auto* value = dialog->findChild<QLineEdit*>(QStringLiteral("ValueEditBox"));
        value->clear();
        QTest::keyClicks(value, QStringLiteral("15"));
        dialog->findChild<QComboBox*>(QStringLiteral("ConfidenceComboBox"))->setCurrentIndex(2);
        return dialog;
    }

    QTemporaryDir folder;
    RecordingMessages messages;
    ChosenFiles files;
    TMainForm form;
};

TEST_F(WindowExpectationsTest, TheScenarioTableIsSelectedAndCopiedAsTabSeparatedText)
{
    OpenBirch();
    TLoadTargetForm* dialog = OpenTarget();
    ASSERT_NE(dialog, nullptr);
    auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("ScenarioGrid"));
    const ScenarioTableView& scenarios = dialog->responseSection().view().scenarios;
    ASSERT_EQ(scenarios.rows.size(), 5u);
    EXPECT_NE(table->focusPolicy(), Qt::NoFocus);
    table->setFocus();
    // Today's and the 10 % cut's loads and predictions.
    table->setCurrentCell(0, 1);
    QTest::keyClick(table, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(table, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    const QString expected = QStringLiteral("Load (kg/yr)\tPredicted\n%1\t%2\n%3\t%4\n")
                                 .arg(ToQt(scenarios.rows[0][1]), ToQt(scenarios.rows[0][2]),
                                      ToQt(scenarios.rows[1][1]), ToQt(scenarios.rows[1][2]));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);
    // Ctrl+A and Ctrl+C: the whole table under its headings.
    QTest::keyClick(table, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text().count(QLatin1Char('\n')), 6);
    EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("Scenario\tLoad (kg/yr)\tPredicted\t")));
}

// The same lake and goal give the same bytes as vorande-run --response-csv.
TEST_F(WindowExpectationsTest, SaveDataWritesWhatVorandeRunWrites)
{
    OpenBirch();
    TLoadTargetForm* dialog = OpenTarget();
    ASSERT_NE(dialog, nullptr);
    auto* save = dialog->findChild<QPushButton*>(QStringLiteral("SaveDataBtn"));
    ASSERT_NE(save, nullptr);
    auto* picture = dialog->findChild<QPushButton*>(QStringLiteral("SavePictureBtn"));
    EXPECT_EQ(save->y(), picture->y());
    EXPECT_EQ(save->x(), picture->geometry().right() + 9);
    dialog->responseSection().setSeams({{}, nullptr, &files, &messages});
    files.data = folder.filePath(QStringLiteral("window"));  // ".csv" is added
    QTest::mouseClick(save, Qt::LeftButton);
    ASSERT_TRUE(messages.messages.isEmpty()) << messages.messages.join(QStringLiteral("; ")).toStdString();
    const QByteArray saved = ReadAll(folder.filePath(QStringLiteral("window.csv")));
    ASSERT_FALSE(saved.isEmpty());

    const QString theirs = folder.filePath(QStringLiteral("run.csv"));
    QProcess run;
    run.start(QStringLiteral(VORANDE_RUN_PATH),
              {QStringLiteral("--target"), QStringLiteral("tp=15"), QStringLiteral("--confidence"),
               QStringLiteral("90"), QStringLiteral("--response"), QString::number(kResponseGridPoints),
               QStringLiteral("--response-csv"), theirs, kBirch});
    ASSERT_TRUE(run.waitForFinished(30000));
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    EXPECT_EQ(saved, ReadAll(theirs));
}

TEST_F(WindowExpectationsTest, CtrlFFindsAWordInTheHelp)
{
    HelpViewer viewer(&form);
    viewer.SetSearchFolders({QStringLiteral(VORANDE_SOURCE_DIR "/resources")});
    viewer.ShowHelpContext(QStringLiteral("vorhelp.hlp"), 0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
    QApplication::setActiveWindow(&viewer);
    auto* bar = viewer.findChild<QWidget*>(QStringLiteral("HelpFindBar"));
    auto* edit = viewer.findChild<QLineEdit*>(QStringLiteral("HelpFindEdit"));
    auto* report = viewer.findChild<QLabel*>(QStringLiteral("HelpFindReport"));
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isVisible());
    QTest::keyClick(viewer.Browser(), Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(bar->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), edit);

    // Found as it is typed, then on to later places, and round again.
    QTest::keyClicks(edit, QStringLiteral("Secchi"));
    QTextCursor found = viewer.Browser()->textCursor();
    EXPECT_EQ(found.selectedText().compare(QStringLiteral("Secchi"), Qt::CaseInsensitive), 0);
    const int first = found.selectionStart();
    QTest::keyClick(edit, Qt::Key_Return);
    const int second = viewer.Browser()->textCursor().selectionStart();
    EXPECT_GT(second, first);
    QTest::keyClick(edit, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(viewer.Browser()->textCursor().selectionStart(), first);
    EXPECT_EQ(report->text(), QString());

    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("zzqqxx"));
    EXPECT_EQ(report->text(), QStringLiteral("Not found"));
    // Esc closes the bar first, then the viewer.
    QTest::keyClick(edit, Qt::Key_Escape);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(viewer.isVisible());
    QTest::keyClick(viewer.Browser(), Qt::Key_Escape);
    EXPECT_FALSE(viewer.isVisible());
}

void Drop(QWidget* target, const QList<QUrl>& urls)
{
    QMimeData data;
    data.setUrls(urls);
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
}

TEST_F(WindowExpectationsTest, AModelRunFileDroppedOnTheWindowOpensAndATableInALakesWindow)
{
    // Dropped on a box of the window, not typed into it.
    auto* name = form.findChild<QLineEdit*>(QStringLiteral("NameEditBox"));
    Drop(name, {QUrl::fromLocalFile(kBirch)});
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(name->text(), QStringLiteral("Birch Lake"));
    EXPECT_TRUE(form.state().run.Calculated);
    EXPECT_NE(form.findChild<QLineEdit*>(QStringLiteral("PhosLoadEditBox"))->text(), QString());

    // A table of lakes opens in a lakes window, as Open Lakes Table opens
    // it, and the main window keeps its lake.
    Drop(&form, {QUrl::fromLocalFile(QStringLiteral(VORANDE_SOURCE_DIR "/examples/lakes.csv"))});
    ASSERT_TRUE(QTest::qWaitFor([this] { return form.findChild<TLakesForm*>() != nullptr; }, 60000));
    auto* lakes = form.findChild<TLakesForm*>();
    EXPECT_TRUE(lakes->isVisible());
    EXPECT_EQ(lakes->windowTitle(), QStringLiteral("lakes.csv"));
    EXPECT_EQ(lakes->model().rowCount(), 6);
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.messages.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(name->text(), QStringLiteral("Birch Lake"));
    delete lakes;

    // With the same refusals: a table that does not open says so.
    Drop(&form, {QUrl::fromLocalFile(QStringLiteral("/data/lakes.csv"))});
    ASSERT_TRUE(QTest::qWaitFor([this] { return !messages.messages.isEmpty(); }, 60000));
    EXPECT_EQ(messages.messages[0], QStringLiteral("Cannot open file \"/data/lakes.csv\". No such file or directory"));
    EXPECT_EQ(form.findChild<TLakesForm*>(), nullptr);
    EXPECT_EQ(name->text(), QStringLiteral("Birch Lake"));
}

TEST_F(WindowExpectationsTest, TheControlsHaveTheirToolTips)
{
    for (const char* name : {"WareaEditBox", "WareaComboBox", "TPunitComboBox", "EcoRegComboBox"})
        EXPECT_FALSE(form.findChild<QWidget*>(QLatin1String(name))->toolTip().isEmpty()) << name;
    OpenBirch();
    TLoadTargetForm* dialog = OpenTarget();
    ASSERT_NE(dialog, nullptr);
    for (const char* name : {"GoalComboBox", "ConfidenceComboBox", "ValueEditBox", "UndoApplyBtn", "ScenarioGrid"})
        EXPECT_FALSE(dialog->findChild<QWidget*>(QLatin1String(name))->toolTip().isEmpty()) << name;
    auto* value = dialog->findChild<QLineEdit*>(QStringLiteral("ValueEditBox"));
    EXPECT_TRUE(value->toolTip().contains(QStringLiteral("ug/L")));
    dialog->findChild<QComboBox*>(QStringLiteral("GoalComboBox"))->setCurrentIndex(2);
    EXPECT_TRUE(value->toolTip().contains(QStringLiteral("m of Secchi depth")));
    dialog->hide();
    form.findChild<QAction*>(QStringLiteral("LoadSources1"))->trigger();
    auto* sources = form.findChild<TLoadSourcesForm*>();
    ASSERT_NE(sources, nullptr);
    auto* table = sources->findChild<QTableWidget*>(QStringLiteral("SourcesGrid"));
    EXPECT_TRUE(table->horizontalHeaderItem(static_cast<int>(SourceColumn::Likely))
                    ->toolTip()
                    .contains(QStringLiteral("kg/ha/yr")));
}

}  // namespace
}  // namespace vorande
