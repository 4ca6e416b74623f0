// The pieces every line of vorande-run's output is made of: a JSON string, a
// CSV field and a number written at full precision. They are appended to a
// caller's buffer, so nothing is allocated once the buffer has grown.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "io/csv_field.h"
#include "io/csv_text.h"
#include "io/plain_number.h"

namespace vorande {

// One JSON string with its quotes. Texts are escaped as JSON requires
// (control bytes as \b \f \n \r \t or \u00xx); bytes that are not UTF-8 (a
// file name, say) become U+FFFD, one for each broken sequence.
void AppendJsonString(std::string& out, std::string_view text);
// Whether a text is its own JSON string body: printable ASCII without a
// quote or a backslash.
bool NeedsNoJsonEscape(std::string_view text);
// A number as a plain decimal at full precision: AppendPlainNumber and
// WritePlainNumber of io/plain_number.h; the CSV cells of io/csv_text.h.

// One CSV field as a string of its own (RFC 4180, ',' between fields, the
// text as it is).
std::string CsvField(std::string_view text);

}  // namespace vorande
