#include "cli/run_target.h"

#include "cli/shown_text.h"
#include "cli/target_text.h"

namespace vorande {
namespace {

bool Blank(std::string_view text) { return text.find_first_not_of(" \t") == std::string_view::npos; }

// A usage problem ("target value \"x\" is not a number") as a sentence.
std::string Sentence(std::string problem)
{
    if (!problem.empty() && problem[0] >= 'a' && problem[0] <= 'z') problem[0] = static_cast<char>(problem[0] - 32);
    return problem + ".";
}

// The fields of a target that was not solved for want of a readable one.
void Unsolved(std::string_view text, std::string message, TargetScratch& scratch)
{
    const auto& names = LoadTargetFieldNames();
    scratch.fields.clear();
    for (const std::string_view name : names) scratch.fields.push_back({std::string(name), std::monostate{}});
    scratch.fields.front().value = std::string(text);
    scratch.fields.back().value = std::move(message);
}

}  // namespace

ParsedTarget ReadTargetText(std::string_view text)
{
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) return ParseTargetText(text);
    std::string kind(text.substr(0, equals));
    for (char& c : kind)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    for (const std::string_view name : kTargetKindNames)
        if (kind == name) return ParseTargetText(kind + std::string(text.substr(equals)));
    return ParseTargetText(text);
}

void AppendTargetValues(const ModelRun& run, const CommandTarget& command, std::string_view targetCell,
                        std::string_view confidenceCell, TargetScratch& scratch, std::vector<ExtraValue>& values,
                        std::vector<std::string>& warnings)
{
    const bool ownTarget = !Blank(targetCell);
    const std::string_view text = ownTarget ? targetCell : std::string_view(command.text);
    std::optional<LoadTarget> target = command.target;
    std::string problem;
    if (ownTarget) {
        ParsedTarget parsed = ReadTargetText(targetCell);
        target = parsed.target;
        problem = std::move(parsed.problem);
    }
    if (target) {
        target->confidence = command.confidence.value_or(50);
        if (problem.empty() && !Blank(confidenceCell)) {
            const ParsedConfidence confidence = ParseConfidenceText(confidenceCell);
            if (confidence.confidence) {
                target->confidence = *confidence.confidence;
            } else {
                problem = confidence.problem;
            }
        }
    }
    if (!problem.empty()) {
        const std::string message = Sentence(ShownText(problem));
        warnings.push_back(message + " No load target is solved for this lake.");
        Unsolved(text, message, scratch);
    } else if (!target) {
        Unsolved(text, "No target is given for this lake.", scratch);
    } else {
        scratch.fields = SolveLoadTargetFields(run, text, *target);
    }
    for (const TargetField& field : scratch.fields) {
        if (const double* number = std::get_if<double>(&field.value)) {
            values.push_back(ExtraValue::Number(*number));
        } else if (const std::string* words = std::get_if<std::string>(&field.value)) {
            values.push_back(ExtraValue::Text(*words));
        } else {
            values.push_back(ExtraValue{});
        }
    }
}

}  // namespace vorande
