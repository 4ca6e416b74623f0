// Printing through Qt: a canvas over a QPainter, a print job on a QPrinter,
// the print and page-setup dialogs behind a seam, and the two File menu
// commands that use them.
#pragma once

#include <QColor>
#include <QFont>
#include <string>

#include <vector>

#include "io/recording_canvas.h"
#include "ui/lakes_report.h"
#include "ui/print_commands.h"

class QPainter;
class QPrinter;
class QWidget;

namespace vorande {

// Draws with the conventions of the chart and the report: fills cover
// left ≤ x < right and top ≤ y < bottom; a thin line leaves its end pixel
// unset and a zero-length line draws nothing; wider pens have round ends;
// text has its top-left corner at the point, on an opaque background of the
// brush colour; point sizes follow the device's resolution; no antialiasing.
// The vector calls go to the painter as paths and text at their own
// coordinates, anti-aliased, so a PDF holds them as vector paths and a
// painter scaled to a device's pixel ratio draws them at its pixels.
class QtPainterCanvas : public Canvas {
public:
    explicit QtPainterCanvas(QPainter& painter);

    void SetBrushColor(Rgb colour) override;
    void SetPenColor(Rgb colour) override;
    void SetPenWidth(int width) override;
    void SetFontName(const std::string& face) override;
    void SetFontSize(int points) override;
    void SetFontColor(Rgb colour) override;
    void FillRect(int left, int top, int right, int bottom) override;
    void Line(int x1, int y1, int x2, int y2) override;
    void Text(int x, int y, const std::string& text) override;
    void Polyline(const std::vector<CanvasPoint>& points) override;
    void Polygon(const std::vector<CanvasPoint>& points) override;
    void SmoothText(double x, double y, const std::string& text) override;

private:
    QPainter& painter_;
    QColor brush_{Qt::white}, pen_{Qt::black}, font_{Qt::black};
    int penWidth_ = 1;
    QFont fontFace_;
};

// A job on the printer the user chose. The page is drawn in memory first and
// goes to the printer only when it is complete, so that an aborted report
// sends nothing: no spooled job and, for PDF output, no file written.
class PrinterJob : public PrintJob {
public:
    explicit PrinterJob(QPrinter& printer) : printer_(printer) {}

    Result Begin() override;
    Canvas& Page() override { return page_; }
    int PageWidth() const override;
    int PageHeight() const override;
    double PixelsPerPoint() const override;
    Result End() override;
    void Abort() override;

private:
    Result CanWritePdfFile();

    QPrinter& printer_;
    RecordingCanvas page_;
};

// A job of as many pages as the report needs, each drawn in memory first
// and all sent only when the last is complete, as PrinterJob sends its one.
class PagedPrinterJob : public PagedPrintJob {
public:
    explicit PagedPrinterJob(QPrinter& printer) : printer_(printer) {}

    Result Begin() override;
    Canvas& Page() override { return pages_.back(); }
    int PageWidth() const override;
    int PageHeight() const override;
    double PixelsPerPoint() const override;
    void NextPage() override { pages_.emplace_back(); }
    Result End() override;
    void Abort() override { pages_.assign(1, RecordingCanvas()); }

private:
    QPrinter& printer_;
    std::vector<RecordingCanvas> pages_{1};
};

// The platform's dialogs, replaced in tests so that nothing blocks.
class PrintDialogs {
public:
    virtual ~PrintDialogs() = default;
    // QPrintDialog: true when the user confirmed.
    virtual bool ExecPrintDialog(QPrinter& printer, QWidget* parent);
    // Paper, orientation and margins for the reports that follow: the
    // platform's QPageSetupDialog for a print server's printer, our own
    // PageSetupForm for a PDF file. Cancelled, the printer stays as it was.
    virtual void ExecPageSetupDialog(QPrinter& printer, QWidget* parent);
};

// File, Print and the Print button: the print dialog first (cancelled, nothing
// happens), then the report on the printer; the outcome's message, if any,
// goes to the error box.
CommandOutcome PrintBtnClick(MainWindowState& state, QPrinter& printer, PrintDialogs& dialogs, QWidget* parent);
// File, Printer Setup: the page-setup dialog, whose answer is not looked at;
// what it sets on the printer is what the next report uses.
void PrinterSetup1Click(QPrinter& printer, PrintDialogs& dialogs, QWidget* parent);

}  // namespace vorande
