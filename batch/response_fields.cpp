/*
 * Puts a lake's load response into the extra fields of its output line: a flat run of scenario
 * numbers and a JSON list of the curve's points. Scenario names and values are both built cut by
 * cut and, within a cut, key by key, so the value at an index belongs to the name at that index.
 */
#include "batch/response_fields.h"

#include "batch/output_fields.h"

namespace vorande {

const std::vector<std::string>& ScenarioFieldNames()
{
    // Built on the first call and kept. With eight keys to a point, the second cut's names start
    // at index 8.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const int cut : kScenarioCutsPct)
            for (const std::string_view key : ResponsePointKeys())
                all.push_back("scenario_cut_" + std::to_string(cut) + "_pct_" + std::string(key));
        return all;
    }();
    return names;
}

void AppendScenarioValues(const LoadResponse& response, std::vector<ExtraValue>& values)
{
    const bool known = response.message.empty() && response.scenarios.size() == kScenarioCutsPct.size();
    for (std::size_t row = 0; row < kScenarioCutsPct.size(); ++row) {
        if (!known) {
            // One null per key keeps the later fields in their places when there is no response.
            values.insert(values.end(), ResponsePointKeys().size(), ExtraValue{});
            continue;
        }
        for (const double value : ResponsePointValues(response.scenarios[row].point))
            values.push_back(ExtraValue::Number(value));
    }
}

void AppendResponseJson(std::string& out, const LoadResponse& response)
{
    if (!response.message.empty()) {
        out += "null";
        return;
    }
    // The keys are the same in every point: each is written as it stands
    // in the list once, with the brace or the comma before it.
    static const std::array<std::string, 8> keys = [] {
        std::array<std::string, 8> written;
        for (std::size_t k = 0; k < written.size(); ++k) {
            // Only the first key opens the object; the brace that closes it is added after the
            // last value.
            written[k] = k == 0 ? "{" : ",";
            AppendJsonString(written[k], ResponsePointKeys()[k]);
            written[k] += ':';
        }
        return written;
    }();
    out += '[';
    for (std::size_t i = 0; i < response.curve.size(); ++i) {
        if (i > 0) out += ',';
        const std::array<double, 8> values = ResponsePointValues(response.curve[i]);
        for (std::size_t k = 0; k < keys.size(); ++k) {
            out += keys[k];
            AppendPlainNumber(out, values[k]);
        }
        out += '}';
    }
    out += ']';
}

}  // namespace vorande
