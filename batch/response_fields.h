// The lake's load response as vorande-run writes it with --response N:
//
//   response   a list of objects, one per load in order of load (the N loads
//              of the even grid, today's load and the allowable load), each
//              with the keys of ResponsePointKeys(); null when the lake has
//              no response (its water budget is not complete)
//   scenario_cut_C_pct_KEY, for each cut C of 10, 25, 50 and 75 % of today's
//              stream load and each KEY of ResponsePointKeys(): the numbers
//              at that cut; null without a response
//
// and, with --response-csv FILE, one CSV row per lake and load in a file of
// its own, written by io/response_csv.h. The bounds are at the run's
// confidence: upper for TP and chlorophyll a, lower for Secchi depth;
// case_c_exceed_20 is the fraction of the time (0 to 1), as with --values.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "batch/run_output.h"
#include "io/response_csv.h"
#include "model/load_response.h"

namespace vorande {

// The key of the list, then every scenario key, in output order.
inline constexpr std::string_view kResponseKey = "response";
const std::vector<std::string>& ScenarioFieldNames();

// The scenario fields of a response, in the order of ScenarioFieldNames():
// numbers, or nulls without a response.
void AppendScenarioValues(const LoadResponse& response, std::vector<ExtraValue>& values);

// The JSON value of the list: "[{...},...]", or "null" without a response.
void AppendResponseJson(std::string& out, const LoadResponse& response);

}  // namespace vorande
