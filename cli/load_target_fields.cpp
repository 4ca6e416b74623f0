#include "cli/load_target_fields.h"

namespace vorande {

namespace {

std::variant<std::monostate, double, std::string> NumberOrNull(const std::optional<double>& value)
{
    if (value) return *value;
    return std::monostate{};
}

}  // namespace

const std::vector<std::string_view>& LoadTargetFieldNames()
{
    static const std::vector<std::string_view> names = {
        "target",          "confidence",         "allowable_avg_in_tp_ug_l", "allowable_phos_load_kg_yr",
        "phos_load_kg_yr", "load_reduction_pct", "allowable_stream_p_ug_l",  "target_message"};
    return names;
}

std::vector<TargetField> LoadTargetFields(std::string_view targetText, const LoadTarget& target,
                                          const LoadTargetResult& result)
{
    const auto& names = LoadTargetFieldNames();
    std::optional<double> confidence;
    if (target.kind != TargetKind::Bloom20) confidence = target.confidence;
    std::optional<double> allowableAvgInTP, allowablePhosLoad;
    if (result.solved) {
        allowableAvgInTP = result.allowableAvgInTP;
        allowablePhosLoad = result.allowablePhosLoad;
    }
    return {
        {std::string(names[0]), std::string(targetText)},
        {std::string(names[1]), NumberOrNull(confidence)},
        {std::string(names[2]), NumberOrNull(allowableAvgInTP)},
        {std::string(names[3]), NumberOrNull(allowablePhosLoad)},
        {std::string(names[4]), NumberOrNull(result.phosLoad)},
        {std::string(names[5]), NumberOrNull(result.loadReductionPct)},
        {std::string(names[6]), NumberOrNull(result.allowableStreamP)},
        {std::string(names[7]), result.message},
    };
}

std::vector<TargetField> SolveLoadTargetFields(const ModelRun& run, std::string_view targetText,
                                               const LoadTarget& target)
{
    return LoadTargetFields(targetText, target, SolveLoadTarget(run, target));
}

}  // namespace vorande
