// The printed load-target report: one page with the lake's name, the goal,
// the confidence, the Load Target dialog's numbers, the load-response picture
// and the scenario table, as the dialog shows them at that moment.
#pragma once

#include "io/canvas.h"
#include "ui/load_response_view.h"
#include "ui/load_target_dialog.h"
#include "ui/main_window.h"
#include "ui/print_commands.h"

namespace vorande {

struct LoadTargetReportContent {
    std::string lakeName;
    std::string goal;        // the goal's caption
    std::string value;       // the goal's value as typed
    std::string confidence;  // the confidence's caption, or the dialog's sign for none
    LoadTargetView numbers;
    LoadResponseView response;
};

// What the dialog shows now for the main window's lake.
LoadTargetReportContent MakeLoadTargetReport(const MainWindowState& state, const LoadTargetDialogState& dialog);

// The page's picture: the middle of the page, a column step in from each side.
ResponseChartFrame LoadTargetReportPictureFrame(int pageWidth, int pageHeight, double pixelsPerPoint);

// Draws the whole page in the printed report's lines and columns.
void DrawLoadTargetReport(Canvas& canvas, int pageWidth, int pageHeight, double pixelsPerPoint,
                          const LoadTargetReportContent& content);

// The dialog's Print button after the print dialog was confirmed: nothing to
// print while there is no response (no job is begun), else the page.
CommandOutcome PrintLoadTargetReport(const MainWindowState& state, const LoadTargetDialogState& dialog, PrintJob& job);

}  // namespace vorande
