// What vorande-run prints for one run: a JSON object on one line, or a CSV
// row under a fixed header. Other programs read this output, so its keys,
// their order and the texts in them change only on purpose.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "model/result_texts.h"

namespace vorande {

struct RunRecord {
    std::string_view source;   // the path as given, or "TABLE.csv:N"
    std::string_view message;  // "" when the run completed, else its error box's text
    bool calculated = false;
    const ResultTexts& texts;
};

nlohmann::ordered_json ResultJson(const RunRecord& record);
// The JSON object on one line, with its line end; bytes that are not UTF-8
// (a file name, say) become U+FFFD.
std::string JsonLine(const RunRecord& record);

// The header row and a data row of the CSV output, each with its CR LF.
std::string CsvHeader();
std::string CsvRow(const RunRecord& record);
// One CSV field, quoted when it holds a comma, a quote, a CR or an LF.
std::string CsvField(std::string_view text);

}  // namespace vorande
