#include "cli/run_output.h"

#include <array>

namespace vorande {
namespace {

struct Box {
    const char* name;
    std::string ResultTexts::*text;
};

constexpr std::array<Box, 7> kOutputBoxes = {{
    {"AvgInTPEditBox", &ResultTexts::AvgInTPEditBox},
    {"PhosLoadEditBox", &ResultTexts::PhosLoadEditBox},
    {"CVtpEditBox", &ResultTexts::CVtpEditBox},
    {"PhosRetEditBox", &ResultTexts::PhosRetEditBox},
    {"OutVolEditBox", &ResultTexts::OutVolEditBox},
    {"ResTimeEditBox", &ResultTexts::ResTimeEditBox},
    {"WatLoadEditBox", &ResultTexts::WatLoadEditBox},
}};

constexpr std::array<Box, 4> kTsiBoxes = {{
    {"AvgTSIeditBox", &ResultTexts::AvgTSIeditBox},
    {"PhosTSIeditBox", &ResultTexts::PhosTSIeditBox},
    {"ChlrATSIeditBox", &ResultTexts::ChlrATSIeditBox},
    {"SecchiTSIeditBox", &ResultTexts::SecchiTSIeditBox},
}};

// The body of a grid as rows of cells: rows 1.., columns 1...
template <typename Grid>
nlohmann::ordered_json GridBody(const Grid& grid)
{
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (int r = 1; r < Grid::kRows; ++r) {
        nlohmann::ordered_json row = nlohmann::ordered_json::array();
        for (int c = 1; c < Grid::kColumns; ++c) row.push_back(grid.Cell(c, r));
        rows.push_back(std::move(row));
    }
    return rows;
}

template <typename Grid>
void AppendGridHeader(std::string& line, const char* name)
{
    for (int r = 1; r < Grid::kRows; ++r)
        for (int c = 1; c < Grid::kColumns; ++c)
            line += std::string(",") + name + "." + std::to_string(r) + "." + std::to_string(c);
}

template <typename Grid>
void AppendGridCells(std::string& line, const Grid& grid)
{
    for (int r = 1; r < Grid::kRows; ++r)
        for (int c = 1; c < Grid::kColumns; ++c) {
            line += ',';
            line += CsvField(grid.Cell(c, r));
        }
}

}  // namespace

nlohmann::ordered_json ResultJson(const RunRecord& record)
{
    nlohmann::ordered_json json;
    json["source"] = record.source;
    json["message"] = record.message;
    json["Calculated"] = record.calculated;
    for (const Box& box : kOutputBoxes) json[box.name] = record.texts.*box.text;
    json["CompStringGrid"] = GridBody(record.texts.CompStringGrid);
    json["ChlrStringGrid"] = GridBody(record.texts.ChlrStringGrid);
    for (const Box& box : kTsiBoxes) json[box.name] = record.texts.*box.text;
    return json;
}

std::string JsonLine(const RunRecord& record)
{
    return ResultJson(record).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

std::string CsvField(std::string_view text)
{
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string CsvHeader()
{
    std::string line = "source,message,Calculated";
    for (const Box& box : kOutputBoxes) line += std::string(",") + box.name;
    AppendGridHeader<CompGrid>(line, "CompStringGrid");
    AppendGridHeader<ChlrGrid>(line, "ChlrStringGrid");
    for (const Box& box : kTsiBoxes) line += std::string(",") + box.name;
    return line + "\r\n";
}

std::string CsvRow(const RunRecord& record)
{
    std::string line = CsvField(record.source);
    line += ',';
    line += CsvField(record.message);
    line += record.calculated ? ",true" : ",false";
    for (const Box& box : kOutputBoxes) {
        line += ',';
        line += CsvField(record.texts.*box.text);
    }
    AppendGridCells(line, record.texts.CompStringGrid);
    AppendGridCells(line, record.texts.ChlrStringGrid);
    for (const Box& box : kTsiBoxes) {
        line += ',';
        line += CsvField(record.texts.*box.text);
    }
    return line + "\r\n";
}

}  // namespace vorande
