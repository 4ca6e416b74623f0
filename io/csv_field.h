// One field of a CSV record as RFC 4180 writes it, for vorande-run's tables
// and the load sources file alike.
#pragma once

#include <string>
#include <string_view>

namespace vorande {

// Whether a text is a CSV field as it stands: it holds no comma, quote, CR
// or LF.
inline bool CsvFieldAsItStands(std::string_view text)
{
    return text.find_first_of(",\"\r\n") == std::string_view::npos;
}

// Appends text as one CSV field, quoted (quotes doubled) when it holds a
// comma, a quote, a CR or an LF.
inline void AppendCsvField(std::string& out, std::string_view text)
{
    if (CsvFieldAsItStands(text)) {
        out += text;
        return;
    }
    out += '"';
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace vorande
