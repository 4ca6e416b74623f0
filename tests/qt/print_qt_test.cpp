// Printing through Qt: the dialogs replaced by recorders, the report sent to
// PDF files through QPrinter, and the painter canvas checked pixel by pixel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "io/report.h"
#include "qt/page_setup_form.h"
#include "qt/print_qt.h"
#include "tests/support/test_lake.h"

namespace vorande {
namespace {

// Dialogs that answer at once, optionally changing the printer as the user would.
class RecordingDialogs : public PrintDialogs {
public:
    bool confirm = true;
    int printDialogs = 0, pageSetupDialogs = 0;
    std::function<void(QPrinter&)> pageSetup;

    bool ExecPrintDialog(QPrinter&, QWidget*) override
    {
        ++printDialogs;
        return confirm;
    }
    void ExecPageSetupDialog(QPrinter& printer, QWidget*) override
    {
        ++pageSetupDialogs;
        if (pageSetup) pageSetup(printer);
    }
};

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Page objects of a PDF (the page tree itself is "/Type /Pages").
int PageCount(const QByteArray& pdf)
{
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    return int(QString::fromLatin1(pdf).count(page));
}

class PrintQtTest : public testing::Test {
protected:
    PrintQtTest() : printer(QPrinter::HighResolution)
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath);
        state.sheet = fixtures::WorkedExampleSheet();
        state.sheet.LakeName = "Long Lake";
    }
    void Calculate() { ASSERT_FALSE(CalcButtonClick(state).HasMessage()); }
    CommandOutcome Print() { return PrintBtnClick(state, printer, dialogs, nullptr); }

    QTemporaryDir folder;
    QString pdfPath = folder.filePath(QStringLiteral("report.pdf"));
    QPrinter printer;
    RecordingDialogs dialogs;
    MainWindowState state;
};

TEST_F(PrintQtTest, CancellingThePrintDialogDoesNothing)
{
    dialogs.confirm = false;
    for (bool calculated : {false, true}) {
        if (calculated) Calculate();
        EXPECT_FALSE(Print().HasMessage());
        EXPECT_FALSE(QFile::exists(pdfPath));
    }
    EXPECT_EQ(dialogs.printDialogs, 2);
}

TEST_F(PrintQtTest, NothingToPrintAfterTheDialogWasConfirmed)
{
    EXPECT_EQ(Print().message, "There's nothing to print!");
    EXPECT_EQ(dialogs.printDialogs, 1);
    EXPECT_FALSE(QFile::exists(pdfPath));
}

TEST_F(PrintQtTest, AReportIsOnePdfPageWithItsTexts)
{
    Calculate();
    const CommandOutcome outcome = Print();
    EXPECT_FALSE(outcome.HasMessage()) << outcome.message;
    const QByteArray pdf = ReadAll(pdfPath);
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(PageCount(pdf), 1);
    // The title font is embedded: the page holds text, not only the chart.
    EXPECT_TRUE(pdf.contains("LiberationSans")) << "no Arial substitute embedded";
}

TEST_F(PrintQtTest, PrinterSetupChoosesThePaperOfTheNextReport)
{
    Calculate();
    dialogs.pageSetup = [](QPrinter& p) { p.setPageOrientation(QPageLayout::Landscape); };
    PrinterSetup1Click(printer, dialogs, nullptr);
    EXPECT_EQ(dialogs.pageSetupDialogs, 1);
    EXPECT_FALSE(QFile::exists(pdfPath));
    ASSERT_FALSE(Print().HasMessage());

    const QByteArray pdf = ReadAll(pdfPath);
    EXPECT_EQ(PageCount(pdf), 1);
    const QRegularExpressionMatch box =
        QRegularExpression(QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)"))
            .match(QString::fromLatin1(pdf));
    ASSERT_TRUE(box.hasMatch());
    EXPECT_GT(box.captured(1).toDouble(), box.captured(2).toDouble());
}

