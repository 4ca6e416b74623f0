#include "cli/run_lakes_table.h"

#include <string_view>

namespace vorande {
namespace {

constexpr std::size_t kBufferSize = 64 * 1024;
constexpr int kEnd = -1;

}  // namespace

CsvReader::CsvReader(std::istream& in, std::size_t cellByteLimit)
    : in_(in), cellByteLimit_(cellByteLimit), buffer_(kBufferSize)
{
}

bool CsvReader::Fill()
{
    if (failed_ || !in_.good()) return false;
    in_.read(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    size_ = static_cast<std::size_t>(in_.gcount());
    position_ = 0;
    if (in_.bad()) failed_ = true;
    return size_ > 0;
}

int CsvReader::Peek()
{
    if (position_ == size_ && !Fill()) return kEnd;
    return static_cast<unsigned char>(buffer_[position_]);
}

int CsvReader::Get()
{
    const int c = Peek();
    if (c != kEnd) ++position_;
    return c;
}

bool CsvReader::Next(CsvRecord& record, std::size_t maxCells)
{
    if (atStart_) {
        atStart_ = false;
        constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
        // Spreadsheets mark UTF-8 tables this way; the mark is no part of the
        // first column's name.
        if (Peek() == 0xEF && position_ + 3 <= size_ &&
            std::string_view(buffer_.data() + position_, 3) == kByteOrderMark)
            position_ += 3;
    }
    for (std::string& cell : record.cells) cell.clear();
    record.cellCount = 0;
    record.blank = false;

    int c = Get();
    if (c == kEnd) return false;

    std::size_t kept = 0;  // cells in use in record.cells
    bool anyText = false;
    bool cellStart = true;  // only a quote that opens a cell quotes it
    auto startCell = [&]() {
        cellStart = true;
        if (record.cellCount < maxCells) {
            if (kept == record.cells.size()) record.cells.emplace_back();
            ++kept;
        }
        ++record.cellCount;
    };
    auto append = [&](int byte) {
        anyText = true;
        cellStart = false;
        if (record.cellCount > maxCells) return;
        std::string& cell = record.cells[kept - 1];
        if (cell.size() < cellByteLimit_) cell += static_cast<char>(byte);
    };

    startCell();
    for (;;) {
        if (c == '"' && cellStart) {
            anyText = true;
            cellStart = false;
            // A quoted stretch: runs to the closing quote; "" is a quote.
            for (;;) {
                c = Get();
                if (c == kEnd) break;
                if (c == '"') {
                    if (Peek() != '"') break;
                    Get();
                }
                append(c);
            }
            c = c == kEnd ? kEnd : Get();
            continue;
        }
        if (c == kEnd) break;
        if (c == ',') {
            anyText = true;
            startCell();
            c = Get();
            continue;
        }
        if (c == '\r') {
            if (Peek() == '\n') Get();
            break;
        }
        if (c == '\n') break;
        append(c);
        c = Get();
    }
    record.cells.resize(kept);
    record.blank = !anyText;
    return true;
}

}  // namespace vorande
