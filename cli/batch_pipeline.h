// A fixed crew of threads for the whole of a table: the calling thread reads
// batches of rows into a ring of slots, workers calculate whichever batch is
// next, and one writer thread prints the batches strictly in the order they
// were read. Reading, calculating and printing overlap; the output is the
// same byte for byte whatever the number of workers; memory is bounded by
// the ring, whatever the length of the table.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

#include "io/result.h"

namespace vorande {

class BatchPipeline {
public:
    // Fills slot; false when there is nothing more to read (slot unused).
    using Produce = std::function<bool(std::size_t slot)>;
    // Works on slot; worker (0 to workers - 1) names the thread's own state.
    using Process = std::function<void(std::size_t slot, std::size_t worker)>;
    // Takes the result of slot; a failure stops the whole pipeline at once.
    using Consume = std::function<Result(std::size_t slot)>;

    BatchPipeline(std::size_t slots, std::size_t workers);

    std::size_t Slots() const { return slots_; }
    std::size_t Workers() const { return workers_; }

    // Runs to the end of the input or to the first refused result; the
    // failure of Consume that stopped it, if any. With no threads to be had
    // it does all of it on the calling thread, in the same order.
    [[nodiscard]] Result Run(const Produce& produce, const Process& process, const Consume& consume);

private:
    Result RunInline(const Produce& produce, const Process& process, const Consume& consume);
    void Work(std::size_t worker, const Process& process);
    void Write(const Consume& consume);

    std::size_t slots_;
    std::size_t workers_;

    std::mutex mutex_;
    std::condition_variable spaceFree_;   // the reader waits for a slot
    std::condition_variable workReady_;   // workers wait for a filled slot
    std::condition_variable resultDone_;  // the writer waits for the next result
    std::size_t read_ = 0;                // batches read so far (sequence numbers 0 to read_ - 1)
    std::size_t taken_ = 0;               // batches handed to a worker
    std::size_t written_ = 0;             // batches written
    std::vector<char> done_;              // per slot: its batch is calculated
    bool inputEnded_ = false;
    bool stopped_ = false;
    Result refusal_;  // the failure of Consume that stopped the pipeline
};

}  // namespace vorande
