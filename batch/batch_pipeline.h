// A fixed crew of threads for the whole of a table: the calling thread reads
// batches of rows into a ring of slots, workers calculate whichever batch is
// next, and one writer thread prints the batches strictly in the order they
// were read. Reading, calculating and printing overlap; the output is the
// same byte for byte whatever the number of workers; memory is bounded by
// the ring and by a bound on the bytes in flight, whatever the length of the
// table and the width of its rows.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

#include "io/result.h"

namespace vorande {

// The bytes held by the rows read and by the lines not yet written, against
// a bound. More may come in while they fit under the bound, or when nothing
// is held at all: a row larger than the bound still passes, alone.
class InFlightBytes {
public:
    explicit InFlightBytes(std::size_t bound) : bound_(bound) {}

    std::size_t Bound() const { return bound_; }
    std::size_t Held() const { return held_; }
    bool Admits(std::size_t bytes) const { return held_ == 0 || (held_ <= bound_ && bytes <= bound_ - held_); }
    void Take(std::size_t bytes) { held_ += bytes; }
    void Give(std::size_t bytes) { held_ -= std::min(bytes, held_); }

private:
    std::size_t bound_;
    std::size_t held_ = 0;
};

class BatchPipeline {
public:
    // Fills slot; false when there is nothing more to read (slot unused).
    // Each item it reads is offered to Admit first.
    using Produce = std::function<bool(std::size_t slot)>;
    // Works on slot; worker (0 to workers - 1) names the thread's own state.
    using Process = std::function<void(std::size_t slot, std::size_t worker)>;
    // Takes the result of slot; a failure stops the whole pipeline at once.
    using Consume = std::function<Result(std::size_t slot)>;

    // At most slots batches and, beyond a lone item, byteBound bytes in
    // flight; a batch closes once it holds its share of the bound,
    // byteBound / slots, so that a bound filled by wide rows is still
    // shared among the workers.
    BatchPipeline(std::size_t slots, std::size_t workers, std::size_t byteBound);

    std::size_t Slots() const { return slots_; }
    std::size_t Workers() const { return workers_; }
    // The bytes at which a batch closes.
    std::size_t BatchShare() const { return batchShare_; }

    // Called by Produce for each item it has read, with the bytes it holds:
    // whether the item joins the batch being filled. The first of a batch
    // waits until it fits under the bound or nothing else is in flight, and
    // is refused only when the pipeline has stopped; a later one that does
    // not fit in the room left when the batch began, or comes after the
    // batch's share, is refused and closes the batch: the producer keeps it
    // as the first of the next. Only the first takes the lock.
    [[nodiscard]] bool Admit(std::size_t bytes);
    // Called by Process when the batch of slot holds bytes from now on (its
    // lines in place of its rows); they are given back once it is written.
    void Hold(std::size_t slot, std::size_t bytes);
    // The bytes in flight now in the batches handed on (not the one being
    // filled).
    std::size_t HeldBytes();

    // Runs to the end of the input or to the first refused result; the
    // failure of Consume that stopped it, if any. With no threads to be had
    // it does all of it on the calling thread, in the same order.
    [[nodiscard]] Result Run(const Produce& produce, const Process& process, const Consume& consume);

private:
    Result RunInline(const Produce& produce, const Process& process, const Consume& consume);
    void Work(std::size_t worker, const Process& process);
    void Write(const Consume& consume);
    // The batch filled in slot is handed on: its bytes join the flight.
    void Publish(std::size_t slot);
    // The batch of slot is written: its bytes leave the flight.
    void Written(std::size_t slot);

    std::size_t slots_;
    std::size_t workers_;
    std::size_t batchShare_;

    std::mutex mutex_;
    std::condition_variable spaceFree_;   // the reader waits for a slot
    std::condition_variable bytesFree_;   // the reader waits for bytes to leave the flight
    std::condition_variable workReady_;   // workers wait for a filled slot
    std::condition_variable resultDone_;  // the writer waits for the next result
    std::size_t read_ = 0;                // batches read so far (sequence numbers 0 to read_ - 1)
    std::size_t taken_ = 0;               // batches handed to a worker
    std::size_t written_ = 0;             // batches written
    std::vector<char> done_;              // per slot: its batch is calculated
    std::vector<std::size_t> charge_;     // per slot: the bytes its batch holds
    InFlightBytes inFlight_;
    // Of the reader alone: the bytes of the batch being filled, and the room
    // left for it.
    std::size_t filling_ = 0;
    std::size_t credit_ = 0;
    bool inputEnded_ = false;
    bool stopped_ = false;
    Result refusal_;  // the failure of Consume that stopped the pipeline
};

}  // namespace vorande
