// The texts of a workbook's cells and attributes as its XML stores them,
// shared by the .xlsx and .ods sheets' readers (table/workbook_sheets.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "table/workbook_xml.h"

namespace vorande {

// The value of the attribute named local; empty where there is none.
std::string_view AttributeValue(const XmlAttributes& attributes, std::string_view local);

// A whole number of an attribute; fallback where it is none.
std::uint64_t WholeNumber(std::string_view text, std::uint64_t fallback);

// The stored double as the shortest text that reads back to it: a '.'
// decimal, no grouping ("1650.5", "1e-07"); a text that is no number is
// kept as it is.
std::string StoredNumberText(std::string_view stored);

// Appends text to cell, keeping at most limit bytes.
void AppendBounded(std::string& cell, std::string_view text, std::size_t limit);

// A number of two digits at least, "07".
std::string TwoDigits(long long value);

// "PT10H30M00S" (an .ods time) as "10:30:00".
std::string DurationText(std::string_view duration);

}  // namespace vorande
