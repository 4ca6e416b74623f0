#include "cli/target_text.h"

#include "cli/run_output.h"
#include "input/parse_number.h"

namespace vorande {

namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

constexpr const char* kKindList = "tp, chla, secchi, tsi, bloom20";

}  // namespace

std::string_view TargetKindName(TargetKind kind) { return kTargetKindNames[static_cast<std::size_t>(kind)]; }

ParsedTarget ParseTargetText(std::string_view text)
{
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        return {{}, "target " + Quoted(text) + " is not KIND=VALUE (KIND one of " + kKindList + ")"};
    const std::string_view name = text.substr(0, equals);
    const std::string_view valueText = text.substr(equals + 1);
    std::optional<TargetKind> kind;
    for (std::size_t k = 0; k < kTargetKindNames.size(); ++k)
        if (name == kTargetKindNames[k]) kind = static_cast<TargetKind>(k);
    if (!kind) return {{}, "target kind " + Quoted(name) + " is unknown (KIND one of " + kKindList + ")"};
    const ParsedNumber number = ParseNumber(valueText);
    if (number.errorPosition != 0 || !(number.value > -1e308L && number.value < 1e308L))
        return {{}, "target value " + Quoted(valueText) + " is not a number"};
    LoadTarget target;
    target.kind = *kind;
    target.value = static_cast<double>(number.value);
    return {target, ""};
}

ParsedConfidence ParseConfidenceText(std::string_view text)
{
    std::string_view digits = text;
    if (!digits.empty() && digits.back() == '%') digits.remove_suffix(1);
    const ParsedNumber number = ParseNumber(digits);
    if (number.errorPosition != 0) return {{}, "confidence " + Quoted(text) + " is not a number"};
    // Judged as the double it becomes, so 99.99999999999999999 is not 100.
    const double confidence = static_cast<double>(number.value);
    // Below 50 the bound would lie under the prediction itself: a goal met
    // with less than even odds. A fraction such as 0.9 is the usual slip.
    if (!(confidence >= 50 && confidence < 100)) {
        std::string problem = "confidence " + Quoted(text) + " must lie at or above 50 and below 100 (%)";
        if (confidence > 0 && confidence < 1) {
            const std::string_view shown = digits.substr(digits.find_first_not_of(' '));
            std::string percent;
            AppendPlainNumber(percent, confidence * 100);
            problem +=
                "; " + std::string(shown) + " looks like a fraction: write " + percent + " for " + percent + " %";
        }
        return {{}, problem};
    }
    return {confidence, ""};
}

}  // namespace vorande