// The Printer Setup dialog of a PDF printer, answered as a user would as soon
// as it shows; any other window is closed so that nothing waits.
void AnswerPageSetup(const std::function<void(PageSetupForm&)>& answer, bool& shown)
{
    QTimer::singleShot(0, [answer, &shown] {
        auto* form = qobject_cast<PageSetupForm*>(QApplication::activeModalWidget());
        if (form == nullptr) {
            if (auto* other = qobject_cast<QDialog*>(QApplication::activeModalWidget())) other->reject();
            return;
        }
        shown = true;
        answer(*form);
    });
}

TEST_F(PrintQtTest, PrinterSetupOfAPdfPrinterSetsThePageOfTheNextReport)
{
    Calculate();
    ASSERT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
    PrintDialogs platform;
    bool shown = false;
    AnswerPageSetup(
        [](PageSetupForm& form) {
            auto* paper = form.findChild<QComboBox*>(QStringLiteral("PaperComboBox"));
            paper->setCurrentIndex(paper->findData(int(QPageSize::Letter)));
            form.findChild<QRadioButton*>(QStringLiteral("LandscapeButton"))->setChecked(true);
            for (const char* name : {"LeftMarginBox", "TopMarginBox", "RightMarginBox", "BottomMarginBox"})
                form.findChild<QDoubleSpinBox*>(QString::fromLatin1(name))->setValue(20.0);
            form.accept();
        },
        shown);
    PrinterSetup1Click(printer, platform, nullptr);
    ASSERT_TRUE(shown);

    // Letter across is 11 x 8.5 inches, 13200 x 10200 pixels at 1200 per
    // inch; a 20 mm margin is 56.7 points, which Qt keeps as 57 whole points,
    // 950 pixels a side.
    PrinterJob job(printer);
    EXPECT_EQ(job.PageWidth(), 13200 - 2 * 950);
    EXPECT_EQ(job.PageHeight(), 10200 - 2 * 950);
    const ReportGeometry page = MakeReportGeometry(job.PageWidth(), job.PageHeight());
    EXPECT_EQ(page.L, 8300 / 50);
    EXPECT_EQ(page.C, 11300 / 8);
    EXPECT_EQ(page.S, 4 * (11300 / 8) / 100);

    ASSERT_FALSE(Print().HasMessage());
    const QRegularExpressionMatch box =
        QRegularExpression(QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)"))
            .match(QString::fromLatin1(ReadAll(pdfPath)));
    ASSERT_TRUE(box.hasMatch());
    EXPECT_EQ(box.captured(1).toDouble(), 792.0);  // points
    EXPECT_EQ(box.captured(2).toDouble(), 612.0);
}

TEST_F(PrintQtTest, PrinterSetupOfAPdfPrinterCancelledChangesNothing)
{
    const QPageLayout before = printer.pageLayout();
    PrintDialogs platform;
    bool shown = false;
    AnswerPageSetup(
        [](PageSetupForm& form) {
            form.findChild<QRadioButton*>(QStringLiteral("LandscapeButton"))->setChecked(true);
            form.reject();
        },
        shown);
    PrinterSetup1Click(printer, platform, nullptr);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(printer.pageLayout().isEquivalentTo(before));
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
}

TEST_F(PrintQtTest, AFailedReportSendsNothingAndTheNextOnePrints)
{
    Calculate();
    const std::string index = state.texts.PhosTSIeditBox;
    state.texts.PhosTSIeditBox = "x";
    EXPECT_EQ(Print().message, "'x' is not a valid integer value");
    EXPECT_FALSE(QFile::exists(pdfPath));

    // A file that was there before stays as it was.
    {
        QFile earlier(pdfPath);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier report");
    }
    EXPECT_EQ(Print().message, "'x' is not a valid integer value");
    EXPECT_EQ(ReadAll(pdfPath), QByteArray("earlier report"));

    state.texts.PhosTSIeditBox = index;
    EXPECT_FALSE(Print().HasMessage());
    EXPECT_EQ(PageCount(ReadAll(pdfPath)), 1);
}

