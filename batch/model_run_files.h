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

// Runs the files ("-" read from standardInput), with the model's numbers when
// values and the target's fields when target has one; with allowUnsampled an
// empty observation means the lake was not sampled for it, and each line
// ends with not_sampled; the load response on responsePoints loads when above
// 0 (its CSV rows to responseOut where there is one, told Ended once every
// file has run and its line been written; each completed file's picture
// saved to pictures where there are any); CSV in csvStyle. Returns the exit
// status.
[[nodiscard]] int RunModelRunFiles(const std::vector<std::string>& files, bool csv, bool values,
                                   const CommandTarget& target, bool allowUnsampled, ByteSource& standardInput,
                                   ResultSink& out, std::ostream& err, int responsePoints = 0,
                                   ResultSink* responseOut = nullptr, const ResponsePictures* pictures = nullptr,
                                   CsvStyle csvStyle = {});

}  // namespace vorande
