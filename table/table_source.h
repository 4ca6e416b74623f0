// Where a table is read from: a file descriptor, read with the system's own
// calls so that a failure is seen at the call that failed and named with its
// cause, or text in memory (a file already read whole, and the tests).
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "io/expected.h"
#include "io/model_run_file.h"

namespace vorande {

// A file by its device and inode, the same whatever link names it.
struct FileIdentity {
    unsigned long long device = 0;
    unsigned long long inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// The file at path, through any symbolic links; none where nothing is there.
[[nodiscard]] std::optional<FileIdentity> IdentityOf(const std::string& path);

// Where a lakes table is read from: its bytes, and whether it can be read a
// second time from its start (a regular file) and whether a read would now
// wait for its writer (a pipe or terminal with nothing in it yet).
class TableSource : public ByteSource {
public:
    // Back to the start for another reading; false where the source cannot.
    [[nodiscard]] virtual bool Rewind() = 0;
    virtual bool WouldBlock() = 0;
    // The file read, so that no output replaces it; none for text in memory.
    [[nodiscard]] virtual std::optional<FileIdentity> Identity() const { return std::nullopt; }
};

// Bytes from an open file descriptor (standard input, or a file this source
// opened and closes).
class FdSource : public TableSource {
public:
    FdSource(int fd, bool owned);
    ~FdSource() override;
    FdSource(const FdSource&) = delete;
    FdSource& operator=(const FdSource&) = delete;

    long Read(char* buffer, std::size_t capacity, std::string& error) override;
    // A regular file goes back to where it stood when the source was made.
    [[nodiscard]] bool Rewind() override;
    bool WouldBlock() override;
    [[nodiscard]] std::optional<FileIdentity> Identity() const override;

private:
    int fd_;
    bool owned_;
    long long start_ = -1;  // the offset of a regular file at the start, else -1
};

// Bytes from a text held in memory.
class StringSource : public TableSource {
public:
    explicit StringSource(std::string_view bytes) : bytes_(bytes), all_(bytes) {}
    long Read(char* buffer, std::size_t capacity, std::string& error) override;
    [[nodiscard]] bool Rewind() override
    {
        bytes_ = all_;
        return true;
    }
    bool WouldBlock() override { return false; }

private:
    std::string_view bytes_;
    std::string_view all_;
};

// A file or table opened for reading: a pipe without a writer reads as empty
// at once, a folder is refused. The failure names the cause.
Expected<std::unique_ptr<FdSource>> OpenForReading(const std::string& path);

}  // namespace vorande
