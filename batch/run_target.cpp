/*
 * Turns the texts that ask for a load target into checked numbers, and solved answers into named
 * fields or into values of an output line. The Parse functions give a value or a problem in words;
 * TargetOfRun joins the command's target with a row's own cells, and the Append functions write
 * the outcome, with nulls where nothing was solved, so that each line keeps its shape. Names and
 * values are matched by position alone, so a name list and the code that fills it must change
 * together. Text values are views: what they point to has to stay unchanged until the line is
 * written.
 */
#include "batch/run_target.h"

#include "batch/output_fields.h"
#include "input/parse_number.h"
#include "model/calibrated_target.h"
#include "model/explicit_margin.h"
#include "table/shown_text.h"

namespace vorande {

// ---- the target as text ----------------------------------------------------

namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Used in messages only. Matching goes by kTargetKindNames, so a kind added there has to be added
// here as well.
constexpr const char* kKindList = "tp, chla, secchi, tsi, bloom20";

}  // namespace

// The enum's number is the index into the names, so both must keep the same order.
std::string_view TargetKindName(TargetKind kind) { return kTargetKindNames[static_cast<std::size_t>(kind)]; }

// Splits at the first '=', so "tp=20" gives the kind "tp" and the value text "20". The kind must
// match a name exactly, with no trimming and no folding of case; ReadTargetText is the lenient way
// in. The confidence is not set here but in TargetOfRun.
Expected<LoadTarget> ParseTargetText(std::string_view text)
{
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        return Result::Failure("target " + Quoted(text) + " is not KIND=VALUE (KIND one of " + kKindList + ")");
    const std::string_view name = text.substr(0, equals);
    const std::string_view valueText = text.substr(equals + 1);
    std::optional<TargetKind> kind;
    for (std::size_t k = 0; k < kTargetKindNames.size(); ++k)
        if (name == kTargetKindNames[k]) kind = static_cast<TargetKind>(k);
    if (!kind) return Result::Failure("target kind " + Quoted(name) + " is unknown (KIND one of " + kKindList + ")");
    const ParsedNumber number = ParseNumber(valueText);
    // An errorPosition of 0 means the whole text was read. The bounds lie just inside the range of
    // a double (about 1.8e308), so the cast below cannot overflow, and the negated form refuses a
    // NaN too, since its comparisons are false.
    if (number.errorPosition != 0 || !(number.value > -1e308L && number.value < 1e308L))
        return Result::Failure("target value " + Quoted(valueText) + " is not a number");
    LoadTarget target;
    target.kind = *kind;
    target.value = static_cast<double>(number.value);
    return target;
}

// Lets a table cell write the kind in capitals: "TP=20" is parsed as "tp=20". Only the part before
// '=' is folded; the value goes on as it was typed.
Expected<LoadTarget> ReadTargetText(std::string_view text)
{
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos) return ParseTargetText(text);
    std::string kind(text.substr(0, equals));
    // Folds ASCII letters alone, so the outcome does not depend on a locale: 'T' (84) plus 32 is
    // 't' (116).
    for (char& c : kind)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    for (const std::string_view name : kTargetKindNames)
        if (kind == name) return ParseTargetText(kind + std::string(text.substr(equals)));
    // No name matched even in lower case. The text is parsed as typed, so that the problem quotes
    // what the user wrote and not its folded form.
    return ParseTargetText(text);
}

// Takes "90" and "90%" alike and returns 90, a percentage. One '%' is dropped, and only as the
// very last character.
Expected<double> ParseConfidenceText(std::string_view text)
{
    std::string_view digits = text;
    if (!digits.empty() && digits.back() == '%') digits.remove_suffix(1);
    const ParsedNumber number = ParseNumber(digits);
    if (number.errorPosition != 0) return Result::Failure("confidence " + Quoted(text) + " is not a number");
    // Judged as the double it becomes, so 99.99999999999999999 is not 100.
    const double confidence = static_cast<double>(number.value);
    // Below 50 the bound would lie under the prediction itself: a goal met
    // with less than even odds. A fraction such as 0.9 is the usual slip.
    if (!(confidence >= 50 && confidence < 100)) {
        std::string problem = "confidence " + Quoted(text) + " must lie at or above 50 and below 100 (%)";
        if (confidence > 0 && confidence < 1) {
            // The value is above 0, so digits holds something other than spaces; otherwise the
            // search would give npos and substr would throw.
            const std::string_view shown = digits.substr(digits.find_first_not_of(' '));
            std::string percent;
            // For "0.9" this is 0.9 * 100, so the hint tells the user to write 90.
            AppendPlainNumber(percent, confidence * 100);
            problem +=
                "; " + std::string(shown) + " looks like a fraction: write " + percent + " for " + percent + " %";
        }
        return Result::Failure(problem);
    }
    return confidence;
}

