// One lake's run in vorande-run, from a model-run file or a row of a lakes
// table alike: the lake's screening (run/lake_screening.h: the run from a
// fresh state, the load target, the calibrated answer and the explicit
// margin, the response, the load sources), what was noticed on the way, the
// extra values after everything else (the model's numbers with --values, the
// load target's fields with a target), written from the screening and never
// read back from the line, the lake's line, its picture and its count in the
// tally.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/chance_fields.h"
#include "batch/lake_tally.h"
#include "batch/recurring_numbers.h"
#include "batch/response_pictures.h"
#include "batch/run_output.h"
#include "batch/run_target.h"
#include "batch/run_values.h"
#include "batch/source_fields.h"
#include "input/input_sheet.h"
#include "model/load_sources.h"
#include "run/lake_screening.h"

namespace vorande {

// The extra values of every line of one invocation: the model's numbers,
// then the load target's fields, then the load response (its list of points
// in JSON alone, then the scenario table), then, with the model's numbers,
// avg_tsi_count, then the calibrated answer's and the explicit margin's
// fields of the target, and last the chance of meeting the goal. A name the
// target's fields carry (phos_load_kg_yr) is left to them, so that no line
// names a key twice.
struct ExtraBlocks {
    bool values = false;
    bool target = false;
    int responsePoints = 0;       // loads of the response's even grid; 0 for none
    bool responseList = false;    // the list of points is a key of the line (JSON)
    bool calibrate = false;       // with a target and --calibrate
    bool explicitMargin = false;  // with a target and --margin-pct
    bool chance = false;          // with a target and --chance
    // The goal of the command line, whose percentiles the chance gives; the
    // rows of a table with a Target column may name others, and then every
    // goal's are given.
    std::optional<TargetKind> chanceGoal;
    bool chanceEveryGoal = false;
    bool csv = false;
    std::vector<std::size_t> valueIndices;  // into kRunValueNames, in order
    // A table's load-source columns; their fields come last.
    const TableSourceColumns* sources = nullptr;

    // The calibrated answer and the explicit margin as the command's target
    // asks, where there is a target.
    ExtraBlocks(bool withValues, bool withTarget, int withResponsePoints = 0, bool csv = false,
                const CommandTarget* commandTarget = nullptr);
    bool Any() const { return values || target || responsePoints > 0 || (sources != nullptr && sources->Any()); }
    std::vector<std::string> Names() const;
};

// What a run keeps while its extra values are written, reused from run to run.
struct ExtraScratch {
    std::array<ExtraValue, kRunValueCount> values;
    std::array<ExtraValue, kRunInputCount> inputs;
    TargetScratch target;
    std::vector<ExtraValue> sourceValues;
    std::string responseJson;
    std::vector<ExtraValue> extras;
    ChanceScratch chance;
    // The texts of the calibration values and defaults, which recur in
    // every lake of a region.
    RecurringNumberTexts calibration;
    RecurringNumberTexts errorTerms;
};

// What one calculating thread keeps from lake to lake.
struct LakeScratch {
    // The lake's screening; its sheet is filled before the run.
    LakeScreening lake;
    std::vector<std::string> warnings;
    std::vector<std::string> passed;   // a table's passed-through cells, in its order
    std::vector<std::string> options;  // a table's per-row option cells, by option ("" for a file)
    std::string source;                // the key source of the line
    // The lake's own key for its draws: its record number in a table, its
    // place among the files named (from 1).
    std::uint64_t record = 0;
    // A table row's load sources, which form its Stream P, and the source
    // column of each; sourced is false for a row without any.
    bool sourced = false;
    std::vector<LoadSource> sources;
    std::vector<std::size_t> sourceColumns;
    ExtraScratch extra;
    // A model-run file's place among the command's files (the first is 1),
    // which names its picture; 0 for a table's row.
    std::size_t fileNumber = 0;

    // A fresh state for the next lake, with room for passedCount cells.
    void Reset(std::size_t passedCount);
};

// How the lines of one invocation are written, the same for every lake.
struct LakeLines {
    const OutputLayout& layout;
    const ExtraBlocks& extras;
    const CommandTarget& target;
    bool csv = false;
    // A row of a table also warns of a budget without an outflow when its
    // run faulted after the budget; what a model-run file prints stays as
    // it always was.
    bool outflowAfterFault = false;
    // What an empty observation means: always "not sampled" in a table, in
    // a model-run file only with --allow-unsampled.
    Observations observations = Observations::Required;
    // With --response-pictures, where each completed lake's picture goes.
    const ResponsePictures* pictures = nullptr;
    // The rows of the response CSV file are written (--response-csv).
    bool responseRows = false;
};

// Screens the lake of scratch (its sheet filled, its source set, its load
// sources read) unless message already says why it cannot run (failedField
// then names the field whose cell could not be read, if one), appends its
// line (tableLine its line in a table, 0 for a file) to line and counts it in
// tally; with a response and lines.responseRows, the rows of its response CSV
// file go to responseRows, and with pictures a completed lake's picture is
// saved. Returns the field whose text stopped the run, or "".
std::string_view RunAndRecordLake(const LakeLines& lines, std::size_t tableLine, std::string message,
                                  LakeScratch& scratch, std::string& line, Tally& tally,
                                  std::string_view failedField = {}, std::string* responseRows = nullptr);

}  // namespace vorande
