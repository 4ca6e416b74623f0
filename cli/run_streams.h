// Where vorande-run reads its tables and files from and writes its results
// to: file descriptors, read and written with the system's own calls so that
// a failure is seen at the call that failed and named with its cause, and
// text in memory for the tests.
#pragma once

#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "io/model_run_file.h"
#include "io/result.h"

namespace vorande {

// Where a lakes table is read from: its bytes, and whether it can be read a
// second time from its start (a regular file) and whether a read would now
// wait for its writer (a pipe or terminal with nothing in it yet).
class TableSource : public ByteSource {
public:
    // Back to the start for another reading; false where the source cannot.
    [[nodiscard]] virtual bool Rewind() = 0;
    virtual bool WouldBlock() = 0;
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

// A file or table opened for reading into source: a pipe without a writer
// reads as empty at once, a folder is refused. The failure names the cause.
[[nodiscard]] Result OpenForReading(const std::string& path, std::unique_ptr<FdSource>& source);

// Where the result lines go. Write takes everything or fails with the cause.
class ResultSink {
public:
    virtual ~ResultSink() = default;
    [[nodiscard]] virtual Result Write(std::string_view bytes) = 0;
};

class FdSink : public ResultSink {
public:
    explicit FdSink(int fd) : fd_(fd) {}
    [[nodiscard]] Result Write(std::string_view bytes) override;

private:
    int fd_;
};

// A file this sink opened (made, or emptied) and closes; Close says whether
// everything written reached it.
class FileSink : public FdSink {
public:
    explicit FileSink(int fd) : FdSink(fd), fd_(fd) {}
    ~FileSink() override;
    FileSink(const FileSink&) = delete;
    FileSink& operator=(const FileSink&) = delete;
    [[nodiscard]] Result Close();

private:
    int fd_;
};

// A file opened for writing into sink; a folder is refused. The failure names the cause.
[[nodiscard]] Result OpenForWriting(const std::string& path, std::unique_ptr<FileSink>& sink);

class StringSink : public ResultSink {
public:
    [[nodiscard]] Result Write(std::string_view bytes) override
    {
        text.append(bytes);
        return {};
    }
    std::string text;
};

// Says on err that the results could not be written, and why; returns the
// exit status of a failed output.
[[nodiscard]] int WriteFailed(std::ostream& err, const Result& failure);

}  // namespace vorande
