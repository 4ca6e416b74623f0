#include "qt/print_qt.h"

#include <QFile>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <cstdlib>

#include "qt/dialog_seams_qt.h"
#include "qt/page_setup_form.h"

namespace vorande {
namespace {

QColor ToQColor(Rgb colour) { return QColor(colour.red, colour.green, colour.blue); }

// Far beyond any page, yet small enough for the painter's own arithmetic.
constexpr int kFarAway = 1 << 24;
int ClampToPage(int value) { return std::clamp(value, -kFarAway, kFarAway); }

int Sign(long long value) { return (value > 0) - (value < 0); }

QPolygonF ToQPolygon(const std::vector<CanvasPoint>& points)
{
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const CanvasPoint& point : points) polygon << QPointF(point.x, point.y);
    return polygon;
}

}  // namespace

QtPainterCanvas::QtPainterCanvas(QPainter& painter) : painter_(painter)
{
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, false);
    fontFace_.setStyleStrategy(QFont::NoAntialias);
}

void QtPainterCanvas::SetBrushColor(Rgb colour) { brush_ = ToQColor(colour); }
void QtPainterCanvas::SetPenColor(Rgb colour) { pen_ = ToQColor(colour); }
void QtPainterCanvas::SetPenWidth(int width) { penWidth_ = width; }
void QtPainterCanvas::SetFontName(const std::string& face) { fontFace_.setFamily(QString::fromStdString(face)); }
void QtPainterCanvas::SetFontColor(Rgb colour) { font_ = ToQColor(colour); }

void QtPainterCanvas::SetFontSize(int points)
{
    if (points > 0) fontFace_.setPointSize(points);
}

void QtPainterCanvas::FillRect(int left, int top, int right, int bottom)
{
    if (right <= left || bottom <= top) return;
    left = ClampToPage(left), top = ClampToPage(top), right = ClampToPage(right), bottom = ClampToPage(bottom);
    painter_.fillRect(QRect(left, top, right - left, bottom - top), brush_);
}