// Works as ParseConfidenceText does, but the upper limit itself is allowed: 99 passes and 99.5 is
// refused, while a confidence may be 99.5. The message spells the limits out as 50 and 99, so a
// changed constant needs a changed text.
Expected<double> ParseChanceLevelText(std::string_view text)
{
    std::string_view digits = text;
    if (!digits.empty() && digits.back() == '%') digits.remove_suffix(1);
    const ParsedNumber number = ParseNumber(digits);
    if (number.errorPosition != 0) return Result::Failure("chance-level " + Quoted(text) + " is not a number");
    const double level = static_cast<double>(number.value);
    if (!(level >= kLeastChanceLevelPct && level <= kLargestChanceLevelPct)) {
        std::string problem = "chance-level " + Quoted(text) + " must lie from 50 to 99 (%)";
        if (level > 0 && level < 1) {
            const std::string_view shown = digits.substr(digits.find_first_not_of(' '));
            std::string percent;
            AppendPlainNumber(percent, level * 100);
            problem +=
                "; " + std::string(shown) + " looks like a fraction: write " + percent + " for " + percent + " %";
        }
        return Result::Failure(problem);
    }
    return level;
}

// Has no hint about fractions, because a value below 1 is a margin in its own right: "0.5" means
// half a percent, not 50.
Expected<double> ParseMarginText(std::string_view text)
{
    std::string_view digits = text;
    if (!digits.empty() && digits.back() == '%') digits.remove_suffix(1);
    const ParsedNumber number = ParseNumber(digits);
    if (number.errorPosition != 0) return Result::Failure("margin-pct " + Quoted(text) + " is not a number");
    const double margin = static_cast<double>(number.value);
    if (!(margin >= kLeastExplicitMarginPct && margin <= kLargestExplicitMarginPct))
        return Result::Failure("margin-pct " + Quoted(text) + " must lie from 0 to 50 (%)");
    return margin;
}

// ---- the answer as fields --------------------------------------------------

namespace {

// A default ExtraValue has the kind Null, which is written as JSON null or an empty CSV cell.
ExtraValue NumberOrNull(const std::optional<double>& value)
{
    return value ? ExtraValue::Number(*value) : ExtraValue{};
}

// The same as a field's value.
std::variant<std::monostate, double, std::string, bool> FieldNumberOrNull(const std::optional<double>& value)
{
    if (value) return *value;
    return std::monostate{};
}

}  // namespace

// AppendLoadTargetValues pushes its values in this order, and AppendUnsolved fills places 0, 4 and
// 7 by number. LoadTargetFields reads one value per name, so a name without a value would make it
// read past the end.
const std::vector<std::string_view>& LoadTargetFieldNames()
{
    static const std::vector<std::string_view> names = {"target",
                                                        "confidence",
                                                        "allowable_avg_in_tp_ug_l",
                                                        "allowable_phos_load_kg_yr",
                                                        "phos_load_kg_yr",
                                                        "load_reduction_pct",
                                                        "allowable_stream_p_ug_l",
                                                        "target_message",
                                                        "allowable_pred_tp_ug_l",
                                                        "allowable_pred_chla_ug_l",
                                                        "allowable_pred_secchi_m"};
    return names;
}

