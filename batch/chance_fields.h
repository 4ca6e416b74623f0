// The chance of meeting the goal (model/goal_chance.h) as vorande-run writes
// it with --chance, after every other extra value of the line (the
// calibrated answer's and the explicit margin's included) and before
// not_sampled:
//
//   chance_meets_goal          number  the probability (0 to 1) that the lake
//                                      meets its goal at today's load
//   chance_meets_goal_cut_10 chance_meets_goal_cut_25
//   chance_meets_goal_cut_50 chance_meets_goal_cut_75
//                              number  the same after each cut of today's
//                                      stream load, as the scenario table cuts it
//   allowable_phos_load_at_chance_kg_yr
//                              number  the largest load (kg/yr, nominal, as
//                                      phos_load_kg_yr) at which the goal is met
//                                      with the chance of --chance-level
//   pred_<quantity>_p05_<unit> ... pred_<quantity>_p95_<unit>
//                              number  the 5th, 25th, 50th, 75th and 95th
//                                      percentiles of the goal's quantity today:
//                                      pred_tp_pNN_ug_l (tp), pred_chla_pNN_ug_l
//                                      (chla), pred_secchi_pNN_m (secchi),
//                                      pred_tp_tsi_pNN (tsi),
//                                      pred_case_c_exceed_20_pNN (bloom20, a
//                                      fraction of the time, 0 to 1)
//   chance_message             text    "" when the chance was formed (and the
//                                      allowable load at the chance found);
//                                      else why not
//
// The percentile keys are those of the command line's goal; a table with a
// Target column, whose rows may name other goals, carries those of every
// goal in the order tp, chla, secchi, tsi, bloom20, a row filling its own.
// The numbers are null where the chance was not formed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/run_output.h"
#include "batch/run_target.h"
#include "model/load_sources.h"
#include "run/lake_screening.h"

namespace vorande {

// The keys, in output order: with a goal, its percentiles; without, those
// of every goal.
std::vector<std::string> ChanceFieldNames(std::optional<TargetKind> goal);

// What a run keeps while the chance's values are written.
struct ChanceScratch {
    std::string message;
};

// The chance of the run's target (the command line's, or the row's cells)
// for the screened lake, of the prediction calibrated to it where `calibrated`
// (--calibrate: the screening's calibrated target says why there is none),
// with the spread of its load sources where it has any (nullptr or none: its
// load is known), drawn with the lake's key (its record number), appended as
// the values of ChanceFieldNames.
void AppendChanceValues(const LakeScreening& lake, const RunTarget& target, const ChanceRequest& request,
                        bool calibrated, const std::vector<LoadSource>* sources, std::uint64_t key, bool everyGoal,
                        ChanceScratch& scratch, std::vector<ExtraValue>& values);

}  // namespace vorande
