// Where vorande-run writes its results to: file descriptors, written with
// the system's own calls so that a failure is seen at the call that failed
// and named with its cause, a file saved whole, and text in memory for the
// tests. What it reads from is a table's source (table/table_source.h).
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "io/byte_source.h"
#include "io/result.h"
#include "io/safe_save.h"
#include "table/table_source.h"

namespace vorande {

// Where the result lines go. Write takes everything or fails with the cause.
class ResultSink {
public:
    virtual ~ResultSink() = default;
    [[nodiscard]] virtual Result Write(std::string_view bytes) = 0;
    // Every run the output was written for has ended: what it holds is whole.
    // A file that replaces another only with a whole one waits for this.
    virtual void Ended() {}
    // The regular file written to, so that no other output replaces it.
    [[nodiscard]] virtual std::optional<FileIdentity> Identity() const { return std::nullopt; }
};

class FdSink : public ResultSink {
public:
    explicit FdSink(int fd) : fd_(fd) {}
    [[nodiscard]] Result Write(std::string_view bytes) override;
    [[nodiscard]] std::optional<FileIdentity> Identity() const override;

private:
    int fd_;
};

// A file of results saved as a run file is (see FileSave): its bytes go to a
// new file that takes the file's name at Commit, and only when the runs have
// Ended; until then, and when they never do (a table refused whole, a read or
// write that failed part way, a killed command), the earlier file stays as it
// was and no new one appears.
class SavedFileSink : public ResultSink {
public:
    explicit SavedFileSink(const SaveSystemCalls& calls = SaveSystemCalls::Posix()) : save_(calls) {}
    // Makes the new file; the failure names the path and the cause.
    [[nodiscard]] Result Begin(const std::string& path) { return save_.Begin(path); }
    [[nodiscard]] Result Write(std::string_view bytes) override { return save_.Write(bytes); }
    void Ended() override { ended_ = true; }
    // Whether the runs ended, so that Commit puts the file in place.
    bool RunsEnded() const { return ended_; }
    [[nodiscard]] Result Commit() { return save_.Commit(); }

private:
    FileSave save_;
    bool ended_ = false;
};

// Takes every byte and keeps none: the result lines when standard output
// carries something else.
class DiscardingSink : public ResultSink {
public:
    [[nodiscard]] Result Write(std::string_view) override { return {}; }
};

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
