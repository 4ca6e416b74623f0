// vorande-run, the headless command: opens model-run files as the Open
// command does, or screens a table of lakes, and prints the result texts of
// each run, one JSON object per line or one CSV row per run. Every run starts
// from a fresh state; numbers are always shown with "." and ",".
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "batch/run_streams.h"
#include "batch/run_usage.h"

namespace vorande {

// Runs the command on its arguments (the program name left out), reading
// "-" from standardInput, printing results to out and usage and failures to
// err; returns the exit status. Nothing is written to out on a usage error.
[[nodiscard]] int RunCommand(const std::vector<std::string>& arguments, ResultSink& out, std::ostream& err,
                             TableSource& standardInput);

}  // namespace vorande
