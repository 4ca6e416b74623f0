#include "cli/csv_reader.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace vorande {
namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
constexpr int kEnd = -1;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

CsvReader::CsvReader(ByteSource& source, std::size_t cellByteLimit)
    : source_(source), cellByteLimit_(cellByteLimit), buffer_(kBufferSize)
{
}

// Appends the next bytes of the table after those not yet taken; false at
// the end of the table, on a failure or when the buffer is full.
bool CsvReader::ReadMore()
{
    if (ended_ || failed_) return false;
    if (position_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + position_, size_ - position_);
        size_ -= position_;
        position_ = 0;
    }
    if (size_ == buffer_.size()) return false;
    const long got = source_.Read(buffer_.data() + size_, buffer_.size() - size_, error_);
    if (got < 0) {
        failed_ = true;
        return false;
    }
    if (got == 0) {
        ended_ = true;
        return false;
    }
    size_ += static_cast<std::size_t>(got);
    return true;
}

bool CsvReader::Refill()
{
    position_ = 0;
    size_ = 0;
    return ReadMore();
}

int CsvReader::Peek()
{
    if (position_ == size_ && !Refill()) return kEnd;
    return static_cast<unsigned char>(buffer_[position_]);
}

int CsvReader::Get()
{
    const int c = Peek();
    if (c != kEnd) ++position_;
    return c;
}

void CsvReader::SkipByteOrderMark()
{
    if (!atStart_) return;
    atStart_ = false;
    // Spreadsheets mark UTF-8 tables this way; the mark is no part of the
    // first column's name.
    while (size_ - position_ < kByteOrderMark.size() && ReadMore()) {
    }
    if (size_ - position_ >= kByteOrderMark.size() &&
        std::string_view(buffer_.data() + position_, kByteOrderMark.size()) == kByteOrderMark)
        position_ += kByteOrderMark.size();
}

char CsvReader::DetectSeparator()
{
    SkipByteOrderMark();
    // Look at the first line as far as the buffer holds it.
    std::size_t counts[3] = {0, 0, 0};
    std::size_t i = position_;
    bool quoted = false;
    for (;;) {
        if (i == size_) {
            const std::size_t offset = i - position_;
            if (!ReadMore()) break;
            i = position_ + offset;
            continue;
        }
        const char c = buffer_[i++];
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && (c == '\r' || c == '\n')) {
            // A blank line before the header is skipped by the reader.
            if (counts[0] + counts[1] + counts[2] > 0) break;
        } else if (!quoted) {
            if (c == ',') ++counts[0];
            if (c == ';') ++counts[1];
            if (c == '\t') ++counts[2];
        }
    }
    separator_ = ',';
    if (counts[1] > counts[0] && counts[1] >= counts[2]) separator_ = ';';
    if (counts[2] > counts[0] && counts[2] > counts[1]) separator_ = '\t';
    return separator_;
}

// The record being read: how many of its cells are kept and how many bytes
// it has taken so far.
struct CsvReader::RecordBuilder {
    CsvRecord& record;
    std::size_t maxCells;
    std::size_t maxBytes;
    std::size_t cellByteLimit;
    std::size_t kept = 0;  // cells in use in record.cells
    std::size_t bytes = 0;
    bool anyText = false;
    bool cellStart = true;  // only a quote that opens a cell quotes it

    void StartCell()
    {
        if (++bytes > maxBytes) record.tooLong = true;
        cellStart = true;
        if (record.cellCount < maxCells) {
            if (kept == record.cells.size()) record.cells.emplace_back();
            ++kept;
        }
        ++record.cellCount;
    }

    void Append(int byte)
    {
        if (++bytes > maxBytes) record.tooLong = true;
        anyText = true;
        cellStart = false;
        if (record.cellCount > maxCells) {
            if (byte != ' ' && byte != '\t') record.textBeyond = true;
            return;
        }
        std::string& cell = record.cells[kept - 1];
        if (cell.size() < cellByteLimit) {
            cell += static_cast<char>(byte);
        } else {
            record.cellCut = true;
        }
    }

    // A run of plain bytes (no separator, line end or quote) at once, as
    // Append would take them one by one; it stops short of the byte that
    // would pass maxBytes, which Append itself takes. Gives how many it took.
    std::size_t AppendRun(const char* run, std::size_t length)
    {
        length = std::min(length, bytes < maxBytes ? maxBytes - bytes : 0);
        if (length == 0) return 0;
        bytes += length;
        anyText = true;
        cellStart = false;
        if (record.cellCount > maxCells) {
            for (std::size_t k = 0; k < length; ++k)
                if (run[k] != ' ' && run[k] != '\t') record.textBeyond = true;
            return length;
        }
        std::string& cell = record.cells[kept - 1];
        const std::size_t room = cellByteLimit - std::min(cell.size(), cellByteLimit);
        cell.append(run, std::min(room, length));
        if (length > room) record.cellCut = true;
        return length;
    }
};

int CsvReader::ReadQuoted(RecordBuilder& builder)
{
    builder.anyText = true;
    builder.cellStart = false;
    // A quoted stretch: runs to the closing quote; "" is a quote.
    int c = '"';
    while (!builder.record.tooLong) {
        c = Get();
        if (c == kEnd) {
            builder.record.unclosedQuote = true;
            break;
        }
        if (c == '"') {
            if (Peek() != '"') break;
            Get();
        }
        // Line ends inside quotes still start new lines of the file.
        if (c == '\n' || (c == '\r' && Peek() != '\n')) ++line_;
        builder.Append(c);
    }
    return c == kEnd ? kEnd : Get();
}

bool CsvReader::Next(CsvRecord& record, std::size_t maxCells, std::size_t maxBytes)
{
    SkipByteOrderMark();
    for (std::string& cell : record.cells) cell.clear();
    record.cellCount = 0;
    record.blank = false;
    record.unclosedQuote = false;
    record.tooLong = false;
    record.textBeyond = false;
    record.cellCut = false;
    record.endsAtLoneCr = false;
    record.line = line_;

    int c = Get();
    if (c == kEnd) return false;

    RecordBuilder builder{record, maxCells, maxBytes, cellByteLimit_};
    builder.StartCell();
    for (;;) {
        if (c == '"' && builder.cellStart) {
            c = ReadQuoted(builder);
            continue;
        }
        if (c == kEnd || record.tooLong) break;
        if (c == separator_) {
            builder.anyText = true;
            builder.StartCell();
            c = Get();
            continue;
        }
        if (c == '\r') {
            if (Peek() == '\n') {
                Get();
            } else {
                record.endsAtLoneCr = true;
            }
            break;
        }
        if (c == '\n') break;
        builder.Append(c);
        // The plain bytes that follow in the buffer, in one run.
        if (!record.tooLong) {
            std::size_t end = position_;
            while (end < size_) {
                const char b = buffer_[end];
                if (b == separator_ || b == '\r' || b == '\n' || b == '"') break;
                ++end;
            }
            position_ += builder.AppendRun(buffer_.data() + position_, end - position_);
        }
        c = Get();
    }
    record.lastLine = line_;
    ++line_;
    record.cells.resize(builder.kept);
    record.blank = !builder.anyText;
    // A record cut short by a failed read is no record.
    return !failed_;
}

}  // namespace vorande
