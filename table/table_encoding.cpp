#include "table/table_encoding.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "io/text_decoding.h"
#include "io/utf8.h"

namespace vorande {
namespace {

constexpr std::string_view kZipSignature = "PK\x03\x04";
constexpr std::string_view kCompoundFileSignature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
constexpr std::size_t kHeadBytes = 8;
constexpr std::size_t kChunk = 64 * 1024;

constexpr unsigned kReplacement = 0xFFFD;

// Whether the cell is valid UTF-8. Runs of ASCII, most of a table's bytes,
// are passed eight bytes at a time.
bool IsUtf8(std::string_view cell)
{
    std::size_t i = 0;
    while (i < cell.size()) {
        std::uint64_t word = 0;
        while (i + sizeof word <= cell.size()) {
            std::memcpy(&word, cell.data() + i, sizeof word);
            if ((word & 0x8080808080808080u) != 0) break;
            i += sizeof word;
        }
        while (i < cell.size() && static_cast<unsigned char>(cell[i]) < 0x80) ++i;
        if (i == cell.size()) break;
        const std::size_t length = Utf8SequenceLength(cell, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

}  // namespace

void DecodeTableCell(std::string& cell)
{
    if (!IsUtf8(cell)) cell = DecodeText(cell);
}

void DecodeTableCells(std::vector<std::string>& cells)
{
    for (std::string& cell : cells) DecodeTableCell(cell);
}

TableEncoding DetectTableEncoding(std::string_view firstBytes)
{
    if (firstBytes.starts_with(kZipSignature)) return TableEncoding::Workbook;
    if (firstBytes.starts_with(kCompoundFileSignature)) return TableEncoding::CompoundFile;
    if (firstBytes.starts_with("\xFF\xFE")) return TableEncoding::Utf16LittleEndian;
    if (firstBytes.starts_with("\xFE\xFF")) return TableEncoding::Utf16BigEndian;
    return TableEncoding::Utf8;
}

Result DecodedTableSource::Open()
{
    std::string error;
    char buffer[kHeadBytes];
    while (head_.size() < kHeadBytes) {
        const long got = raw_.Read(buffer, kHeadBytes - head_.size(), error);
        if (got < 0) return Result::Failure(error);
        if (got == 0) {
            ended_ = true;
            break;
        }
        head_.append(buffer, static_cast<std::size_t>(got));
        // A workbook or a byte-order mark shows in the first bytes; a short
        // first read from a pipe need not wait for more.
        if (head_.size() >= 2 && DetectTableEncoding(head_) == TableEncoding::Utf8 && head_[0] != 'P' &&
            head_[0] != '\xD0')
            break;
    }
    encoding_ = DetectTableEncoding(head_);
    if (encoding_ == TableEncoding::Utf16LittleEndian || encoding_ == TableEncoding::Utf16BigEndian) {
        in_.assign(head_.begin() + 2, head_.end());  // the byte-order mark is no text
        Decode();
    } else {
        out_ = head_;
    }
    return {};
}

// Decodes the whole code units in in_ into out_.
void DecodedTableSource::Decode()
{
    const bool little = encoding_ == TableEncoding::Utf16LittleEndian;
    std::size_t i = 0;
    for (; i + 1 < in_.size(); i += 2) {
        const auto a = static_cast<unsigned char>(in_[i]);
        const auto b = static_cast<unsigned char>(in_[i + 1]);
        const unsigned unit = little ? (a | (b << 8)) : ((a << 8) | b);
        if (highSurrogate_ != 0) {
            if (unit >= 0xDC00 && unit <= 0xDFFF) {
                AppendUtf8(out_, 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (unit - 0xDC00));
                highSurrogate_ = 0;
                continue;
            }
            AppendUtf8(out_, kReplacement);
            highSurrogate_ = 0;
        }
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            highSurrogate_ = unit;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            AppendUtf8(out_, kReplacement);
        } else {
            AppendUtf8(out_, unit);
        }
    }
    in_.erase(in_.begin(), in_.begin() + static_cast<std::ptrdiff_t>(i));
    if (ended_) {
        // A high surrogate or a lone byte at the end of the table.
        if (highSurrogate_ != 0 || !in_.empty()) AppendUtf8(out_, kReplacement);
        highSurrogate_ = 0;
        in_.clear();
    }
}

bool DecodedTableSource::Rewind()
{
    if (!raw_.Rewind()) return false;
    encoding_ = TableEncoding::Utf8;
    head_.clear();
    in_.clear();
    out_.clear();
    held_ = 0;
    highSurrogate_ = 0;
    ended_ = false;
    return true;
}

long DecodedTableSource::Read(char* buffer, std::size_t capacity, std::string& error)
{
    if (held_ == out_.size()) {
        out_.clear();
        held_ = 0;
        if (ended_) return 0;
        if (encoding_ != TableEncoding::Utf16LittleEndian && encoding_ != TableEncoding::Utf16BigEndian)
            return raw_.Read(buffer, capacity, error);
        while (out_.empty() && !ended_) {
            const std::size_t had = in_.size();
            in_.resize(had + kChunk);
            const long got = raw_.Read(in_.data() + had, kChunk, error);
            if (got < 0) return -1;
            in_.resize(had + static_cast<std::size_t>(got));
            if (got == 0) ended_ = true;
            Decode();
        }
        if (out_.empty()) return 0;
    }
    const std::size_t n = std::min(capacity, out_.size() - held_);
    std::memcpy(buffer, out_.data() + held_, n);
    held_ += n;
    return static_cast<long>(n);
}

}  // namespace vorande
