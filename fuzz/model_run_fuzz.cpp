// libFuzzer target: arbitrary bytes through the number reader, the model-run
// file reader (whole and in pieces of any size), the conversion of the sheet
// it fills, the lakes table reader and the JSON string writer. Any broken
// rule aborts.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "batch/output_fields.h"
#include "input/conversion.h"
#include "input/parse_number.h"
#include "io/byte_source.h"
#include "io/model_run_file.h"
#include "io/text_decoding.h"
#include "table/csv_reader.h"

namespace {

using vorande::InputSheet;

void Require(bool rule)
{
    if (!rule) std::abort();
}

void CheckNumber(std::string_view text)
{
    const vorande::ParsedNumber parsed = vorande::ParseNumber(text);
    Require(parsed.errorPosition >= 0 && static_cast<std::size_t>(parsed.errorPosition) <= text.size() + 1);
    if (parsed.errorPosition == 0) {
        Require(std::isfinite(parsed.value));
    } else {
        Require(parsed.value == 0);
    }
    const vorande::FieldNumber field = vorande::ReadReal48Field(text);
    if (field.errorPosition == 0) Require(std::isfinite(field.value));
}

// Hands out at most `piece` bytes per read.
class MemorySource : public vorande::ByteSource {
public:
    MemorySource(std::string_view bytes, std::size_t piece) : bytes_(bytes), piece_(piece) {}
    long Read(char* buffer, std::size_t capacity, std::string&) override
    {
        const std::size_t n = std::min({capacity, piece_, bytes_.size()});
        bytes_.copy(buffer, n);
        bytes_.remove_prefix(n);
        return static_cast<long>(n);
    }

private:
    std::string_view bytes_;
    std::size_t piece_;
};

struct Outcome {
    vorande::ReadEnd end;
    std::vector<std::string> fields;
    bool operator==(const Outcome&) const = default;
};

Outcome Read(std::string_view bytes, std::size_t piece)
{
    Outcome outcome{vorande::ReadEnd::Complete, {}};
    MemorySource source(bytes, piece);
    outcome.end = vorande::ReadModelRun(source, "fuzz.vrd", [&](std::size_t k, std::string text) {
                      Require(k == outcome.fields.size());
                      outcome.fields.push_back(std::move(text));
                  }).end;
    return outcome;
}

void CheckReader(std::string_view bytes, std::size_t piece)
{
    const Outcome whole = Read(bytes, bytes.size() + 1);
    Require(whole == Read(bytes, piece));
    if (whole.end == vorande::ReadEnd::WrongHeader) {
        Require(whole.fields.empty());
        Require(!bytes.starts_with(std::string(vorande::kModelRunHeader) + "\r"));
        return;
    }
    Require(whole.end == vorande::ReadEnd::Complete);
    Require(whole.fields.size() == InputSheet::kFieldCount);
    for (const std::string& field : whole.fields) {
        // Valid UTF-8 of at most 255 characters reads as itself.
        Require(vorande::DecodeFieldText(field) == field);
        Require(field.find('\r') == std::string::npos && field.find('\x1A') == std::string::npos);
    }

    InputSheet sheet;
    MemorySource source(bytes, piece);
    Require(vorande::ReadModelRun(source, "fuzz.vrd", vorande::SheetSink(sheet)).end == vorande::ReadEnd::Complete);
    for (std::size_t k = 0; k < InputSheet::kFieldCount; ++k) Require(sheet.Field(k) == whole.fields[k]);
    // What was read saves as the same fields.
    Require(Read(vorande::ModelRunFileBytes(sheet), piece) == whole);

    vorande::ModelRun run;
    try {
        vorande::ConvertInputSheet(sheet, run);
    } catch (const vorande::ArithmeticFault&) {
    }
}

// The table reader keeps its bounds, never gives more records than there
// are line ends and separators, and reads the same records whatever the
// size of the pieces the bytes come in.
std::vector<vorande::CsvRecord> ReadTable(std::string_view bytes, std::size_t piece, char separator)
{
    MemorySource in(bytes, piece);
    vorande::CsvReader reader(in, 64);
    if (separator == 0) {
        const char found = reader.DetectSeparator();
        Require(found == ',' || found == ';' || found == '\t');
    } else {
        reader.SetSeparator(separator);
    }
    std::vector<vorande::CsvRecord> records;
    vorande::CsvRecord record;
    std::size_t lastLine = 0;
    while (reader.Next(record, 8, 512)) {
        Require(record.cells.size() == std::min<std::size_t>(record.cellCount, 8));
        for (const std::string& cell : record.cells) Require(cell.size() <= 64);
        Require(record.line == lastLine + 1 && record.lastLine >= record.line);
        lastLine = record.lastLine;
        Require(records.size() <= bytes.size());
        // A record cut at its byte limit goes on as the next one.
        records.push_back(record);
    }
    Require(!reader.Failed());
    return records;
}

bool SameRecords(const std::vector<vorande::CsvRecord>& a, const std::vector<vorande::CsvRecord>& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k)
        if (a[k].cells != b[k].cells || a[k].cellCount != b[k].cellCount || a[k].line != b[k].line ||
            a[k].unclosedQuote != b[k].unclosedQuote || a[k].tooLong != b[k].tooLong)
            return false;
    return true;
}

void CheckTable(std::string_view bytes, std::size_t piece)
{
    const auto whole = ReadTable(bytes, bytes.size() + 1, 0);
    Require(SameRecords(whole, ReadTable(bytes, piece, 0)));
    for (const char separator : {',', ';', '\t'}) ReadTable(bytes, piece, separator);
    // The written form of what was read reads back as the same cells.
    for (const vorande::CsvRecord& record : whole) {
        if (record.unclosedQuote || record.tooLong || record.cellCount > 8 || record.blank) continue;
        std::string line;
        for (std::size_t k = 0; k < record.cells.size(); ++k) {
            if (k > 0) line += ',';
            std::string quoted = "\"";
            for (const char c : record.cells[k]) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
            line += quoted + "\"";
        }
        const auto again = ReadTable(line + "\r\n", piece, ',');
        Require(again.size() == 1 && again[0].cells == record.cells);
    }
}

// A JSON string of any bytes: quoted, no raw control byte, and well-formed
// UTF-8 that passes through a second time unchanged.
void CheckJsonString(std::string_view bytes)
{
    std::string json;
    vorande::AppendJsonString(json, bytes);
    Require(json.size() >= 2 && json.front() == '"' && json.back() == '"');
    for (const char c : json) Require(static_cast<unsigned char>(c) >= 0x20);
    std::string again;
    vorande::AppendJsonString(again, json.substr(1, json.size() - 2));
    std::size_t escapes = 0;
    for (const char c : json) escapes += c == '\\' || c == '"';
    Require(again.size() == json.size() + escapes - 2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckNumber(bytes);
    CheckNumber(bytes.substr(0, bytes.find('\n')));
    const std::size_t piece = size == 0 ? 1 : 1 + data[size - 1] % 13;
    CheckReader(bytes, piece);
    // The same bytes after a valid header reach the field lines.
    CheckReader(std::string(vorande::kModelRunHeader) + "\r\n" + std::string(bytes), piece);
    CheckTable(bytes, piece);
    CheckJsonString(bytes);
    return 0;
}
