// vorande-run --response-pictures DIR: each completed lake's load-response
// picture as an SVG file in DIR, for a programme's report. The drawing is the
// Load Target dialog's own, as its Save Picture... writes it for the lake and
// its goal: the goal of the run (--target, or the row's Target cell) with its
// confidence, the allowable load where the goal is solved, the response on
// the run's --response N loads (the dialog's picture has 201).
//
// A picture is named NNNN-NAME.svg. NNNN is the lake's number, zero-padded to
// at least four digits: its line in the lakes table (the line key of its
// output), or, for model-run files, the file's place among them (the first
// is 1). NAME is the lake's name folded into a safe file name: ASCII letters
// (lower-cased) and digits are kept, the accented Latin letters become
// their plain ones (é e, ß ss, æ ae), and every run of anything else (blanks,
// punctuation, "/", ".", other scripts) becomes one hyphen; no hyphen begins
// or ends it, and it is cut to 60 characters. A lake without such a name is
// NNNN.svg. No name can hold a path separator or begin with a dot, so every
// picture lies in DIR itself; a lake's picture replaces an earlier file of
// its name there, saved as the program saves a run.
#pragma once

#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "io/response_chart.h"
#include "io/result.h"
#include "model/calibrated_target.h"
#include "model/load_response.h"
#include "model/load_target.h"

namespace vorande {

// The file name of a lake's picture, as above.
std::string ResponsePictureName(std::size_t number, std::string_view lakeName);

// Whether DIR can take the pictures: it must be a folder that exists; the
// failure is the usage problem.
[[nodiscard]] Result CheckResponsePictureFolder(const std::string& folder);

// The picture of one lake's response: the goal's quantity, the goal line
// where the window draws one, the band at the confidence; without a target,
// total phosphorus without a goal. With calibrated, the load target
// calibrated to the lake as the screening solved it for the target, which is
// then not solved again.
ResponseChartContent ResponsePictureOf(const ModelRun& run, const LoadResponse& response,
                                       const std::optional<LoadTarget>& target, double confidence,
                                       const CalibratedTargetResult* calibrated = nullptr);

// The folder the pictures go to and the saves that failed. Save may be
// called from the calculating threads at once: each lake has a file of its own.
// A program that draws a lake's picture itself (the R package's plot) takes
// the content in its own Save instead of a file.
class ResponsePictures {
public:
    explicit ResponsePictures(std::string folder) : folder_(std::move(folder)) {}
    virtual ~ResponsePictures() = default;
    ResponsePictures(const ResponsePictures&) = delete;
    ResponsePictures& operator=(const ResponsePictures&) = delete;

    virtual void Save(std::size_t number, std::string_view lakeName, const ResponseChartContent& content) const;

    // Each failed save's message, in the order of the lakes' numbers.
    std::vector<std::string> Failures() const;

private:
    std::string folder_;
    mutable std::mutex mutex_;
    mutable std::vector<std::pair<std::size_t, std::string>> failures_;
};

}  // namespace vorande
