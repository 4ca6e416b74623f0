// The rows of a lakes table on their way to be screened: each row with its
// number and convention, the batches they are screened in, and where they
// come from (the rows read with the header first, then the reader's), filled
// into batches within the bytes the pipeline lets be in flight.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "batch/batch_pipeline.h"
#include "batch/lake_tally.h"
#include "table/convention_keeper.h"
#include "table/csv_reader.h"
#include "table/number_convention.h"
#include "table/table_source.h"

namespace vorande {

// A batch holds at most this many rows (fewer where they are wide).
constexpr std::size_t kBatchRows = 128;

// A row of the table, as read.
struct TableRow {
    CsvRecord record;
    std::size_t number = 0;       // its place in the numbering of source
    NumberConvention convention;  // the table's, as decided when the row was read
    std::size_t bytes = 0;        // what its cells hold in memory (CellBytes)
};

// A batch of rows on its way from the table to the output.
struct LakeBatch {
    std::vector<TableRow> rows{kBatchRows};
    std::size_t count = 0;
    std::string output;
    std::string responseOutput;  // the rows of the response CSV file
    Tally tally;
};

// The bytes a row's cells hold in memory: each cell's string and the text
// it has stored apart from itself.
std::size_t CellBytes(const std::vector<std::string>& cells);

// Where the rows to screen come from: the rows read already, screened first
// (the last of them, or the unit row, is record rowNumber), then the reader's
// rows after them, with the number convention of each.
struct RowFeed {
    RowFeed(TableRecords& records, TableSource* from, std::size_t columns)
        : reader(records), source(from), columnCount(columns)
    {
    }
    TableRecords& reader;
    TableSource* source;  // asked whether a read would wait; none for a workbook
    std::size_t columnCount = 0;
    std::vector<TableRow> held;
    std::size_t rowNumber = 0;
    // From a pipe the evidence of the convention grows with the rows that
    // arrive later, and conventionChanged tells when it changes its mind;
    // else every row is read under convention.
    ConventionKeeper* growing = nullptr;
    NumberConvention convention;
    std::function<void()> conventionChanged;
};

// The next batch of rows from the feed into batch: false when there is none.
// A batch ends early whenever the table would make the reader wait, so that
// what is finished streams out of a slow pipe, and whenever the next row
// would take the bytes in flight past the pipeline's bound: that row waits in
// the feed's hand to start the next batch once enough has been written.
class BatchProducer {
public:
    BatchProducer(RowFeed& feed, BatchPipeline& pipeline) : feed_(feed), pipeline_(pipeline) {}

    bool Fill(LakeBatch& batch);

private:
    // A lake read into the row; a record that is no lake, to read on; or the
    // batch to end, at the table's end or where the next read would wait.
    enum class RowRead { Lake, NoLake, Stop };

    RowRead ReadRow(TableRow& row, bool batchHasRows);

    RowFeed& feed_;
    BatchPipeline& pipeline_;
    std::size_t nextHeld_ = 0;
    bool tableEnded_ = false;
    TableRow waiting_;  // a row read but not yet taken into a batch
    bool rowWaits_ = false;
};

}  // namespace vorande
