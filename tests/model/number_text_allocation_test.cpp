// The number texts take nothing from the heap: every allocation of this test
// program goes through the counting operator new below, and the count is
// read around the formatting loops.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>

#include "model/number_text.h"

namespace {

thread_local bool counting = false;
thread_local long allocations = 0;

void* Allocate(std::size_t size)
{
    if (counting) ++allocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    if (counting) ++allocations;
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

namespace vorande {
namespace {

// The allocations made by body.
template <typename Body>
long AllocationsOf(Body body)
{
    allocations = 0;
    counting = true;
    body();
    counting = false;
    return allocations;
}

const char* const kPictures[] = {"0", "0.0", "0.00", "0.000", "#,##0.0", "#,##0.00", "0'%", "'$'0.00"};

// Texts of up to 15 characters, of every picture, including values that take
// printf's digits (below 2^-6) and negative ones.
TEST(NumberTextAllocation, ShortTextsTakeNothingFromTheHeap)
{
    const Separators continental{",", "."};
    std::string box = "a text of more than fifteen characters";  // its storage is reused
    std::size_t length = 0;
    const long count = AllocationsOf([&] {
        for (int i = 0; i < 20000; ++i) {
            const Extended value = (i % 2 == 0 ? 1 : -1) * (i * 0.731L + 0.0004L) / (1 + i % 97);
            for (const char* picture : kPictures) {
                const std::string text = FormatNumber(value, picture, i % 3 == 0 ? continental : Separators{});
                length += text.size();
                AssignNumber(box, value / 1000, picture);
                length += box.size();
            }
            char digits[18];
            length += static_cast<std::size_t>(SignificantDigits(value < 0 ? -value : value, digits) & 1);
        }
    });
    EXPECT_GT(length, 0u);
    EXPECT_EQ(count, 0);
}

// The counter does count: a text past 15 characters needs the heap, unless
// it goes into a buffer with room for it.
TEST(NumberTextAllocation, LongTextsNeedTheHeapUnlessTheBufferHasRoom)
{
    EXPECT_GT(AllocationsOf([] { EXPECT_EQ(FormatNumber(1e20L, "#,##0.00").size(), 30u); }), 0);
    std::string buffer;
    buffer.reserve(64);
    EXPECT_EQ(AllocationsOf([&] {
                  for (int i = 0; i < 100; ++i) {
                      buffer.clear();
                      AppendNumber(buffer, 1e20L + i, "#,##0.00");
                  }
              }),
              0);
    EXPECT_EQ(buffer, "100,000,000,000,000,000,000.00");
}

}  // namespace
}  // namespace vorande
