/*
 * Runs one lake and writes what is reported of it. RunAndRecordLake works out the goal and the
 * screening options, screens the lake or, when a message already stops it, has it set up as
 * unread, then writes the extra values, the line, the response rows and the picture, and counts
 * the lake. ExtraBlocks decides which extra values a line carries; its Names and FillExtras must
 * take the blocks in the same order, since the values are pushed without their names. Working
 * state lives in LakeScratch, which must be Reset before a lake's sheet and option cells are
 * filled in.
 */
#include "batch/lake_run.h"

#include <algorithm>

#include "batch/lake_warnings.h"
#include "batch/response_fields.h"
#include "input/conversion.h"
#include "model/checked_math.h"
#include "table/shown_text.h"

namespace vorande {
namespace {

// Why a row's load sources form no Stream P, or "".
std::string SourcesProblem(const LoadSourcesRun& run)
{
    if (!run.message.empty()) return run.message;
    if (!run.sources.Computed()) {
        std::string errors;
        // Joined with single spaces: "a" and "b" give "a b".
        for (const std::string& error : run.sources.errors) errors += (errors.empty() ? "" : " ") + error;
        return ShownText(errors);
    }
    if (!run.sources.streamP) return run.sources.streamPMessage;
    return "";
}

// The chance of meeting the goal, from the screening, with the spread of the
// row's load sources where they formed the Stream P it ran at.
void AppendChance(const ExtraBlocks& blocks, const LakeScreening& lake, const RunTarget& target,
                  const CommandTarget& command, const LakeScratch& scratch, ExtraScratch& extra)
{
    // Reset leaves scratch.sources as it was, so the list may still be an earlier row's; it counts
    // only while sourced is true.
    const bool spread = scratch.sourced && lake.sources && FormsStreamP(*lake.sources);
    AppendChanceValues(lake, target, command.chance, command.calibrate, spread ? &scratch.sources : nullptr,
                       scratch.record, blocks.chanceEveryGoal, extra.chance, extra.extras);
}

// What the screening is asked for: the run's target, the calibrated answer,
// the explicit margin and the response.
ScreeningOptions OptionsOf(const LakeLines& lines, const RunTarget& target, const LakeScratch& scratch)
{
    ScreeningOptions options;
    options.observations = lines.observations;
    options.target = target.target;
    options.calibrate = lines.extras.calibrate;
    if (lines.extras.explicitMargin) options.explicitMarginPct = lines.target.explicitMarginPct;
    options.responsePoints = lines.extras.responsePoints;
    options.responseConfidence = lines.target.confidence.value_or(50);
    // Only a pointer is kept, so the list must stay unchanged until the screening is done.
    if (scratch.sourced) options.sources = &scratch.sources;
    return options;
}

// The confidence of the response's bounds: the goal's, else the command's.
double ResponseConfidence(const ScreeningOptions& options)
{
    // A goal at 80 with a command at 50 gives 80; the command's figure counts only without a goal.
    return options.target ? options.target->confidence : options.responseConfidence;
}

// The extra values of a lake that has been screened, written from its
// screening.
void FillExtras(const ExtraBlocks& blocks, const LakeScreening& lake, const RunTarget& target,
                const CommandTarget& command, const LakeScratch& scratch, ExtraScratch& extra,
                std::vector<std::string>& warnings)
{
    // The list is reused from lake to lake; uncleared, it would put the last lake's values in
    // front of this one's.
    extra.extras.clear();
    if (blocks.values) {
        RunValues(lake.run, lake.numbers, extra.values);
        // RunValues fills the whole array; only the values the target's fields do not carry are
        // passed on.
        for (const std::size_t k : blocks.valueIndices) extra.extras.push_back(extra.values[k]);
        RunInputs(lake.sheet.EcoRegion, lake.run, lake.numbers, extra.inputs);
        // Both Share calls work on ranges of extra.inputs, so they come after RunInputs has filled
        // it and before the inputs are copied into the extras below.
        extra.calibration.Share(std::span(extra.inputs).subspan<kFirstCalibrationInput, kCalibrationInputCount>());
        extra.errorTerms.Share(std::span(extra.inputs).subspan<kFirstErrorTermInput, kErrorTermInputCount>());
        extra.extras.insert(extra.extras.end(), extra.inputs.begin(), extra.inputs.end());
    }
    if (blocks.target) AppendTargetValues(target, lake, extra.target, extra.extras, warnings);
    if (blocks.sources != nullptr && blocks.sources->Any()) {
        const bool formed = lake.sources && FormsStreamP(*lake.sources);
        std::optional<double> cutPct;
        if (blocks.target && lake.cut && lake.cut->reached) cutPct = lake.cut->cutPct;
        // A row whose sources formed no Stream P hands over a null pointer, but its fields are
        // still asked for, because the names are the same on every line.
        const std::optional<RowSourceResult> row =
            formed ? std::optional<RowSourceResult>({*lake.sources, scratch.sourceColumns, cutPct}) : std::nullopt;
        SourceFieldValues(*blocks.sources, row ? &*row : nullptr, extra.sourceValues);
        extra.extras.insert(extra.extras.end(), extra.sourceValues.begin(), extra.sourceValues.end());
    }
    if (blocks.responsePoints > 0) {
        if (blocks.responseList) {
            // The response is read here without a test: the screening got the same number of
            // points through OptionsOf and must have set it, for an unread lake too.
            extra.responseJson.clear();
            AppendResponseJson(extra.responseJson, *lake.response);
            extra.extras.push_back(ExtraValue::Json(extra.responseJson));
        }
        AppendScenarioValues(*lake.response, extra.extras);
    }
    // Kept apart from the other model numbers because Names lists it after the response.
    if (blocks.values) extra.extras.push_back(AvgTsiCountValue(lake.run));
    if (blocks.calibrate || blocks.explicitMargin)
        AppendCalibrationValues(target, lake, blocks.calibrate, blocks.explicitMargin, blocks.csv, extra.target,
                                extra.extras);
    if (blocks.chance) AppendChance(blocks, lake, target, command, scratch, extra);
}

// The budget of a run that faulted may have been formed from every input:
// see whether it had an outflow.
void AddOutflowWarningAfterFault(const InputSheet& sheet, Observations observations, std::vector<std::string>& warnings)
{
    // Converted into a run of its own, so that the faulted lake.run, which the line still reads,
    // is left alone.
    ModelRun converted;
    try {
        // The conversion or the outflow sum may fault as well; that fault is dropped, since the
        // lake already has its message and only this extra warning is lost.
        if (ConvertInputSheet(sheet, converted, observations)) AddOutflowWarning(converted, warnings);
    } catch (const ArithmeticFault&) {
    }
}

// The screening of a lake that can run, and what the run says of it: why it
// did not complete, and the field whose text stopped it. True when it
// completed.
bool ScreenAndWarn(const LakeLines& lines, const ScreeningOptions& options, LakeScratch& scratch, std::string& message,
                   std::string_view& field)
{
    LakeScreening& lake = scratch.lake;
    ScreenLake(lake.sheet, options, lake);
    if (lake.sources) {
        // Sources that form no Stream P end the matter here: the sheet's warnings are not added
        // and field stays as the caller set it.
        message = SourcesProblem(*lake.sources);
        if (!message.empty()) return false;
        // A message about the areas does not stop the run, so it becomes a warning.
        if (!lake.sources->sources.areaMessage.empty()) scratch.warnings.push_back(lake.sources->sources.areaMessage);
    }
    AddSheetWarnings(lake.sheet, scratch.warnings);
    message = lake.outcome.message;
    // Only an input error can be traced to a field's text; after another end the field keeps its
    // earlier value.
    if (lake.outcome.end == RunEnd::InputError) field = FailedField(lake.sheet, lines.observations);
    const bool completed = lake.outcome.end == RunEnd::Calculated;
    if (completed) AddOutflowWarning(lake.run, scratch.warnings);
    if (lake.outcome.end == RunEnd::Fault && lines.outflowAfterFault)
        AddOutflowWarningAfterFault(lake.sheet, lines.observations, scratch.warnings);
    return completed;
}

}  // namespace

ExtraBlocks::ExtraBlocks(bool withValues, bool withTarget, int withResponsePoints, bool csv,
                         const CommandTarget* commandTarget)
    : values(withValues),
      target(withTarget),
      responsePoints(withResponsePoints),
      responseList(withResponsePoints > 0 && !csv),
      calibrate(withTarget && commandTarget != nullptr && commandTarget->calibrate),
      explicitMargin(withTarget && commandTarget != nullptr && commandTarget->explicitMarginPct.has_value()),
      chance(withTarget && commandTarget != nullptr && commandTarget->chance.asked),
      csv(csv)
{
    // chance is true only with a commandTarget, so the pointer needs no test of its own here.
    // Without a goal on the command line chanceGoal stays empty, and Names then asks for the
    // fields as it does for every goal.
    if (chance && commandTarget->target) chanceGoal = commandTarget->target->kind;
    if (!values) return;
    const auto& targetNames = LoadTargetFieldNames();
    // Indices are kept, not names, so that FillExtras can pick from the full array. Of three
    // values whose second is also a target field, 0 and 2 remain.
    for (std::size_t k = 0; k < kRunValueCount; ++k)
        if (!target || std::find(targetNames.begin(), targetNames.end(), kRunValueNames[k]) == targetNames.end())
            valueIndices.push_back(k);
}

std::vector<std::string> ExtraBlocks::Names() const
{
    std::vector<std::string> names;
    // Needs no test of values: the constructor leaves valueIndices empty without it.
    for (const std::size_t k : valueIndices) names.emplace_back(kRunValueNames[k]);
    if (values)
        for (const std::string_view name : kRunInputNames) names.emplace_back(name);
    if (target)
        for (const std::string_view name : LoadTargetFieldNames()) names.emplace_back(name);
    if (sources != nullptr && sources->Any())
        for (std::string& name : SourceFieldNames(*sources)) names.push_back(std::move(name));
    if (responseList) names.emplace_back(kResponseKey);
    if (responsePoints > 0)
        for (const std::string& name : ScenarioFieldNames()) names.push_back(name);
    // New keys come after the existing ones.
    if (values) names.emplace_back(kAvgTsiCountName);
    if (calibrate)
        for (const std::string_view name : CalibrationFieldNames()) names.emplace_back(name);
    if (explicitMargin)
        for (const std::string_view name : ExplicitMarginFieldNames()) names.emplace_back(name);
    // AppendChance passes on the same chanceEveryGoal, so that names and values agree on the
    // goals.
    if (chance)
        for (std::string& name : ChanceFieldNames(chanceEveryGoal ? std::nullopt : chanceGoal))
            names.push_back(std::move(name));
    return names;
}

void LakeScratch::Reset(std::size_t passedCount)
{
    // Copied from one fresh sheet, into the strings' own storage; the rest
    // of the screening starts afresh when the lake is screened.
    static const InputSheet kFresh{};
    lake.sheet = kFresh;
    warnings.clear();
    // Every cell is blanked, so that a short row cannot show the cells of the row before.
    passed.assign(passedCount, std::string());
    // One entry for each option, for a model-run file too, because RunAndRecordLake indexes the
    // target and confidence cells without checking the size.
    options.assign(kRowOptionNames.size(), std::string());
    // Clearing the flag is enough to retire the old load sources. The source and fileNumber are
    // not touched here and remain the caller's to set.
    sourced = false;
    record = 0;
}

std::string_view RunAndRecordLake(const LakeLines& lines, std::size_t tableLine, std::string message,
                                  LakeScratch& scratch, std::string& line, Tally& tally, std::string_view failedField,
                                  std::string* responseRows)
{
    LakeScreening& lake = scratch.lake;
    const RunTarget target =
        TargetOfRun(lines.target, scratch.options[kTargetColumn], scratch.options[kConfidenceColumn]);
    const ScreeningOptions options = OptionsOf(lines, target, scratch);
    std::string_view field = failedField;
    bool completed = false;
    if (message.empty()) {
        completed = ScreenAndWarn(lines, options, scratch, message, field);
    } else {
        // Reset renews only the sheet; this call gives the rest of the lake a state that the
        // extras and the line can be written from.
        ScreenUnreadLake(options, lake);
    }
    if (lines.extras.Any())
        FillExtras(lines.extras, lake, target, lines.target, scratch, scratch.extra, scratch.warnings);
    // Built after FillExtras, which can still add warnings as well as the extra values.
    const RowDetails details{tableLine,          lake.sheet.LakeName, field,
                             scratch.warnings,   scratch.passed,      scratch.extra.extras,
                             lake.run.NotSampled};
    const RunRecord record{scratch.source, message, lake.run.Calculated, lake.texts, &details};
    // The records layout goes first, whatever csv says.
    if (lines.layout.records) {
        AppendRecordRow(line, lines.layout, record);
    } else if (lines.csv) {
        AppendCsvRow(line, lines.layout, record);
    } else {
        AppendJsonLine(line, lines.layout, record);
    }
    // Lake 12 of a table has "12" as its line; a model-run file, with tableLine 0, has an empty
    // one.
    if (responseRows != nullptr && lines.responseRows && lake.response)
        AppendResponseCsvRows(*responseRows, scratch.source, tableLine > 0 ? std::to_string(tableLine) : "",
                              lake.sheet.LakeName, *lake.response, lines.layout.csvStyle);
    // The picture reads the screening's response, with its goal and the
    // calibrated answer the screening keeps for it.
    if (completed && lines.pictures != nullptr && lake.response)
        lines.pictures->Save(
            tableLine > 0 ? tableLine : scratch.fileNumber, lake.sheet.LakeName,
            ResponsePictureOf(lake.run, *lake.response, options.target, ResponseConfidence(options),
                              options.target ? &ScreeningCalibratedTarget(lake, *options.target) : nullptr));
    ++tally.lakes;
    if (!completed) ++tally.notCompleted;
    // Counted last, when nothing more can add a warning.
    tally.warnings += scratch.warnings.size();
    return field;
}

}  // namespace vorande
