// A value or the reason there is none: what each side of Expected holds, and
// a failed Result passed on as a failure with its message.
#include "io/expected.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vorande {
namespace {

Expected<int> Half(int number)
{
    if (number % 2 != 0) return Expected<int>::Failure(std::to_string(number) + " is odd.");
    return number / 2;
}

Expected<int> Passed(const Result& result)
{
    if (!result) return result;
    return 1;
}

TEST(Expected, HoldsTheValueAndNoMessage)
{
    const Expected<int> half = Half(8);
    ASSERT_TRUE(half);
    EXPECT_EQ(*half, 4);
    EXPECT_EQ(half.Error(), "");
    EXPECT_TRUE(half.Status());
}

TEST(Expected, HoldsTheMessageOfAFailure)
{
    const Expected<int> half = Half(7);
    EXPECT_FALSE(half);
    EXPECT_EQ(half.Error(), "7 is odd.");
    EXPECT_EQ(half.Status().Error(), "7 is odd.");
}

TEST(Expected, AnEmptyMessageStillFails)
{
    const Expected<std::string> empty = Expected<std::string>::Failure("");
    EXPECT_FALSE(empty);
    EXPECT_EQ(empty.Error(), "The operation failed.");
}

TEST(Expected, PassesAFailedResultOn)
{
    const Expected<int> passed = Passed(Result::Failure("Cannot open \"a.csv\"."));
    EXPECT_FALSE(passed);
    EXPECT_EQ(passed.Error(), "Cannot open \"a.csv\".");
    EXPECT_TRUE(Passed(Result()));
}

TEST(Expected, GivesUpAValueThatCannotBeCopied)
{
    Expected<std::unique_ptr<int>> owned(std::make_unique<int>(3));
    ASSERT_TRUE(owned);
    const std::unique_ptr<int> taken = *std::move(owned);
    EXPECT_EQ(*taken, 3);
}

}  // namespace
}  // namespace vorande