// Pushes one value per name of LoadTargetFieldNames, solved or not. The target text and the
// result's message go in as views, not copies.
void AppendLoadTargetValues(std::string_view targetText, const LoadTarget& target, const LoadTargetResult& result,
                            std::vector<ExtraValue>& values)
{
    const bool solved = result.solved;
    // These results are plain doubles that cannot say they are missing, so the solved flag
    // decides. The load, reduction and stream values are optionals and speak for themselves, which
    // lets today's load appear beside an unsolved target.
    auto solvedOnly = [solved](double value) { return solved ? ExtraValue::Number(value) : ExtraValue{}; };
    values.push_back(ExtraValue::Text(targetText));
    // A bloom20 target shows no confidence, although TargetOfRun sets one for every kind.
    values.push_back(target.kind != TargetKind::Bloom20 ? ExtraValue::Number(target.confidence) : ExtraValue{});
    values.push_back(solvedOnly(result.allowableAvgInTP));
    values.push_back(solvedOnly(result.allowablePhosLoad));
    values.push_back(NumberOrNull(result.phosLoad));
    values.push_back(NumberOrNull(result.loadReductionPct));
    values.push_back(NumberOrNull(result.allowableStreamP));
    values.push_back(ExtraValue::Text(result.message));
    values.push_back(solvedOnly(result.predTP));
    values.push_back(solvedOnly(result.predChlrA));
    values.push_back(solvedOnly(result.predSecchi));
}

// Gives the same answer as AppendLoadTargetValues, but as named fields that own their strings, so
// they can outlive the result.
std::vector<TargetField> LoadTargetFields(std::string_view targetText, const LoadTarget& target,
                                          const LoadTargetResult& result)
{
    std::vector<ExtraValue> values;
    AppendLoadTargetValues(targetText, target, result, values);
    const auto& names = LoadTargetFieldNames();
    std::vector<TargetField> fields;
    for (std::size_t k = 0; k < names.size(); ++k) {
        // Starts as null and is replaced only by a number or a text. A Json value would stay null
        // here; AppendLoadTargetValues makes none.
        TargetField field{std::string(names[k]), std::monostate{}};
        if (values[k].kind == ExtraValue::Kind::Number) field.value = values[k].number;
        if (values[k].kind == ExtraValue::Kind::Text) field.value = std::string(values[k].text);
        fields.push_back(std::move(field));
    }
    return fields;
}

std::vector<TargetField> SolveLoadTargetFields(const ModelRun& run, std::string_view targetText,
                                               const LoadTarget& target)
{
    // The solved result is a temporary that lasts until the return expression ends, by which time
    // the fields have copied its texts.
    return LoadTargetFields(targetText, target, SolveLoadTarget(run, target));
}

// CalibrationFields fills these by index, and kCalibratedMessageField holds the place of the
// message. A name put in before it shifts both.
const std::vector<std::string_view>& CalibrationFieldNames()
{
    static const std::vector<std::string_view> names = {"calibration_factor",
                                                        "calibration_t",
                                                        "calibration_significant",
                                                        "calibrated_allowable_avg_in_tp_ug_l",
                                                        "calibrated_allowable_phos_load_kg_yr",
                                                        "calibrated_load_reduction_pct",
                                                        "calibrated_allowable_stream_p_ug_l",
                                                        "calibrated_target_message",
                                                        "calibrated_allowable_pred_tp_ug_l",
                                                        "calibrated_allowable_pred_chla_ug_l",
                                                        "calibrated_allowable_pred_secchi_m"};
    return names;
}

const std::vector<std::string_view>& ExplicitMarginFieldNames()
{
    static const std::vector<std::string_view> names = {
        "loading_capacity_kg_yr", "allowable_phos_load_explicit_margin_kg_yr", "load_reduction_explicit_margin_pct"};
    return names;
}

