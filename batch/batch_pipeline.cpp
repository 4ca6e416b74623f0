/*
 * Moves batches through a ring of slots: Run fills them on the calling thread, Work processes them
 * and Write consumes them in reading order. The counters read_, taken_ and written_ only grow, and
 * a counter modulo slots_ gives the slot. A slot is reused only after written_ has passed its
 * batch. Counters, done_ and bytes in flight are shared under mutex_, which is released around the
 * callbacks. Admit gathers the bytes of the batch being filled, Publish turns them into the slot's
 * charge, and Written gives them back.
 */
#include "batch/batch_pipeline.h"

#include <algorithm>
#include <system_error>
#include <thread>

namespace vorande {

// batchShare_ divides by the member slots_, already raised to at least 2, so a slots argument of 0
// cannot divide by zero. A bound of 1000 over 4 slots gives a share of 250.
BatchPipeline::BatchPipeline(std::size_t slots, std::size_t workers, std::size_t byteBound)
    : slots_(slots < 2 ? 2 : slots),
      workers_(workers < 1 ? 1 : workers),
      batchShare_(std::max<std::size_t>(byteBound / slots_, 1)),
      done_(slots_, 0),
      charge_(slots_, 0),
      inFlight_(byteBound)
{
}

bool BatchPipeline::Admit(std::size_t bytes)
{
    // Nothing is held for nothing: an empty batch stays distinguishable.
    bytes = std::max<std::size_t>(bytes, 1);
    if (filling_ == 0) {
        std::unique_lock lock(mutex_);
        // What is in flight is all in batches handed on, which the workers
        // and the writer drain: the wait ends.
        bytesFree_.wait(lock, [&] { return stopped_ || inFlight_.Admits(bytes); });
        if (stopped_) return false;
        // The room under the bound for the rest of the batch, as it stands
        // now: it only grows while the batch fills, as batches are written.
        const std::size_t held = inFlight_.Held();
        // With a bound of 1000 and 600 held, a first item of 100 leaves a credit of 300. A lone
        // item above the bound leaves 0, so nothing can join it.
        credit_ = held + bytes <= inFlight_.Bound() ? inFlight_.Bound() - held - bytes : 0;
    } else {
        // The share is compared with what the batch held before this item, so one item may carry
        // it past: with a share of 250, a batch at 240 still takes 100 if the credit allows.
        if (filling_ >= batchShare_ || bytes > credit_) return false;
        credit_ -= bytes;
    }
    filling_ += bytes;
    return true;
}

// The caller holds mutex_. Setting filling_ back to 0 is what makes the next Admit treat its item
// as the first of a new batch.
void BatchPipeline::Publish(std::size_t slot)
{
    charge_[slot] = filling_;
    inFlight_.Take(filling_);
    filling_ = 0;
}

// Replaces the slot's charge instead of adding to it. It locks mutex_ itself, so process must be
// called with the mutex free, as Work and RunInline do. Only a smaller charge can let a waiting
// Admit through, so growth wakes nobody.
void BatchPipeline::Hold(std::size_t slot, std::size_t bytes)
{
    std::lock_guard lock(mutex_);
    const bool less = bytes < charge_[slot];
    inFlight_.Give(charge_[slot]);
    inFlight_.Take(bytes);
    charge_[slot] = bytes;
    if (less) bytesFree_.notify_all();
}

std::size_t BatchPipeline::HeldBytes()
{
    std::lock_guard lock(mutex_);
    return inFlight_.Held();
}

void BatchPipeline::Written(std::size_t slot)
{
    inFlight_.Give(charge_[slot]);
    charge_[slot] = 0;
    bytesFree_.notify_all();
}

// Uses slot 0 alone and finishes each batch before reading the next, so nothing is in flight when
// Admit asks for a first item and its wait ends at once.
Result BatchPipeline::RunInline(const Produce& produce, const Process& process, const Consume& consume)
{
    while (produce(0)) {
        {
            std::lock_guard lock(mutex_);
            Publish(0);
        }
        process(0, 0);
        Result taken = consume(0);
        {
            std::lock_guard lock(mutex_);
            Written(0);
        }
        if (!taken) return taken;
    }
    return {};
}

void BatchPipeline::Work(std::size_t worker, const Process& process)
{
    std::unique_lock lock(mutex_);
    for (;;) {
        workReady_.wait(lock, [&] { return stopped_ || taken_ < read_ || inputEnded_; });
        if (stopped_) return;
        if (taken_ == read_) {
            if (inputEnded_) return;
            continue;
        }
        // Advancing taken_ under the lock claims the batch for one worker. With 4 slots, sequence
        // number 5 lands in slot 1.
        const std::size_t slot = taken_++ % slots_;
        lock.unlock();
        process(slot, worker);
        lock.lock();
        done_[slot] = 1;
        resultDone_.notify_all();
    }
}

void BatchPipeline::Write(const Consume& consume)
{
    std::unique_lock lock(mutex_);
    for (;;) {
        resultDone_.wait(lock, [&] {
            return stopped_ || (written_ < read_ && done_[written_ % slots_]) || (inputEnded_ && written_ == read_);
        });
        // Past the wait, written_ == read_ can only mean that the input has ended and everything
        // is written.
        if (stopped_ || written_ == read_) return;
        const std::size_t slot = written_ % slots_;
        lock.unlock();
        Result taken = consume(slot);
        lock.lock();
        done_[slot] = 0;
        Written(slot);
        // Last of the three steps under the lock: it is written_ that lets the reader fill this
        // slot again, so done_ and the charge must be cleared by then.
        ++written_;
        if (!taken) {
            refusal_ = std::move(taken);
            stopped_ = true;
            workReady_.notify_all();
            resultDone_.notify_all();
            bytesFree_.notify_all();
        }
        spaceFree_.notify_all();
    }
}

Result BatchPipeline::Run(const Produce& produce, const Process& process, const Consume& consume)
{
    std::thread writer;
    std::vector<std::thread> workers;
    try {
        writer = std::thread([&] { Write(consume); });
        for (std::size_t w = 0; w < workers_; ++w) workers.emplace_back([this, w, &process] { Work(w, process); });
    } catch (const std::system_error&) {
        // No more threads to be had: those started do the work; with no
        // worker or no writer the calling thread does it all.
        if (!writer.joinable() || workers.empty()) {
            {
                std::lock_guard lock(mutex_);
                stopped_ = true;
            }
            workReady_.notify_all();
            resultDone_.notify_all();
            if (writer.joinable()) writer.join();
            for (std::thread& thread : workers) thread.join();
            // Every thread has ended: the calling thread goes on alone.
            stopped_ = false;
            return RunInline(produce, process, consume);
        }
    }

    std::unique_lock lock(mutex_);
    for (;;) {
        spaceFree_.wait(lock, [&] { return stopped_ || read_ - written_ < slots_; });
        if (stopped_) break;
        const std::size_t slot = read_ % slots_;
        lock.unlock();
        const bool more = produce(slot);
        lock.lock();
        if (!more) break;
        Publish(slot);
        ++read_;
        workReady_.notify_one();
    }
    inputEnded_ = true;
    workReady_.notify_all();
    resultDone_.notify_all();
    // The workers and the writer need mutex_ to finish, so joining them with it held would never
    // end.
    lock.unlock();
    for (std::thread& thread : workers) thread.join();
    writer.join();
    return refusal_;
}

}  // namespace vorande
