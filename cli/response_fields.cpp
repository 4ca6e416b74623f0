#include "cli/response_fields.h"

#include "cli/run_output.h"

namespace vorande {

const std::vector<std::string_view>& ResponsePointKeys()
{
    static const std::vector<std::string_view> keys = {
        "phos_load_kg_yr",      "pred_tp_ug_l",  "pred_tp_bound_ug_l",  "pred_chla_ug_l",
        "pred_chla_bound_ug_l", "pred_secchi_m", "pred_secchi_bound_m", "case_c_exceed_20"};
    return keys;
}

const std::vector<std::string>& ScenarioFieldNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const int cut : kScenarioCutsPct)
            for (const std::string_view key : ResponsePointKeys())
                all.push_back("scenario_cut_" + std::to_string(cut) + "_pct_" + std::string(key));
        return all;
    }();
    return names;
}

std::vector<double> ResponsePointValues(const ResponsePoint& p)
{
    return {p.phosLoad,       p.predTP,     p.predTPBound,     p.predChlrA,
            p.predChlrABound, p.predSecchi, p.predSecchiBound, p.caseCExceed20};
}

void AppendResponseJson(std::string& out, const LoadResponse& response)
{
    if (!response.message.empty()) {
        out += "null";
        return;
    }
    const std::vector<std::string_view>& keys = ResponsePointKeys();
    out += '[';
    for (std::size_t i = 0; i < response.curve.size(); ++i) {
        if (i > 0) out += ',';
        const std::vector<double> values = ResponsePointValues(response.curve[i]);
        out += '{';
        for (std::size_t k = 0; k < keys.size(); ++k) {
            if (k > 0) out += ',';
            AppendJsonString(out, keys[k]);
            out += ':';
            AppendPlainNumber(out, values[k]);
        }
        out += '}';
    }
    out += ']';
}

void AppendResponseCsvHeader(std::string& out)
{
    out += "source,line,LakeName";
    for (const std::string_view key : ResponsePointKeys()) {
        out += ',';
        out += key;
    }
    out += "\r\n";
}

void AppendResponseCsvRows(std::string& out, std::string_view source, std::string_view line, std::string_view lakeName,
                           const LoadResponse& response)
{
    if (!response.message.empty()) return;
    for (const ResponsePoint& point : response.curve) {
        AppendCsvField(out, source);
        out += ',';
        out += line;
        out += ',';
        AppendCsvField(out, lakeName);
        for (const double value : ResponsePointValues(point)) {
            out += ',';
            AppendPlainNumber(out, value);
        }
        out += "\r\n";
    }
}

}  // namespace vorande
