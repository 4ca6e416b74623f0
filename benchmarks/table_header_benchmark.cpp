// The cost of reading a lakes table's header row into its columns, from the
// bytes to the notices, on headers at the size limit (64 KB): a thousand
// columns of the table's own, a thousand columns whose names resemble the
// fields' (each looked at for a "did you mean"), and the field columns
// beside one note of 64 KB.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "batch/table_header.h"
#include "batch/table_screen.h"
#include "table/csv_reader.h"

namespace vorande {
namespace {

// The header row as the table's first bytes.
class HeaderBytes : public ByteSource {
public:
    explicit HeaderBytes(const std::string& bytes) : bytes_(bytes) {}
    long Read(char* buffer, std::size_t capacity, std::string&) override
    {
        const std::size_t count = std::min(capacity, bytes_.size() - position_);
        std::memcpy(buffer, bytes_.data() + position_, count);
        position_ += count;
        return static_cast<long>(count);
    }

private:
    const std::string& bytes_;
    std::size_t position_ = 0;
};

constexpr std::string_view kFields = "LakeName,EcoRegion,WatAreaText,SurfAreaText,MeanDepthText,ObsTPText";

// The field columns, then columns made by name(k) as long as the row stays
// within the header limit and the column limit.
template <typename Name>
std::string HeaderOf(Name&& name)
{
    std::string header(kFields);
    std::size_t columns = 6;
    for (std::size_t k = 0; columns < kMaxColumns; ++k, ++columns) {
        const std::string cell = name(k);
        if (header.size() + 1 + cell.size() + 1 > kMaxHeaderBytes) break;
        header += ',' + cell;
    }
    return header + "\n";
}

void ReadHeader(benchmark::State& state, const std::string& bytes)
{
    const TableOptions options;
    std::size_t columns = 0;
    for (auto _ : state) {
        HeaderBytes source(bytes);
        CsvReader reader(source, 100'000);
        TableHeader header;
        if (!ReadTableHeader(reader, options, header).result) state.SkipWithError("the header is refused");
        columns = header.columns.columns.size();
        benchmark::DoNotOptimize(header.columns.notices.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
    state.counters["columns"] = static_cast<double>(columns);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void HeaderOfManyColumns(benchmark::State& state)
{
    const std::string bytes = HeaderOf([](std::size_t k) {
        std::string cell = "Station note " + std::to_string(k) + " ";
        cell.resize(58, 'x');
        return cell;
    });
    ReadHeader(state, bytes);
}
BENCHMARK(HeaderOfManyColumns)->Unit(benchmark::kMillisecond);

void HeaderOfColumnsLikeFields(benchmark::State& state)
{
    // Each name within a letter or two of a field's name, and none a field's:
    // the most edits looked at.
    const std::string bytes = HeaderOf([](std::size_t k) {
        static constexpr std::string_view kNames[] = {"Secchi Disk Depth", "Watershed Area", "Total Phosphorus",
                                                      "Chlorophyll a", "Atmospheric Load"};
        return std::string(kNames[k % 5]) + " station " + std::to_string(k);
    });
    ReadHeader(state, bytes);
}
BENCHMARK(HeaderOfColumnsLikeFields)->Unit(benchmark::kMillisecond);

void HeaderWithOneLongCell(benchmark::State& state)
{
    std::string header(kFields);
    header += ",Lake note ";
    header.resize(kMaxHeaderBytes - 1, 'y');
    ReadHeader(state, header + "\n");
}
BENCHMARK(HeaderWithOneLongCell)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorande

BENCHMARK_MAIN();