// Three parts are filled independently: the calibration, the solved target and the predictions at
// the allowable load. A run with a calibration but no solution thus still shows its factor, t and
// significance, and the message is written in either case.
std::vector<TargetField> CalibrationFields(const CalibratedTargetResult& result)
{
    const auto& names = CalibrationFieldNames();
    std::optional<double> factor, t, allowableAvgInTP, allowablePhosLoad;
    // A default variant holds monostate, so this stays null, rather than false, without a
    // calibration.
    std::variant<std::monostate, double, std::string, bool> significant;
    if (result.calibration) {
        factor = result.calibration->factor;
        t = result.calibration->tTest;
        significant = result.calibration->significant;
    }
    const LoadTargetResult& solved = result.target;
    std::optional<double> reduction, streamP;
    // Unlike in AppendLoadTargetValues, the reduction and the stream value also depend on solved
    // here.
    if (solved.solved) {
        allowableAvgInTP = solved.allowableAvgInTP;
        allowablePhosLoad = solved.allowablePhosLoad;
        reduction = solved.loadReductionPct;
        streamP = solved.allowableStreamP;
    }
    const CalibratedPredictions& at = result.atAllowable;
    return {
        {std::string(names[0]), FieldNumberOrNull(factor)},
        {std::string(names[1]), FieldNumberOrNull(t)},
        {std::string(names[2]), significant},
        {std::string(names[3]), FieldNumberOrNull(allowableAvgInTP)},
        {std::string(names[4]), FieldNumberOrNull(allowablePhosLoad)},
        {std::string(names[5]), FieldNumberOrNull(reduction)},
        {std::string(names[6]), FieldNumberOrNull(streamP)},
        {std::string(names[7]), solved.message},
        {std::string(names[8]), FieldNumberOrNull(at.predTP)},
        {std::string(names[9]), FieldNumberOrNull(at.predChlrA)},
        {std::string(names[10]), FieldNumberOrNull(at.predSecchi)},
    };
}

std::vector<TargetField> SolveCalibrationFields(const ModelRun& run, const LoadTarget& target)
{
    return CalibrationFields(SolveCalibratedLoadTarget(run, target));
}

std::vector<TargetField> ExplicitMarginFields(const ExplicitMarginResult& result)
{
    const auto& names = ExplicitMarginFieldNames();
    return {
        {std::string(names[0]), FieldNumberOrNull(result.capacity)},
        {std::string(names[1]), FieldNumberOrNull(result.allowablePhosLoad)},
        {std::string(names[2]), FieldNumberOrNull(result.loadReductionPct)},
    };
}

std::vector<TargetField> SolveExplicitMarginFields(const ModelRun& run, const LoadTarget& target, double marginPct)
{
    return ExplicitMarginFields(SolveExplicitMargin(run, target, marginPct));
}

// ---- the target of one run -------------------------------------------------

namespace {

// The place of calibrated_target_message among the calibrated fields.
constexpr std::size_t kCalibratedMessageField = 7;

// The fields as values of the line, pointing into them.
void AppendFieldValues(const std::vector<TargetField>& fields, bool csv, std::vector<ExtraValue>& values)
{
    for (const TargetField& field : fields) {
        if (const double* number = std::get_if<double>(&field.value)) {
            values.push_back(ExtraValue::Number(*number));
        } else if (const std::string* words = std::get_if<std::string>(&field.value)) {
            // Points at the string inside the field, so the vector must not grow, be cleared or go
            // away while the values are in use.
            values.push_back(ExtraValue::Text(*words));
        } else if (const bool* truth = std::get_if<bool>(&field.value)) {
            // As the Calculated key is written: a spreadsheet's truth value in CSV.
            if (csv) {
                values.push_back(ExtraValue::Text(*truth ? "TRUE" : "FALSE"));
            } else {
                // Json is put into the line as it stands; as a Text it would become the quoted
                // string "true".
                values.push_back(ExtraValue::Json(*truth ? "true" : "false"));
            }
        } else {
            // A null still takes its place, or the later values would slide under the wrong names.
            values.push_back(ExtraValue{});
        }
    }
}

// An empty text counts as blank too, since the search then finds nothing.
bool Blank(std::string_view text) { return text.find_first_not_of(" \t") == std::string_view::npos; }

// A usage problem ("target value \"x\" is not a number") as a sentence.
std::string Sentence(std::string problem)
{
    if (!problem.empty() && problem[0] >= 'a' && problem[0] <= 'z') problem[0] = static_cast<char>(problem[0] - 32);
    return problem + ".";
}

// The fields of a target that was not solved for want of a readable one:
// today's load needs no target and is given wherever the budget is complete.
void AppendUnsolved(const ModelRun& run, std::string_view text, std::string_view message,
                    std::vector<ExtraValue>& values)
{
    // The new places start as Null, so those not set below, the confidence among them, stay null.
    // The pointer is taken after the resize, which may move the values.
    const std::size_t first = values.size();
    values.resize(first + LoadTargetFieldNames().size());
    ExtraValue* fields = values.data() + first;
    fields[0] = ExtraValue::Text(text);
    fields[4] = NumberOrNull(PhosLoadToday(run));
    fields[7] = ExtraValue::Text(message);
}

}  // namespace

