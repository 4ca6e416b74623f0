/*
 * Fills batches of lakes from three places in turn: the row turned away last time, the rows held
 * from reading the header, then the table itself. Rows are swapped between slots rather than
 * copied, and count moves on only when a row is accepted, so a record that is no lake leaves its
 * slot to the next one.
 */
#include "batch/row_feed.h"

#include <utility>

namespace vorande {

std::size_t CellBytes(const std::vector<std::string>& cells)
{
    // A string no longer than this keeps its text inside itself, so only larger ones add a block
    // of their own, with one byte for the terminator.
    static const std::size_t kInPlace = std::string().capacity();
    std::size_t bytes = cells.capacity() * sizeof(std::string);
    for (const std::string& cell : cells)
        if (cell.capacity() > kInPlace) bytes += cell.capacity() + 1;
    return bytes;
}

bool BatchProducer::Fill(LakeBatch& batch)
{
    batch.count = 0;
    while (batch.count < kBatchRows) {
        TableRow& row = batch.rows[batch.count];
        if (rowWaits_) {
            std::swap(row, waiting_);
            rowWaits_ = false;
        } else if (nextHeld_ < feed_.held.size()) {
            std::swap(row, feed_.held[nextHeld_++]);
            // nextHeld_ stays where it is: with held empty the test above fails from now on, and
            // rows come from the reader.
            if (nextHeld_ == feed_.held.size()) feed_.held.clear();
        } else if (const RowRead read = ReadRow(row, batch.count > 0); read != RowRead::Lake) {
            if (read == RowRead::Stop) break;
            continue;
        }
        // Room for the row and for its line, which carries its
        // passed-through cells.
        row.bytes = CellBytes(row.record.cells);
        if (!pipeline_.Admit(2 * row.bytes)) {
            // The refused row keeps its number and convention, and the next Fill takes it up
            // before anything else.
            std::swap(row, waiting_);
            rowWaits_ = true;
            break;
        }
        ++batch.count;
    }
    return batch.count > 0;
}

BatchProducer::RowRead BatchProducer::ReadRow(TableRow& row, bool batchHasRows)
{
    if (tableEnded_) return RowRead::Stop;
    // Only a batch with rows in it ends here; an empty one goes on to the read and waits for its
    // first row.
    if (batchHasRows && !feed_.reader.HoldsBytes() && feed_.source != nullptr && feed_.source->WouldBlock())
        return RowRead::Stop;
    if (!feed_.reader.Next(row.record, feed_.columnCount)) {
        tableEnded_ = true;
        return RowRead::Stop;
    }
    if (row.record.blank) return RowRead::NoLake;
    row.number = ++feed_.rowNumber;
    // A record of blanks is no lake; it keeps its number.
    if (IsBlankRecord(row.record)) return RowRead::NoLake;
    if (feed_.growing != nullptr && feed_.growing->Add(row.record, true)) feed_.conventionChanged();
    row.convention = feed_.growing != nullptr ? feed_.growing->Convention() : feed_.convention;
    return RowRead::Lake;
}

}  // namespace vorande