TEST_F(PrintQtTest, AFileThatCannotBeWrittenIsReportedAndSpoilsNoLaterReport)
{
    Calculate();
    struct Case {
        QString fileName;
        std::string message;
    };
    const Case cases[] = {
        {QString(), "No file was chosen to print the report to."},
        {folder.filePath(QStringLiteral("no such folder/report.pdf")), "Cannot write "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        printer.setOutputFileName(c.fileName);
        const CommandOutcome outcome = Print();
        EXPECT_EQ(outcome.message.substr(0, c.message.size()), c.message);

        printer.setOutputFileName(pdfPath);
        EXPECT_FALSE(Print().HasMessage());
        EXPECT_EQ(PageCount(ReadAll(pdfPath)), 1);
        QFile::remove(pdfPath);
    }
}

// ---- the painter canvas, pixel by pixel --------------------------------------

class PainterCanvasTest : public testing::Test {
protected:
    static constexpr QRgb kUntouched = 0xff808080;

    PainterCanvasTest() : image(64, 48, QImage::Format_RGB32) { image.fill(kUntouched); }

    void Draw(const std::function<void(Canvas&)>& drawing)
    {
        QPainter painter(&image);
        QtPainterCanvas canvas(painter);
        drawing(canvas);
    }
    QRgb At(int x, int y) const { return image.pixel(x, y); }
    int CountOf(QRgb colour) const
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour;
        return n;
    }

    QImage image;
};

TEST_F(PainterCanvasTest, FillsCoverLeftToRightExclusive)
{
    Draw([](Canvas& c) {
        c.SetBrushColor(kGreen);
        c.FillRect(10, 5, 20, 8);
        c.FillRect(30, 30, 30, 40);  // empty
    });
    EXPECT_EQ(CountOf(qRgb(0, 128, 0)), 10 * 3);
    EXPECT_EQ(At(10, 5), qRgb(0, 128, 0));
    EXPECT_EQ(At(19, 7), qRgb(0, 128, 0));
    EXPECT_EQ(At(20, 7), kUntouched);
    EXPECT_EQ(At(19, 8), kUntouched);
}

