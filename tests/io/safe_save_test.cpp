// A save that fails at any step leaves the earlier file whole and no
// temporary file behind.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "file_test_support.h"
#include "io/model_run_file.h"

namespace vorande {
namespace {

using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WorkedExampleSheet;
using testing_support::WriteBytes;

enum class Step { Open, Write, Fsync, Close, Rename };

struct FailureCase {
    const char* name;
    Step step;
    int error;
    const char* verb;  // of the message
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

// The system's own calls, with the one of the case failing. A failing write
// first puts part of the bytes on the disk, as a filling disk does.
SaveSystemCalls FailingAt(const FailureCase& c)
{
    SaveSystemCalls calls = SaveSystemCalls::Posix();
    const int error = c.error;
    switch (c.step) {
        case Step::Open:
            calls.open = [error](const char*, int, unsigned) { return errno = error, -1; };
            break;
        case Step::Write:
            calls.write = [error, written = false](int fd, const char* data, std::size_t size) mutable -> long {
                if (written) return errno = error, -1;
                written = true;
                return SaveSystemCalls::Posix().write(fd, data, size / 2);
            };
            break;
        case Step::Fsync:
            calls.fsync = [error](int) { return errno = error, -1; };
            break;
        case Step::Close:
            calls.close = [error](int fd) { return ::close(fd), errno = error, -1; };
            break;
        case Step::Rename:
            calls.rename = [error](const char*, const char*) { return errno = error, -1; };
            break;
    }
    return calls;
}

class FailingSave : public ::testing::TestWithParam<FailureCase> {
protected:
    TempFolder folder;
};

TEST_P(FailingSave, LeavesTheEarlierFileByteForByte)
{
    const FailureCase& c = GetParam();
    const std::string path = folder.Path("lake.vrd");
    const std::string earlier = ModelRunFileBytes(WorkedExampleSheet());
    WriteBytes(path, earlier);

    const SaveResult result = SaveModelRun(InputSheet{}, path, FailingAt(c));
    EXPECT_EQ(result.error, std::string("Cannot ") + c.verb + " file \"" + path + "\". " + std::strerror(c.error));
    EXPECT_EQ(ReadBytes(path), earlier);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"lake.vrd"});
}

TEST_P(FailingSave, LeavesNoFileWhereThereWasNone)
{
    const std::string path = folder.Path("new.vrd");
    EXPECT_FALSE(SaveModelRun(InputSheet{}, path, FailingAt(GetParam())).Ok());
    EXPECT_TRUE(std::filesystem::is_empty(folder.Folder()));
}

INSTANTIATE_TEST_SUITE_P(SaveFileSafely, FailingSave,
                         ::testing::Values(FailureCase{"AccessDenied", Step::Open, EACCES, "create"},
                                           FailureCase{"DiskFull", Step::Write, ENOSPC, "write"},
                                           FailureCase{"QuotaExceeded", Step::Write, EDQUOT, "write"},
                                           FailureCase{"FlushFails", Step::Fsync, EIO, "write"},
                                           FailureCase{"CloseFails", Step::Close, EIO, "write"},
                                           FailureCase{"RenameFails", Step::Rename, EXDEV, "replace"}),
                         [](const ::testing::TestParamInfo<FailureCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(SaveFileSafely, ShortWritesAndInterruptionsStillWriteEveryByte)
{
    TempFolder folder;
    SaveSystemCalls calls = SaveSystemCalls::Posix();
    calls.write = [interrupted = false](int fd, const char* data, std::size_t) mutable -> long {
        interrupted = !interrupted;
        if (interrupted) return errno = EINTR, -1;
        return SaveSystemCalls::Posix().write(fd, data, 3);
    };
    const std::string path = folder.Path("lake.vrd");
    ASSERT_TRUE(SaveModelRun(WorkedExampleSheet(), path, calls).Ok());
    EXPECT_EQ(ReadBytes(path), ModelRunFileBytes(WorkedExampleSheet()));
}

TEST(SaveFileSafely, EveryByteIsFlushedBeforeTheRename)
{
    TempFolder folder;
    std::vector<std::string> steps;
    SaveSystemCalls calls = SaveSystemCalls::Posix();
    calls.write = [&](int fd, const char* data, std::size_t size) {
        steps.push_back("write");
        return SaveSystemCalls::Posix().write(fd, data, size);
    };
    calls.fsync = [&](int fd) {
        steps.push_back("fsync");
        return SaveSystemCalls::Posix().fsync(fd);
    };
    calls.close = [&](int fd) {
        steps.push_back("close");
        return SaveSystemCalls::Posix().close(fd);
    };
    calls.rename = [&](const char* from, const char* to) {
        steps.push_back("rename");
        return SaveSystemCalls::Posix().rename(from, to);
    };
    ASSERT_TRUE(SaveModelRun(InputSheet{}, folder.Path("lake.vrd"), calls).Ok());
    EXPECT_EQ(steps, (std::vector<std::string>{"write", "fsync", "close", "rename"}));
}

}  // namespace
}  // namespace vorande
