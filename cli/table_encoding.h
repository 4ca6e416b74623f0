// What a lakes table's first bytes say about it: UTF-8 (or a legacy code
// page, decoded cell by cell), UTF-16 with its byte-order mark (the
// "Unicode Text" export of spreadsheets: little-endian, tabs), or no text
// table at all but a spreadsheet workbook (the zip container of .xlsx and
// .ods, the compound file of .xls), which is refused at once.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "io/model_run_file.h"

namespace vorande {

enum class TableEncoding { Utf8, Utf16LittleEndian, Utf16BigEndian, Workbook };

// The encoding the first bytes of a table show (up to 8 are looked at).
TableEncoding DetectTableEncoding(std::string_view firstBytes);

// The bytes of a table as UTF-8 whatever its encoding: UTF-16 is decoded (a
// broken surrogate becomes U+FFFD), anything else passes unchanged.
class DecodedTableSource : public ByteSource {
public:
    explicit DecodedTableSource(ByteSource& raw) : raw_(raw) {}

    // Reads the first bytes and tells the encoding; false when the read
    // failed (error says why).
    bool Open(std::string& error);
    TableEncoding Encoding() const { return encoding_; }

    long Read(char* buffer, std::size_t capacity, std::string& error) override;

    // Whether bytes already read from the table wait here to be handed out.
    bool HoldsBytes() const { return held_ < out_.size(); }

private:
    bool Decode(std::string& error);

    ByteSource& raw_;
    TableEncoding encoding_ = TableEncoding::Utf8;
    std::string head_;      // the first bytes, replayed for UTF-8
    std::vector<char> in_;  // raw UTF-16 bytes not yet decoded
    std::string out_;       // decoded bytes not yet handed out, from held_
    std::size_t held_ = 0;
    unsigned highSurrogate_ = 0;
    bool ended_ = false;
};

}  // namespace vorande
