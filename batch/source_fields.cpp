/*
 * Lays out the load-source part of an output line in two matching halves: one function lists the
 * keys, the other fills a row's values. Only position ties a value to its key, so both must follow
 * the same order and the same table columns and target flag.
 */
#include "batch/source_fields.h"

#include <algorithm>

namespace vorande {

std::vector<std::string> SourceFieldNames(const TableSourceColumns& table)
{
    std::vector<std::string> names = {"source_load_kg_yr", "source_load_low_kg_yr", "source_load_high_kg_yr"};
    for (const TableSourceColumn& column : table.columns) {
        names.push_back("load_" + column.shortName + "_kg_yr");
        names.push_back("share_" + column.shortName);
    }
    for (const char* name : {"stream_p_from_sources_ug_l", "stream_p_from_sources_low_ug_l",
                             "stream_p_from_sources_high_ug_l", "pred_tp_low_ug_l", "pred_tp_high_ug_l",
                             "pred_chla_low_ug_l", "pred_chla_high_ug_l", "pred_secchi_low_m", "pred_secchi_high_m"})
        names.emplace_back(name);
    if (table.withTarget) names.emplace_back("controllable_cut_pct");
    return names;
}

void SourceFieldValues(const TableSourceColumns& table, const RowSourceResult* row, std::vector<ExtraValue>& values)
{
    // The loads, each column's load and share, the Stream P and the
    // predictions, then the cut, in the order of SourceFieldNames.
    values.assign(3 + 2 * table.columns.size() + 3 + 6 + (table.withTarget ? 1 : 0), ExtraValue{});
    // The values are already sized and null here, so a row that stops early still fills its full
    // width: 17 for two source columns and a target (3 + 4 + 3 + 6 + 1). The Stream P check also
    // guards the dereference below.
    if (row == nullptr || !row->run.sources.Computed() || !row->run.sources.streamP) return;
    const SourcesResult& sources = row->run.sources;
    std::size_t k = 0;
    const LoadRange& load = sources.watershedLoad;
    values[k++] = ExtraValue::Number(load.likely);
    values[k++] = ExtraValue::Number(load.low);
    values[k++] = ExtraValue::Number(load.high);
    for (std::size_t c = 0; c < table.columns.size(); ++c, k += 2) {
        // The row's columns run parallel to its sources and hold table column indexes: with {0,
        // 2}, column 2 takes sources[1], while column 1 leaves its two slots null.
        const auto at = std::find(row->columns.begin(), row->columns.end(), c);
        if (at == row->columns.end()) continue;
        const SourceLoadShare& source = sources.sources[static_cast<std::size_t>(at - row->columns.begin())];
        values[k] = ExtraValue::Number(source.load.likely);
        if (source.share) values[k + 1] = ExtraValue::Number(*source.share);
    }
    const LoadRange& streamP = *sources.streamP;
    values[k++] = ExtraValue::Number(streamP.likely);
    values[k++] = ExtraValue::Number(streamP.low);
    values[k++] = ExtraValue::Number(streamP.high);
    const LoadSourcesRun& run = row->run;
    // One bound alone gives none of the six predictions.
    const bool predicted = run.low && run.low->calculated && run.high && run.high->calculated;
    if (predicted) {
        values[k] = ExtraValue::Number(run.low->predTP);
        values[k + 1] = ExtraValue::Number(run.high->predTP);
        values[k + 2] = ExtraValue::Number(run.low->predChlrA);
        values[k + 3] = ExtraValue::Number(run.high->predChlrA);
        values[k + 4] = ExtraValue::Number(run.low->predSecchi);
        values[k + 5] = ExtraValue::Number(run.high->predSecchi);
    }
    // Skips the six slots even when unfilled, so the cut lands last: with two source columns, k
    // goes from 10 to 16.
    k += 6;
    if (table.withTarget && row->cutPct) values[k] = ExtraValue::Number(*row->cutPct);
}

}  // namespace vorande
