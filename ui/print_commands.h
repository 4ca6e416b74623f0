// Print (button and menu) after the print dialog was confirmed: one report of
// the current run on one page, or the reason why there is none.
#pragma once

#include <string>

#include "io/canvas.h"
#include "io/result.h"
#include "ui/main_window.h"

namespace vorande {

inline constexpr const char* kNothingToPrint = "There's nothing to print!";

// One print job of one page on the current printer.
class PrintJob {
public:
    virtual ~PrintJob() = default;
    // Starts the job; a failure says why the printer cannot take one.
    virtual Result Begin() = 0;
    // The page's drawing surface, in device pixels of the printable area.
    virtual Canvas& Page() = 0;
    virtual int PageWidth() const = 0;
    virtual int PageHeight() const = 0;
    // Device pixels per typographic point: the program's printer prints at
    // 1200 dpi, its high resolution.
    virtual double PixelsPerPoint() const { return 1200.0 / 72.0; }
    // Sends the page; a failure says why it could not be sent.
    virtual Result End() = 0;
    // Closes the job without sending anything of the page.
    virtual void Abort() = 0;
};

// Nothing to print while the run is not calculated (no job is begun). Else
// the report of the texts shown now; when an index box is not a whole number
// the job is aborted and the conversion error is the message.
CommandOutcome PrintReport(MainWindowState& state, PrintJob& job);

}  // namespace vorande
