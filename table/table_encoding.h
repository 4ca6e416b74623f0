// What a lakes table's first bytes say about it: UTF-8 (or a legacy code
// page, decoded cell by cell), UTF-16 with its byte-order mark (the
// "Unicode Text" export of spreadsheets: little-endian, tabs), or no text
// table at all but a spreadsheet workbook: the zip container of .xlsx and
// .ods (read by table/workbook_records.h), or the compound file of .xls and
// of a workbook saved with a password, which is refused at once.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "io/result.h"
#include "table/table_source.h"

namespace vorande {

enum class TableEncoding { Utf8, Utf16LittleEndian, Utf16BigEndian, Workbook, CompoundFile };

// The encoding the first bytes of a table show (up to 8 are looked at).
TableEncoding DetectTableEncoding(std::string_view firstBytes);

// A cell of a UTF-8 or Windows-1252 table as UTF-8: a cell that is valid
// UTF-8 is kept, another is read as Windows-1252, as a model-run file's
// texts are (io/text_decoding.h). Every cell is decoded so before it is
// read, so that a number, a unit, a load source or a passed-through text of
// a Windows-1252 table reads as the same cell of a UTF-8 one ("12\xA0" as
// "12\u00A0": a number with a no-break space after it), and a message
// quoting it is UTF-8.
void DecodeTableCell(std::string& cell);
void DecodeTableCells(std::vector<std::string>& cells);

// The bytes of a table as UTF-8 whatever its encoding: UTF-16 is decoded (a
// broken surrogate becomes U+FFFD), anything else passes unchanged.
class DecodedTableSource : public TableSource {
public:
    explicit DecodedTableSource(TableSource& raw) : raw_(raw) {}

    // Reads the first bytes and tells the encoding, or says why the read
    // failed.
    [[nodiscard]] Result Open();
    TableEncoding Encoding() const { return encoding_; }

    long Read(char* buffer, std::size_t capacity, std::string& error) override;

    // Back to the start of the table, to be opened again.
    [[nodiscard]] bool Rewind() override;
    bool WouldBlock() override { return held_ == out_.size() && in_.size() < 2 && raw_.WouldBlock(); }

private:
    void Decode();

    TableSource& raw_;
    TableEncoding encoding_ = TableEncoding::Utf8;
    std::string head_;      // the first bytes, replayed for UTF-8
    std::vector<char> in_;  // raw UTF-16 bytes not yet decoded
    std::string out_;       // decoded bytes not yet handed out, from held_
    std::size_t held_ = 0;
    unsigned highSurrogate_ = 0;
    bool ended_ = false;
};

}  // namespace vorande
