// The lakes table of vorande-run: CSV (RFC 4180) read one record at a time in
// bounded memory, whatever the size of the table or of a cell.
#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

namespace vorande {

struct CsvRecord {
    // The first cells of the record, each cut to the reader's byte limit.
    std::vector<std::string> cells;
    // How many cells the record has in all, kept ones and those past the limit.
    std::size_t cellCount = 0;
    // A line with nothing on it.
    bool blank = false;
};

// Fields separated by ",", optionally quoted with '"' (a doubled quote inside
// is one quote; commas and line ends inside quotes are text); records end at
// CR LF, LF or CR. A byte-order mark at the start of the table is skipped.
class CsvReader {
public:
    CsvReader(std::istream& in, std::size_t cellByteLimit);

    // The next record, keeping at most maxCells cells; false at the end of the
    // table or when reading failed (see Failed).
    bool Next(CsvRecord& record, std::size_t maxCells);
    bool Failed() const { return failed_; }

private:
    int Get();
    int Peek();
    bool Fill();

    std::istream& in_;
    std::size_t cellByteLimit_;
    std::vector<char> buffer_;
    std::size_t position_ = 0;
    std::size_t size_ = 0;
    bool atStart_ = true;
    bool failed_ = false;
};

}  // namespace vorande
