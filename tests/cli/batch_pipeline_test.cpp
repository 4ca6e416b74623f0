// The batch pipeline's bound on the bytes in flight: what it admits, a lone
// item larger than the bound let through, batches written in their order
// and a refused write that stops a reader waiting for room. Every check
// holds whatever the threads' timing.
#include "batch/batch_pipeline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <mutex>
#include <numeric>
#include <random>
#include <vector>

namespace vorande {
namespace {

struct AdmitCase {
    std::size_t bound;
    std::size_t held;
    std::size_t bytes;
    bool admits;
};

TEST(InFlightBytes, AdmitsWhatFitsAndALoneItemOfAnySize)
{
    const AdmitCase cases[] = {
        {100, 0, 1, true},    {100, 0, 100, true},
        {100, 0, 5000, true},  // nothing held: anything passes
        {100, 60, 40, true},  {100, 60, 41, false},
        {100, 1, 100, false},  // something held: only what fits
        {100, 100, 1, false}, {100, 99, 1, true},
        {100, 150, 1, false},  // held past the bound (lines wider than their rows): nothing more
    };
    for (const AdmitCase& c : cases) {
        InFlightBytes bytes(c.bound);
        bytes.Take(c.held);
        EXPECT_EQ(bytes.Admits(c.bytes), c.admits) << c.held << " held, " << c.bytes << " more";
    }
}

TEST(InFlightBytes, WhatIsGivenBackMakesRoomAgain)
{
    InFlightBytes bytes(100);
    bytes.Take(70);
    bytes.Take(30);
    EXPECT_FALSE(bytes.Admits(1));
    bytes.Give(30);
    EXPECT_TRUE(bytes.Admits(30));
    EXPECT_FALSE(bytes.Admits(31));
    bytes.Give(70);
    EXPECT_EQ(bytes.Held(), 0u);
    EXPECT_TRUE(bytes.Admits(1000));
}

// Items of the given sizes through a pipeline; each batch's lines hold as
// many bytes as its items did.
struct Flight {
    std::vector<std::size_t> written;  // the items, in the order written
    std::size_t mostHeld = 0;          // the most bytes seen in flight
    std::size_t mostPerBatch = 0;
    bool heldPastBound = false;  // an admitted item found more in flight than it may
    Result result;
};

Flight Fly(const std::vector<std::size_t>& sizes, std::size_t slots, std::size_t workers, std::size_t bound,
           std::size_t refusedBatch = static_cast<std::size_t>(-1))
{
    BatchPipeline pipeline(slots, workers, bound);
    std::vector<std::vector<std::size_t>> batches(pipeline.Slots());
    Flight flight;
    std::mutex seen;
    auto look = [&] {
        const std::size_t held = pipeline.HeldBytes();
        std::lock_guard lock(seen);
        flight.mostHeld = std::max(flight.mostHeld, held);
    };
    std::size_t next = 0;
    std::size_t batchesWritten = 0;
    auto produce = [&](std::size_t slot) {
        std::vector<std::size_t>& batch = batches[slot];
        batch.clear();
        std::size_t batchBytes = 0;
        // An item refused stays next, to start the next batch.
        while (batch.size() < 8 && next < sizes.size() && pipeline.Admit(sizes[next])) {
            batchBytes += sizes[next];
            if (pipeline.HeldBytes() + batchBytes > std::max(bound, sizes[next])) flight.heldPastBound = true;
            batch.push_back(next++);
        }
        flight.mostPerBatch = std::max(flight.mostPerBatch, batch.size());
        return !batch.empty();
    };
    auto process = [&](std::size_t slot, std::size_t) {
        look();
        std::size_t bytes = 0;
        for (const std::size_t item : batches[slot]) bytes += sizes[item];
        pipeline.Hold(slot, bytes);
    };
    auto consume = [&](std::size_t slot) {
        look();
        if (batchesWritten++ == refusedBatch) return Result::Failure("the disk is full");
        for (const std::size_t item : batches[slot]) flight.written.push_back(item);
        return Result{};
    };
    flight.result = pipeline.Run(produce, process, consume);
    return flight;
}

struct FlightCase {
    const char* name;
    std::vector<std::size_t> sizes;
    std::size_t bound;
    std::size_t mostPerBatch;  // the most items a batch can hold
};

TEST(BatchPipeline, KeepsTheBytesInFlightUnderTheBoundAndWritesInOrder)
{
    std::mt19937 random(7);
    std::vector<std::size_t> varied(3000);
    for (std::size_t& size : varied) size = 1 + random() % 300;
    const FlightCase cases[] = {
        {"everything fits", std::vector<std::size_t>(100, 10), 100000, 8},
        {"an item larger than the bound among small ones", {30, 30, 250, 30, 30, 30, 1000, 1}, 100, 2},
        {"every item larger than the bound", {500, 600, 700, 101}, 100, 1},
        {"items of the whole bound", {100, 100, 100, 1, 100}, 100, 1},
        // A batch closes at its share of the bound, 100 / 5 = 20 bytes.
        {"a batch's share", std::vector<std::size_t>(50, 10), 100, 2},
        {"varied sizes about the bound", varied, 256, 8},
    };
    for (const FlightCase& c : cases) {
        for (const std::size_t workers : {std::size_t{1}, std::size_t{4}}) {
            const Flight flight = Fly(c.sizes, 5, workers, c.bound);
            const std::size_t largest = *std::max_element(c.sizes.begin(), c.sizes.end());
            std::vector<std::size_t> inOrder(c.sizes.size());
            std::iota(inOrder.begin(), inOrder.end(), std::size_t{0});
            EXPECT_TRUE(flight.result) << c.name;
            EXPECT_EQ(flight.written, inOrder) << c.name << ", " << workers << " workers";
            EXPECT_FALSE(flight.heldPastBound) << c.name;
            EXPECT_LE(flight.mostHeld, std::max(c.bound, largest)) << c.name;
            EXPECT_LE(flight.mostPerBatch, c.mostPerBatch) << c.name;
        }
    }
}

TEST(BatchPipeline, ARefusedWriteStopsAReaderWaitingForRoom)
{
    // One item to a batch (each past its share, 100 / 8): the reader waits
    // for room before the fourth, and the first batch's write is refused,
    // which leaves 80 bytes in flight that will never be written.
    std::vector<std::size_t> sizes(40, 40);
    sizes[0] = 20;
    const Flight flight = Fly(sizes, 8, 2, 100, 0);
    EXPECT_FALSE(flight.result);
    EXPECT_EQ(flight.result.Error(), "the disk is full");
    EXPECT_TRUE(flight.written.empty());
}

}  // namespace
}  // namespace vorande
