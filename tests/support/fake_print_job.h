// A print job for the tests of the printed pages: a page of 2400 x 3000
// device pixels kept as drawing calls, and what was done with it.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "io/recording_canvas.h"
#include "ui/print_commands.h"

namespace vorande {

// A job that keeps its page and says what was done with it.
class FakePrintJob : public PrintJob {
public:
    double pixelsPerPoint = 300.0 / 72.0;  // a page of 2400 x 3000 pixels is 8 x 10 inches
    bool beginWorks = true;
    bool endWorks = true;
    int begun = 0, ended = 0, aborted = 0;

    Result Begin() override
    {
        ++begun;
        if (beginWorks) page.emplace();
        return beginWorks ? Result() : Result::Failure(kOutOfPaper);
    }
    Canvas& Page() override { return *page; }
    int PageWidth() const override { return 2400; }
    int PageHeight() const override { return 3000; }
    double PixelsPerPoint() const override { return pixelsPerPoint; }
    Result End() override
    {
        ++ended;
        return endWorks ? Result() : Result::Failure(kOutOfPaper);
    }
    void Abort() override { ++aborted; }
    static constexpr const char* kOutOfPaper = "The printer is out of paper.";

    std::vector<std::string> PageTexts() const
    {
        std::vector<std::string> found;
        for (const DrawCall& c : page->Calls())
            if (c.kind == DrawCall::Kind::Text) found.push_back(c.text);
        return found;
    }
    bool Shows(const std::string& text) const
    {
        const std::vector<std::string> found = PageTexts();
        return std::find(found.begin(), found.end(), text) != found.end();
    }

    std::optional<RecordingCanvas> page;
};

}  // namespace vorande
