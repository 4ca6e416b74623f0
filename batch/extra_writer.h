// The writer of a line's extra values: some sixty numbers with their keys,
// gathered on the stack and appended to the line in a few large pieces.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "batch/output_fields.h"

namespace vorande {

// Copies n bytes, n at most 32, by two overlapping moves of a fixed size:
// for a key or a short text, a call to memcpy costs more than the copy.
inline void CopyShort(char* to, const char* from, std::size_t n)
{
    if (n >= 16) {
        std::memcpy(to, from, 16);
        std::memcpy(to + n - 16, from + n - 16, 16);
    } else if (n >= 8) {
        std::memcpy(to, from, 8);
        std::memcpy(to + n - 8, from + n - 8, 8);
    } else if (n >= 4) {
        std::memcpy(to, from, 4);
        std::memcpy(to + n - 4, from + n - 4, 4);
    } else {
        for (std::size_t k = 0; k < n; ++k) to[k] = from[k];
    }
}

class ExtraWriter {
public:
    explicit ExtraWriter(std::string& out) : out_(out) {}
    ExtraWriter(const ExtraWriter&) = delete;
    ExtraWriter& operator=(const ExtraWriter&) = delete;
    ~ExtraWriter() { Flush(); }

    void Put(std::string_view text)
    {
        if (text.size() > kRoom) {
            Flush();
            out_ += text;
            return;
        }
        MakeRoom(text.size());
        if (text.size() <= 32) {
            CopyShort(buffer_.data() + used_, text.data(), text.size());
        } else {
            std::memcpy(buffer_.data() + used_, text.data(), text.size());
        }
        used_ += text.size();
    }
    // ,"name": for a name that needs no escaping.
    void PutKey(std::string_view name)
    {
        if (name.size() + 4 > kRoom) {
            Flush();
            out_ += ",\"";
            out_ += name;
            out_ += "\":";
            return;
        }
        MakeRoom(name.size() + 4);
        char* p = buffer_.data() + used_;
        p[0] = ',';
        p[1] = '"';
        if (name.size() <= 32) {
            CopyShort(p + 2, name.data(), name.size());
        } else {
            std::memcpy(p + 2, name.data(), name.size());
        }
        p[name.size() + 2] = '"';
        p[name.size() + 3] = ':';
        used_ += name.size() + 4;
    }
    void Put(char c)
    {
        MakeRoom(1);
        buffer_[used_++] = c;
    }
    // A number at full precision, with its decimal point or another mark.
    void PutNumber(double value, char decimalMark = '.')
    {
        MakeRoom(kPlainNumberRoom);
        char* const start = buffer_.data() + used_;
        char* const end = WritePlainNumber(start, value);
        if (decimalMark != '.') SetDecimalMark(start, end, decimalMark);
        used_ = static_cast<std::size_t>(end - buffer_.data());
    }
    // A number already written out as PutNumber writes it, with its decimal
    // point or another mark.
    void PutNumberText(std::string_view text, char decimalMark)
    {
        Put(text);
        if (decimalMark == '.') return;
        // Put keeps a text that fits in the buffer, the last thing there.
        char* const end = text.size() <= kRoom ? buffer_.data() + used_ : out_.data() + out_.size();
        SetDecimalMark(end - text.size(), end, decimalMark);
    }
    // The line itself, for a text that needs escaping or quoting.
    std::string& Line()
    {
        Flush();
        return out_;
    }

private:
    static constexpr std::size_t kRoom = 4096;
    static void SetDecimalMark(char* begin, char* end, char decimalMark)
    {
        if (void* point = std::memchr(begin, '.', static_cast<std::size_t>(end - begin)))
            *static_cast<char*>(point) = decimalMark;
    }
    void MakeRoom(std::size_t size)
    {
        if (used_ + size > kRoom) Flush();
    }
    void Flush()
    {
        out_.append(buffer_.data(), used_);
        used_ = 0;
    }

    std::string& out_;
    std::array<char, kRoom> buffer_;
    std::size_t used_ = 0;
};

}  // namespace vorande