// A row's own target replaces the command's, and each row may set its own confidence. With a
// command of tp=20 at 90, the cells "chla=10" and "" give chla=10 at 90, and a confidence cell of
// "80%" makes it 80.
RunTarget TargetOfRun(const CommandTarget& command, std::string_view targetCell, std::string_view confidenceCell)
{
    RunTarget run;
    const bool ownTarget = !Blank(targetCell);
    run.text = ownTarget ? targetCell : std::string_view(command.text);
    // Only a start: if the row's own cell cannot be read, the reset at the end drops this copy, so
    // the row is not quietly solved for the command's target.
    run.target = command.target;
    if (ownTarget) {
        Expected<LoadTarget> parsed = ReadTargetText(targetCell);
        if (parsed)
            run.target = *parsed;
        else
            run.problem = parsed.Error();
    }
    // With no target from either place the confidence cell is not read, so a bad one raises no
    // problem.
    if (run.target) {
        // The order is the row's cell, then the command's confidence, then 50, the lowest that
        // ParseConfidenceText accepts.
        run.target->confidence = command.confidence.value_or(50);
        if (run.problem.empty() && !Blank(confidenceCell)) {
            const Expected<double> confidence = ParseConfidenceText(confidenceCell);
            if (confidence) {
                run.target->confidence = *confidence;
            } else {
                run.problem = confidence.Error();
            }
        }
    }
    // Keeps the rule that a RunTarget with a problem has no target, which also covers a good
    // target beside an unreadable confidence.
    if (!run.problem.empty()) run.target.reset();
    return run;
}

void AppendTargetValues(const RunTarget& target, const LakeScreening& lake, TargetScratch& scratch,
                        std::vector<ExtraValue>& values, std::vector<std::string>& warnings)
{
    // The problem is tested first because such a RunTarget has no target either, and would
    // otherwise be reported as one for which none was given. Each of the three branches appends
    // the same number of values; only this one adds a warning.
    if (!target.problem.empty()) {
        // Kept in the scratch because the value appended below is a view of it; the scratch must
        // stay untouched until the line is written.
        scratch.message = Sentence(ShownText(target.problem));
        warnings.push_back(scratch.message + " No load target is solved for this lake.");
        AppendUnsolved(lake.run, target.text, scratch.message, values);
    } else if (!target.target) {
        AppendUnsolved(lake.run, target.text, "No target is given for this lake.", values);
    } else {
        AppendLoadTargetValues(target.text, *target.target, ScreeningTarget(lake, *target.target), values);
    }
}

// Appends the calibrated fields if calibrate is set, then the explicit margin's if margin is set.
// Each group has its full count even without an answer, so the two flags alone decide the columns
// and must not change between the lines of one output.
void AppendCalibrationValues(const RunTarget& target, const LakeScreening& lake, bool calibrate, bool margin, bool csv,
                             TargetScratch& scratch, std::vector<ExtraValue>& values)
{
    std::vector<TargetField>& fields = scratch.calibration;
    // The scratch may still hold the fields of an earlier call; clearing it ends the views handed
    // out then.
    fields.clear();
    const auto nulls = [&fields](const std::vector<std::string_view>& names) {
        for (const std::string_view name : names) fields.push_back({std::string(name), std::monostate{}});
    };
    if (calibrate) {
        if (target.target) {
            fields = CalibrationFields(ScreeningCalibratedTarget(lake, *target.target));
        } else {
            nulls(CalibrationFieldNames());
            // Why there is no target, as the target's own message says it.
            fields[kCalibratedMessageField].value =
                target.problem.empty() ? "No target is given for this lake." : Sentence(ShownText(target.problem));
        }
    }
    if (margin) {
        if (lake.margin) {
            // The loop keeps the returned vector alive while its fields are moved out.
            for (TargetField& field : ExplicitMarginFields(*lake.margin)) fields.push_back(std::move(field));
        } else {
            nulls(ExplicitMarginFieldNames());
        }
    }
    // Comes last on purpose: adding a field can move the strings, and views taken earlier would
    // then point to freed memory.
    AppendFieldValues(fields, csv, values);
}

}  // namespace vorande
