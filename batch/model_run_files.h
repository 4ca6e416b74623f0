// vorande-run FILE...: opens each model-run file as the Open command does,
// calculates it from a fresh state and prints its line, in the order given;
// what was noticed goes to standard error, the lines stay as they always were.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "batch/output_fields.h"
#include "batch/response_pictures.h"
#include "batch/run_streams.h"
#include "batch/run_target.h"
#include "io/byte_source.h"

namespace vorande {

// How model-run files are run and their lines written.
struct ModelRunOptions {
    bool csv = false;
    CsvStyle csvStyle;     // how CSV lines and the response's CSV rows are written
    bool values = false;   // the model's numbers on each line
    CommandTarget target;  // the target's fields on each line when it has one
    // An empty observation means the lake was not sampled for it, and each
    // line ends with not_sampled.
    bool allowUnsampled = false;
    int responsePoints = 0;                      // the load response on this many loads; 0 for none
    const ResponsePictures* pictures = nullptr;  // each completed file's picture saved there; none without
};

// Runs the files ("-" read from standardInput) as options say, their lines
// to out and what was noticed to err; with a response its CSV rows go to
// responseOut where there is one, told Ended once every file has run and its
// line been written. Returns the exit status.
[[nodiscard]] int RunModelRunFiles(const std::vector<std::string>& files, const ModelRunOptions& options,
                                   ByteSource& standardInput, ResultSink& out, std::ostream& err,
                                   ResultSink* responseOut = nullptr);

}  // namespace vorande
