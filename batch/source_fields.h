// What a row's line carries of its load sources (table/source_columns.h),
// after everything else: their loads, shares, Stream P, the predictions at
// the low and the high load and, with a target, the cut of the controllable
// sources:
//
//   source_load_kg_yr, source_load_low_kg_yr, source_load_high_kg_yr
//   load_<source>_kg_yr, share_<source>     for each source column, in order
//   stream_p_from_sources_ug_l, stream_p_from_sources_low_ug_l,
//   stream_p_from_sources_high_ug_l
//   pred_tp_low_ug_l, pred_tp_high_ug_l, pred_chla_low_ug_l,
//   pred_chla_high_ug_l, pred_secchi_low_m, pred_secchi_high_m
//   controllable_cut_pct                    with a target only
//
// <source> is the category's short name, "septic", "point" or "internal".
// Every number is null where the row has no sources or they gave none; the
// shares are null where the sources' most likely load is 0.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "batch/run_output.h"
#include "run/load_source_runs.h"
#include "table/source_columns.h"

namespace vorande {

// The output keys of the table's source columns, in the order above.
std::vector<std::string> SourceFieldNames(const TableSourceColumns& table);

// What a row's sources gave, for its line: the screening's sources.
struct RowSourceResult {
    const LoadSourcesRun& run;
    const std::vector<std::size_t>& columns;  // as in RowSources
    std::optional<double> cutPct;             // with a target whose cut reaches it
};

// The values of SourceFieldNames for the row (none: every one null).
void SourceFieldValues(const TableSourceColumns& table, const RowSourceResult* row, std::vector<ExtraValue>& values);

}  // namespace vorande
