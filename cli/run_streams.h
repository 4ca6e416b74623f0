// Where vorande-run reads its tables and files from and writes its results
// to: file descriptors, read and written with the system's own calls so that
// a failure is seen at the call that failed and named with its cause, and
// text in memory for the tests.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "io/model_run_file.h"

namespace vorande {

// Bytes from an open file descriptor (standard input, or a file this source
// opened and closes).
class FdSource : public ByteSource {
public:
    FdSource(int fd, bool owned) : fd_(fd), owned_(owned) {}
    ~FdSource() override;
    FdSource(const FdSource&) = delete;
    FdSource& operator=(const FdSource&) = delete;

    long Read(char* buffer, std::size_t capacity, std::string& error) override;

private:
    int fd_;
    bool owned_;
};

// Bytes from a text held in memory.
class StringSource : public ByteSource {
public:
    explicit StringSource(std::string_view bytes) : bytes_(bytes) {}
    long Read(char* buffer, std::size_t capacity, std::string& error) override;

private:
    std::string_view bytes_;
};

// Where the result lines go. Write takes everything or fails with the cause.
class ResultSink {
public:
    virtual ~ResultSink() = default;
    virtual bool Write(std::string_view bytes, std::string& error) = 0;
};

class FdSink : public ResultSink {
public:
    explicit FdSink(int fd) : fd_(fd) {}
    bool Write(std::string_view bytes, std::string& error) override;

private:
    int fd_;
};

class StringSink : public ResultSink {
public:
    bool Write(std::string_view bytes, std::string&) override
    {
        text.append(bytes);
        return true;
    }
    std::string text;
};

}  // namespace vorande
