// The help viewer: where it finds the help file, opening it at the topic of
// each context number, and reporting a missing file or an unknown context in
// its own window.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QWindow>

#include <set>

#include "qt/help_viewer_qt.h"

namespace vorande {
namespace {

// Drives a HelpViewer through the fixture's one instance, which is pointed at the source tree's
// help file, and reads back its LastRequest, Report, TopLineText and browser after each call. The
// expected topics are taken from the help file's own HTML by Topics, so the tests on topics and
// links follow the file as it grows. Tests that need other folders replace the search list with
// temporary directories, and the list in force is the one set last before the request. The last
// test makes its own viewer, because it has to destroy the owner.
const QString kHelpFile = QStringLiteral("vorhelp.hlp");

QString SourceHelpFolder() { return QStringLiteral(VORANDE_SOURCE_DIR "/resources"); }

// EXPECT is used because ASSERT cannot leave a function that returns a value. A file that fails to
// open therefore gives an empty string, and the callers' ASSERTs on the topics stop there.
QString ReadSourceHelp()
{
    QFile file(SourceHelpFolder() + QStringLiteral("/vorhelp.hlp"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
}

// Every topic of the help file: its context number and the heading right
// after its anchor.
std::vector<std::pair<int, QString>> Topics(const QString& html)
{
    std::vector<std::pair<int, QString>> topics;
    // Only h1 and h2 headings that begin with their anchor match: <h2><a
    // name="context-100"></a>The Calibrate dialog</h2> gives 100 and "The Calibrate dialog". The
    // heading may hold no further tag, and entities stay undecoded, so a heading with one would
    // not equal the text HeadingVisible compares.
    const QRegularExpression pattern(QStringLiteral("<h[12]><a name=\"context-(\\d+)\"></a>([^<]*)</h[12]>"));
    for (auto it = pattern.globalMatch(html); it.hasNext();) {
        const auto match = it.next();
        topics.emplace_back(match.captured(1).toInt(), match.captured(2));
    }
    return topics;
}

void WriteFile(const QString& path, const QByteArray& contents)
{
    // A failed ASSERT leaves only this helper, not the test that called it. The file is flushed
    // and closed when it goes out of scope, so the viewer can read it right after the call.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

bool AnyMessageBoxShown()
{
    // Hidden boxes do not count. The cast also finds boxes that are not modal, which a check of
    // activeModalWidget would miss.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<QMessageBox*>(window) != nullptr && window->isVisible()) return true;
    return false;
}

class HelpViewerTest : public testing::Test {
protected:
    HelpViewerTest()
    {
        // The viewer is a child of owner, yet the destructor deletes it first. That takes it out
        // of owner's children, so owner does not delete it again, and the QPointer makes the
        // delete harmless if the viewer is already gone.
        viewer = new HelpViewer(&owner);
        viewer->SetSearchFolders({SourceHelpFolder()});
    }
    ~HelpViewerTest() override { delete viewer; }

    // Whether the first line of a heading lies in the visible part of the page.
    bool HeadingVisible(const QString& heading) const
    {
        QTextBrowser* browser = viewer->Browser();
        for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
            // Blocks of level 0 are ordinary paragraphs. Skipping them keeps a sentence or link
            // with the heading's words from being taken for the heading.
            if (block.blockFormat().headingLevel() == 0 || block.text().trimmed() != heading) continue;
            const QRectF rect = browser->document()->documentLayout()->blockBoundingRect(block);
            // Turns a document position into one in the viewport: a heading at 900 with the bar at
            // 880 lies at 20. At least its first 10 pixels must fit above the lower edge.
            const int top = qRound(rect.top()) - browser->verticalScrollBar()->value();
            return top >= 0 && top + 10 <= browser->viewport()->height();
        }
        return false;
    }

    QWidget owner;
    QPointer<HelpViewer> viewer;
};

TEST_F(HelpViewerTest, OpensTheHelpFileAtTheTopicsOfTheMainWindowAndTheCalibrateDialog)
{
    const std::pair<int, const char*> cases[] = {{0, "VORANDE Help"}, {100, "The Calibrate dialog"}};
    for (const auto& [context, heading] : cases) {
        viewer->ShowHelpContext(kHelpFile, context);
        const HelpViewer::Request& request = viewer->LastRequest();
        EXPECT_EQ(request.helpFile, kHelpFile);
        EXPECT_EQ(request.context, context);
        EXPECT_EQ(request.outcome, HelpViewer::Outcome::Shown);
        // Comparing as QFileInfo asks whether both name the same file, so a different spelling of
        // the path does not matter.
        EXPECT_EQ(QFileInfo(request.path), QFileInfo(SourceHelpFolder() + QStringLiteral("/vorhelp.hlp")));
        EXPECT_TRUE(viewer->isVisible());
        EXPECT_TRUE(viewer->Report().isEmpty());
        EXPECT_EQ(viewer->Browser()->source().fragment(), HelpAnchor(context));
        EXPECT_EQ(viewer->TopLineText(), QString::fromLatin1(heading)) << "context " << context;
    }
    // Topic 100 lies well down the file: the page was scrolled to it.
    EXPECT_GT(viewer->Browser()->verticalScrollBar()->value(), 0);
}

TEST_F(HelpViewerTest, EveryTopicOfTheHelpFileOpensAtItsHeading)
{
    const auto topics = Topics(ReadSourceHelp());
    // Without this, a pattern that matched nothing would leave the loop empty and the test green.
    ASSERT_GE(topics.size(), 15u);
    for (const auto& [context, heading] : topics) {
        viewer->ShowHelpContext(kHelpFile, context);
        EXPECT_EQ(viewer->LastRequest().outcome, HelpViewer::Outcome::Shown) << context;
        // Visible is asked for, not topmost: the scroll bar stops at the end of the page, so a
        // heading on the last screenful cannot reach the top line.
        EXPECT_TRUE(HeadingVisible(heading)) << "context " << context << ": " << heading.toStdString();
    }
}

TEST_F(HelpViewerTest, EveryLinkOfTheHelpFileLeadsToATopic)
{
    const QString html = ReadSourceHelp();
    std::set<int> contexts;
    for (const auto& topic : Topics(html)) contexts.insert(topic.first);
    ASSERT_TRUE(contexts.count(0) && contexts.count(100));
    const QRegularExpression link(QStringLiteral("href=\"#context-(\\d+)\""));
    int links = 0;
    for (auto it = link.globalMatch(html); it.hasNext(); ++links) {
        const int context = it.next().captured(1).toInt();
        EXPECT_TRUE(contexts.count(context)) << "a link to context " << context;
    }
    // Guards against a link pattern that no longer fits the file, which would make the loop above
    // check nothing.
    EXPECT_GT(links, 20);
}

TEST_F(HelpViewerTest, ReportsAMissingHelpFileInItsOwnWindow)
{
    QTemporaryDir empty;
    viewer->SetSearchFolders({empty.path()});
    viewer->ShowHelpContext(kHelpFile, 0);

    EXPECT_EQ(viewer->LastRequest().outcome, HelpViewer::Outcome::MissingFile);
    EXPECT_TRUE(viewer->LastRequest().path.isEmpty());
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_TRUE(viewer->Report().contains(QStringLiteral("\"vorhelp.hlp\" could not be found")));
    // The page has to name the folder that was searched, so the user can tell where the file was
    // expected.
    EXPECT_TRUE(viewer->ShownText().contains(empty.path()));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(AnyMessageBoxShown());

    // Once the file is there, the next request finds it and the report goes.
    QFile::copy(SourceHelpFolder() + QStringLiteral("/vorhelp.hlp"), empty.path() + QStringLiteral("/vorhelp.hlp"));
    viewer->ShowHelpContext(kHelpFile, 100);
    EXPECT_EQ(viewer->LastRequest().outcome, HelpViewer::Outcome::Shown);
    EXPECT_TRUE(viewer->Report().isEmpty());
    EXPECT_EQ(viewer->TopLineText(), QStringLiteral("The Calibrate dialog"));
}

TEST_F(HelpViewerTest, ReportsAnUnknownContextAndShowsTheContents)
{
    // Opens another topic first, so that the contents page checked below can only come from the
    // second request.
    viewer->ShowHelpContext(kHelpFile, 100);
    viewer->ShowHelpContext(kHelpFile, 4242);

    EXPECT_EQ(viewer->LastRequest().outcome, HelpViewer::Outcome::UnknownContext);
    // The path tells this outcome from MissingFile: the file was found, and only the topic in it
    // was not.
    EXPECT_FALSE(viewer->LastRequest().path.isEmpty());
    EXPECT_TRUE(viewer->Report().contains(QStringLiteral("no topic for context number 4242")));
    EXPECT_EQ(viewer->TopLineText(), QStringLiteral("VORANDE Help"));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(AnyMessageBoxShown());
}

TEST_F(HelpViewerTest, FindsTheHelpFileInTheFirstFolderThatHoldsIt)
{
    QTemporaryDir first, second, third;
    viewer->SetSearchFolders({first.path(), second.path(), third.path()});
    struct Case {
        const char* name;
        std::vector<QString> holding;
        QString expected;
    };
    const Case cases[] = {
        {"only the last", {third.path()}, third.path()},
        {"the second and the last", {second.path(), third.path()}, second.path()},
        {"all three", {first.path(), second.path(), third.path()}, first.path()},
    };
    for (const Case& c : cases) {
        // Clears what the case before left. The third folder holds the file in each case, so the
        // expected folder shows that an earlier one wins: with second and third filled, second is
        // the answer.
        for (const QString& folder : {first.path(), second.path(), third.path()})
            QFile::remove(folder + QStringLiteral("/vorhelp.hlp"));
        for (const QString& folder : c.holding)
            WriteFile(folder + QStringLiteral("/vorhelp.hlp"), "<a name=\"context-0\"></a>");
        EXPECT_EQ(QFileInfo(viewer->FindHelpFile(kHelpFile)).absolutePath(), QFileInfo(c.expected).absoluteFilePath())
            << c.name;
    }
    // A folder named vorhelp.hlp is no help file.
    for (const QString& folder : {first.path(), second.path(), third.path()})
        QFile::remove(folder + QStringLiteral("/vorhelp.hlp"));
    QDir(first.path()).mkdir(kHelpFile);
    EXPECT_TRUE(viewer->FindHelpFile(kHelpFile).isEmpty());
}

TEST_F(HelpViewerTest, LooksNextToTheProgramThenInTheInstalledDataFolders)
{
    const QStringList folders = HelpViewer::DefaultSearchFolders();
    const QString program = QCoreApplication::applicationDirPath();
    ASSERT_GE(folders.size(), 3);
    EXPECT_EQ(folders[0], program);
    EXPECT_EQ(folders[1], QDir::cleanPath(program + QStringLiteral("/../share/vorande")));
    // indexOf gives -1 for a folder not in the list, so this one check covers both its presence
    // and its place after the two folders next to the program.
    const qsizetype installed = folders.indexOf(QStringLiteral(VORANDE_HELP_DIR));
    EXPECT_GE(installed, 2);
    // The source tree's resources come last, for a program run from its build folder.
    EXPECT_TRUE(folders.last().endsWith(QStringLiteral("/resources")));
    EXPECT_GT(folders.size() - 1, installed);
}

TEST_F(HelpViewerTest, TheContentsButtonGoesBackToTopicZero)
{
    viewer->ShowHelpContext(kHelpFile, 500);
    auto* contents = viewer->findChild<QPushButton*>(QStringLiteral("ContentsButton"));
    ASSERT_NE(contents, nullptr);
    QTest::mouseClick(contents, Qt::LeftButton);
    EXPECT_EQ(viewer->TopLineText(), QStringLiteral("VORANDE Help"));
}

TEST_F(HelpViewerTest, EnterPressesTheFocusedButtonOnly)
{
    viewer->ShowHelpContext(kHelpFile, 500);
    // The heading is recorded rather than spelled out, since only the lack of a change matters for
    // the key press in the page.
    const QString topic = viewer->TopLineText();
    // Enter in the page presses no button.
    QTest::keyClick(viewer->Browser(), Qt::Key_Return);
    EXPECT_EQ(viewer->TopLineText(), topic);
    auto* contents = viewer->findChild<QPushButton*>(QStringLiteral("ContentsButton"));
    ASSERT_NE(contents, nullptr);
    contents->setFocus();
    QTest::keyClick(contents, Qt::Key_Return);
    EXPECT_EQ(viewer->TopLineText(), QStringLiteral("VORANDE Help"));
}

TEST_F(HelpViewerTest, CanBeUsedWhileAModalDialogHoldsTheInput)
{
    // As from the Calibrate dialog: the dialog holds the input, and the help
    // it asked for must still take clicks.
    QDialog dialog;
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    ASSERT_EQ(QApplication::activeModalWidget(), &dialog);

    viewer->ShowHelpContext(kHelpFile, 100);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer.data()));
    // A modal dialog blocks windows outside its own tree. With the dialog as transient parent, the
    // help window belongs to that tree and keeps its input. The wait above matters because
    // windowHandle is null until the native window exists.
    EXPECT_EQ(viewer->windowHandle()->transientParent(), dialog.windowHandle());
    QTest::mouseClick(viewer->findChild<QPushButton*>(QStringLiteral("ContentsButton")), Qt::LeftButton);
    EXPECT_EQ(viewer->TopLineText(), QStringLiteral("VORANDE Help"));
    dialog.hide();
}

TEST_F(HelpViewerTest, GoesWithItsOwner)
{
    // On the heap, so that the test can delete it while the QPointer still watches the viewer.
    auto* owner2 = new QWidget;
    QPointer<HelpViewer> owned = new HelpViewer(owner2);
    owned->SetSearchFolders({SourceHelpFolder()});
    owned->ShowHelpContext(kHelpFile, 0);
    // With this attribute off, an open help window does not keep the application running once its
    // other windows are closed.
    EXPECT_FALSE(owned->testAttribute(Qt::WA_QuitOnClose));
    EXPECT_FALSE(owned->isModal());
    delete owner2;
    EXPECT_TRUE(owned.isNull());
}

}  // namespace
}  // namespace vorande
