// The load target of one run as output fields, for vorande-run: the fields
// come after everything else the command prints for the run, in this order,
// each a name and a number (a double at full precision), a text or null:
//
//   target                     text    the target as given, "KIND=VALUE"
//   confidence                 number  %, the confidence used; null for bloom20,
//                                      which carries the model error already
//   allowable_avg_in_tp_ug_l   number  P*, ug/L; null when not solved
//   allowable_phos_load_kg_yr  number  P* × OutVol, kg/yr; null when not solved
//   phos_load_kg_yr            number  today's PhosLoad, kg/yr; null without a
//                                      complete water budget
//   load_reduction_pct         number  100 × (1 − allowable ÷ today's), %;
//                                      negative for headroom; null when not
//                                      solved or without a load today
//   allowable_stream_p_ug_l    number  the Stream P giving the allowable load,
//                                      ug/L; null where the watershed cannot
//                                      reach it (or not solved)
//   target_message             text    "" when solved with a Stream P; else why
//                                      not solved, or why no Stream P reaches it
//
// Every run gets the fields, however it ended: one without a complete water
// budget (an input error, say) has nulls and a target_message that says why.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "model/load_target.h"

namespace vorande {

struct TargetField {
    std::string name;
    // null, a number or a text.
    std::variant<std::monostate, double, std::string> value;
};

// The names alone, in output order (a CSV header's columns).
const std::vector<std::string_view>& LoadTargetFieldNames();

// The fields of a solved (or unsolved) target, in the order above.
std::vector<TargetField> LoadTargetFields(std::string_view targetText, const LoadTarget& target,
                                          const LoadTargetResult& result);

// Solves the target for the run as it stands and gives its fields: all that
// a run of vorande-run needs once the calculation has ended, however it ended.
std::vector<TargetField> SolveLoadTargetFields(const ModelRun& run, std::string_view targetText,
                                               const LoadTarget& target);

}  // namespace vorande
