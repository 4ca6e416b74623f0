#include "table/sheet_cell_texts.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace vorande {

std::string_view AttributeValue(const XmlAttributes& attributes, std::string_view local)
{
    const char* value = attributes.Find(local);
    return value == nullptr ? std::string_view() : std::string_view(value);
}

std::uint64_t WholeNumber(std::string_view text, std::uint64_t fallback)
{
    std::uint64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size() ? number : fallback;
}

std::string StoredNumberText(std::string_view stored)
{
    while (!stored.empty() && (stored.front() == ' ' || stored.front() == '+')) stored.remove_prefix(1);
    while (!stored.empty() && stored.back() == ' ') stored.remove_suffix(1);
    double number = 0;
    const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), number);
    if (error != std::errc() || end != stored.data() + stored.size() || !std::isfinite(number))
        return std::string(stored);
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, number);
    return std::string(buffer, written.ptr);
}

void AppendBounded(std::string& cell, std::string_view text, std::size_t limit)
{
    if (cell.size() < limit) cell.append(text.substr(0, limit - cell.size()));
}

std::string TwoDigits(long long value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02lld", value);
    return buffer;
}

std::string DurationText(std::string_view duration)
{
    if (!duration.starts_with("PT")) return std::string(duration);
    double parts[3] = {0, 0, 0};
    std::size_t i = 2;
    while (i < duration.size()) {
        double number = 0;
        const auto [end, error] = std::from_chars(duration.data() + i, duration.data() + duration.size(), number);
        if (error != std::errc() || end == duration.data() + duration.size()) return std::string(duration);
        const char unit = *end;
        if (unit == 'H')
            parts[0] = number;
        else if (unit == 'M')
            parts[1] = number;
        else if (unit == 'S')
            parts[2] = number;
        else
            return std::string(duration);
        i = static_cast<std::size_t>(end - duration.data()) + 1;
    }
    const long long seconds = std::llround(parts[0] * 3600 + parts[1] * 60 + parts[2]);
    return TwoDigits(seconds / 3600) + ":" + TwoDigits(seconds / 60 % 60) + ":" + TwoDigits(seconds % 60);
}

}  // namespace vorande
