#include "cli/batch_pipeline.h"

#include <system_error>
#include <thread>

namespace vorande {

BatchPipeline::BatchPipeline(std::size_t slots, std::size_t workers)
    : slots_(slots < 2 ? 2 : slots), workers_(workers < 1 ? 1 : workers), done_(slots_, 0)
{
}

Result BatchPipeline::RunInline(const Produce& produce, const Process& process, const Consume& consume)
{
    while (produce(0)) {
        process(0, 0);
        if (Result taken = consume(0); !taken) return taken;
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
        if (stopped_ || written_ == read_) return;
        const std::size_t slot = written_ % slots_;
        lock.unlock();
        Result taken = consume(slot);
        lock.lock();
        done_[slot] = 0;
        ++written_;
        if (!taken) {
            refusal_ = std::move(taken);
            stopped_ = true;
            workReady_.notify_all();
            resultDone_.notify_all();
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
        ++read_;
        workReady_.notify_one();
    }
    inputEnded_ = true;
    workReady_.notify_all();
    resultDone_.notify_all();
    lock.unlock();
    for (std::thread& thread : workers) thread.join();
    writer.join();
    return refusal_;
}

}  // namespace vorande