TEST_F(PainterCanvasTest, ThinLinesLeaveTheirEndPixelUnset)
{
    struct Case {
        const char* name;
        int x1, y1, x2, y2;
        int pixels;
        QPoint first, last, end;
    };
    const Case cases[] = {
        {"rightwards", 5, 10, 15, 10, 10, {5, 10}, {14, 10}, {15, 10}},
        {"leftwards", 15, 12, 5, 12, 10, {15, 12}, {6, 12}, {5, 12}},
        {"downwards", 3, 2, 3, 9, 7, {3, 2}, {3, 8}, {3, 9}},
        {"upwards", 4, 9, 4, 2, 7, {4, 9}, {4, 3}, {4, 2}},
        {"one pixel long", 7, 7, 8, 7, 1, {7, 7}, {7, 7}, {8, 7}},
        {"diagonal", 20, 20, 30, 30, 10, {20, 20}, {29, 29}, {30, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        image.fill(kUntouched);
        Draw([&](Canvas& canvas) {
            canvas.SetPenColor(kRed);
            canvas.SetPenWidth(1);
            canvas.Line(c.x1, c.y1, c.x2, c.y2);
        });
        EXPECT_EQ(CountOf(qRgb(255, 0, 0)), c.pixels);
        EXPECT_EQ(At(c.first.x(), c.first.y()), qRgb(255, 0, 0));
        EXPECT_EQ(At(c.last.x(), c.last.y()), qRgb(255, 0, 0));
        EXPECT_EQ(At(c.end.x(), c.end.y()), kUntouched);
    }
}

TEST_F(PainterCanvasTest, ZeroLengthLinesDrawNothing)
{
    Draw([](Canvas& c) {
        c.SetPenColor(kWhite);
        for (int width : {1, 5}) {
            c.SetPenWidth(width);
            c.Line(20, 20, 20, 20);
        }
    });
    EXPECT_EQ(CountOf(qRgb(255, 255, 255)), 0);
}

TEST_F(PainterCanvasTest, WidePensHaveRoundEnds)
{
    Draw([](Canvas& c) {
        c.SetPenColor(kWhite);
        c.SetPenWidth(10);
        c.Line(30, 30, 30, 26);
    });
    const QRgb white = qRgb(255, 255, 255);
    // About 10 across at the middle, rounded above and below the stroke.
    int across = 0;
    for (int x = 0; x < 64; ++x) across += At(x, 28) == white;
    EXPECT_GE(across, 9);
    EXPECT_LE(across, 11);
    EXPECT_EQ(At(30, 22), white);
    EXPECT_EQ(At(30, 34), white);
    EXPECT_EQ(At(25, 21), kUntouched);  // a square end would fill the corners
    EXPECT_EQ(At(35, 35), kUntouched);
}

TEST_F(PainterCanvasTest, TextStartsAtItsPointOnTheBrushColour)
{
    Draw([](Canvas& c) {
        c.SetBrushColor(kGreen);
        c.SetFontColor(kWhite);
        c.SetFontName("Arial");
        c.SetFontSize(12);
        c.Text(10, 10, "VORANDE");
    });
    const QRgb green = qRgb(0, 128, 0), white = qRgb(255, 255, 255);
    EXPECT_EQ(At(10, 10), green);
    EXPECT_EQ(At(9, 10), kUntouched);
    EXPECT_EQ(At(10, 9), kUntouched);
    EXPECT_GT(CountOf(white), 20);
    // Only the text's own cell is green: nothing left of it or above it.
    for (int y = 0; y < 48; ++y) EXPECT_EQ(At(5, y), kUntouched);
    // Sixteen pixels to the 12-point em at 96 dots per inch: the cell ends within the image.
    int lastGreenRow = 0;
    for (int y = 0; y < 48; ++y)
        if (At(11, y) == green) lastGreenRow = y;
    EXPECT_GE(lastGreenRow, 10 + 12);
    EXPECT_LE(lastGreenRow, 10 + 24);
}

TEST_F(PainterCanvasTest, HugeCoordinatesAreDrawnSafelyOutsideTheImage)
{
    Draw([](Canvas& c) {
        c.SetPenColor(kWhite);
        c.SetPenWidth(30);
        c.Line(-1894966396, 20, -1894966396, 13);
        c.Line(2147483647, 20, 2147483647, 13);
        c.SetPenWidth(1);
        c.Line(-2147483647 - 1, 5, 2147483647, 5);
        c.SetBrushColor(kGreen);
        c.FillRect(-2147483647 - 1, 30, 2147483647, 32);
    });
    EXPECT_EQ(At(0, 13), kUntouched);
    EXPECT_EQ(At(10, 5), qRgb(255, 255, 255));
    EXPECT_EQ(At(10, 31), qRgb(0, 128, 0));
}

// ---- the report on an image, as the printer gets it ----------------------------

TEST_F(PrintQtTest, ReportElementsOnAPortraitImage)
{
    Calculate();
    QImage page(2400, 3000, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        QtPainterCanvas canvas(painter);
        DrawReport(canvas, page.width(), page.height(), state.sheet, state.texts);
    }
    const QRgb green = qRgb(0, 128, 0), white = qRgb(255, 255, 255), magenta = qRgb(255, 0, 255), black = qRgb(0, 0, 0);
    EXPECT_EQ(page.pixel(300, 120), green) << "the title's text cell";
    EXPECT_EQ(page.pixel(299, 120), white);
    // Bars from x 900 to 2100, 60 high.
    EXPECT_EQ(page.pixel(900, 1980), green);
    EXPECT_EQ(page.pixel(2099, 2039), green);
    EXPECT_EQ(page.pixel(2100, 2000), white);
    EXPECT_EQ(page.pixel(1000, 2040), white);
    // The average index 52 is a white dot at x 1524 in the middle of bar 0;
    // its range 45 to 51 runs magenta from 1440 to 1512.
    ASSERT_EQ(state.texts.AvgTSIeditBox, "52");
    EXPECT_EQ(page.pixel(1524, 2000), white);
    EXPECT_EQ(page.pixel(1524, 1990), white);
    EXPECT_EQ(page.pixel(1480, 2010), magenta);
    EXPECT_EQ(page.pixel(1480, 1995), green);
    // The axis, two pixels wide, at the bottom edge of the last bar.
    EXPECT_EQ(page.pixel(1000, 2400), black);
    EXPECT_EQ(page.pixel(1980, 2412), black) << "the tick at 90";
}

}  // namespace
}  // namespace vorande