void QtPainterCanvas::Line(int x1, int y1, int x2, int y2)
{
    const long long dx = static_cast<long long>(x2) - x1;
    const long long dy = static_cast<long long>(y2) - y1;
    if (dx == 0 && dy == 0) return;

    if (penWidth_ > 1) {
        painter_.setPen(QPen(pen_, penWidth_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter_.drawLine(QLineF(x1, y1, x2, y2));
        return;
    }

    // Qt's thin pen sets both end pixels: stop one pixel short of the end,
    // along the line's longer direction.
    painter_.setPen(QPen(pen_, 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    const long long steps = std::max(std::llabs(dx), std::llabs(dy));
    if (steps == 1) {
        painter_.drawPoint(x1, y1);
        return;
    }
    long long endX = x2, endY = y2;
    if (std::llabs(dx) >= std::llabs(dy)) {
        endX = x2 - Sign(dx);
        endY = y1 + (dy * (steps - 1) + Sign(dy) * steps / 2) / steps;
    } else {
        endY = y2 - Sign(dy);
        endX = x1 + (dx * (steps - 1) + Sign(dx) * steps / 2) / steps;
    }
    painter_.drawLine(QLineF(x1, y1, static_cast<qreal>(endX), static_cast<qreal>(endY)));
}

void QtPainterCanvas::Text(int x, int y, const std::string& text)
{
    painter_.setFont(fontFace_);
    painter_.setPen(font_);
    painter_.setBackgroundMode(Qt::OpaqueMode);
    painter_.setBackground(brush_);
    painter_.drawText(QRect(x, y, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, QString::fromStdString(text));
    painter_.setBackgroundMode(Qt::TransparentMode);
}

void QtPainterCanvas::Polyline(const std::vector<CanvasPoint>& points)
{
    if (points.size() < 2) return;
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.setPen(QPen(pen_, std::max(penWidth_, 1), Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawPolyline(ToQPolygon(points));
    painter_.restore();
}

void QtPainterCanvas::Polygon(const std::vector<CanvasPoint>& points)
{
    if (points.size() < 3) return;
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing, true);
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(brush_);
    painter_.drawPolygon(ToQPolygon(points), Qt::WindingFill);
    painter_.restore();
}

void QtPainterCanvas::SmoothText(double x, double y, const std::string& text)
{
    painter_.save();
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
    QFont smooth = fontFace_;
    smooth.setStyleStrategy(QFont::PreferAntialias);
    painter_.setFont(smooth);
    painter_.setPen(font_);
    painter_.setBackgroundMode(Qt::TransparentMode);
    painter_.drawText(QRectF(x, y, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                      QString::fromStdString(text));
    painter_.restore();
}

Result PrinterJob::Begin()
{
    page_ = RecordingCanvas();
    if (!printer_.isValid()) {
        const std::string name = printer_.printerName().toStdString();
        return Result::Failure(name.empty() ? "No printer is available."
                                            : "The printer " + name + " is not available.");
    }
    return {};
}

int PrinterJob::PageWidth() const { return printer_.width(); }
int PrinterJob::PageHeight() const { return printer_.height(); }
double PrinterJob::PixelsPerPoint() const { return printer_.resolution() / 72.0; }

namespace {

// Begun without a file name, Qt's PDF engine stays active for good and the
// printer takes no later report; so the file is tried before the engine is,
// which also gives the cause in words.
Result CanWritePdfFileOf(QPrinter& printer)
{
    const QString name = printer.outputFileName();
    if (name.isEmpty()) return Result::Failure("No file was chosen to print the report to.");
    QFile file(name);
    if (!file.open(QIODevice::WriteOnly))
        return Result::Failure("Cannot write " + name.toStdString() + ": " + file.errorString().toStdString());
    return {};
}

Result PrinterAvailable(QPrinter& printer)
{
    if (printer.isValid()) return {};
    const std::string name = printer.printerName().toStdString();
    return Result::Failure(name.empty() ? "No printer is available." : "The printer " + name + " is not available.");
}

Result BeginPainting(QPrinter& printer, QPainter& painter)
{
    if (printer.outputFormat() == QPrinter::PdfFormat)
        if (Result writable = CanWritePdfFileOf(printer); !writable) return writable;
    if (painter.begin(&printer)) return {};
    const std::string name = printer.printerName().toStdString();
    return Result::Failure(name.empty() ? "The printer did not take the report."
                                        : "The printer " + name + " did not take the report.");
}

}  // namespace

Result PrinterJob::CanWritePdfFile() { return CanWritePdfFileOf(printer_); }

Result PagedPrinterJob::Begin()
{
    pages_.assign(1, RecordingCanvas());
    return PrinterAvailable(printer_);
}

int PagedPrinterJob::PageWidth() const { return printer_.width(); }
int PagedPrinterJob::PageHeight() const { return printer_.height(); }
double PagedPrinterJob::PixelsPerPoint() const { return printer_.resolution() / 72.0; }

Result PagedPrinterJob::End()
{
    QPainter painter;
    if (Result begun = BeginPainting(printer_, painter); !begun) return begun;
    QtPainterCanvas canvas(painter);
    for (std::size_t k = 0; k < pages_.size(); ++k) {
        if (k > 0 && !printer_.newPage()) return Result::Failure("The printer did not take the report's next page.");
        pages_[k].Replay(canvas);
    }
    pages_.assign(1, RecordingCanvas());
    if (!painter.end()) return Result::Failure("The report could not be finished on the printer.");
    return {};
}

Result PrinterJob::End()
{
    if (printer_.outputFormat() == QPrinter::PdfFormat)
        if (Result writable = CanWritePdfFile(); !writable) return writable;
    QPainter painter;
    if (!painter.begin(&printer_)) {
        const std::string name = printer_.printerName().toStdString();
        return Result::Failure(name.empty() ? "The printer did not take the report."
                                            : "The printer " + name + " did not take the report.");
    }
    QtPainterCanvas canvas(painter);
    page_.Replay(canvas);
    page_ = RecordingCanvas();
    if (!painter.end()) return Result::Failure("The report could not be finished on the printer.");
    return {};
}

void PrinterJob::Abort() { page_ = RecordingCanvas(); }

bool PrintDialogs::ExecPrintDialog(QPrinter& printer, QWidget* parent)
{
    KeepQtSettingsUnwritten();  // its file chooser for print-to-file keeps a history too
    QPrintDialog dialog(&printer, parent);
    ListFilesByNameOnly(&dialog);  // the output file's completer lists folders too
    return dialog.exec() == QDialog::Accepted;
}

void PrintDialogs::ExecPageSetupDialog(QPrinter& printer, QWidget* parent)
{
    // The platform's dialog serves only the print server's printers; for a
    // PDF file, the one printer where there is no print server, our own
    // dialog sets the same page.
    if (printer.outputFormat() == QPrinter::NativeFormat) {
        QPageSetupDialog dialog(&printer, parent);
        dialog.exec();
        return;
    }
    PageSetupForm dialog(printer, parent);
    if (dialog.exec() == QDialog::Accepted) dialog.ApplyTo(printer);
}

CommandOutcome PrintBtnClick(MainWindowState& state, QPrinter& printer, PrintDialogs& dialogs, QWidget* parent)
{
    if (!dialogs.ExecPrintDialog(printer, parent)) return {};
    PrinterJob job(printer);
    return PrintReport(state, job);
}

void PrinterSetup1Click(QPrinter& printer, PrintDialogs& dialogs, QWidget* parent)
{
    dialogs.ExecPageSetupDialog(printer, parent);
}

}  // namespace vorande
