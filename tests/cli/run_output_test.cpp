// The output lines: the keys and columns a table row adds after today's, in
// order, written into a grown buffer without an allocation, and the CSV
// header's columns.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "batch/run_output.h"
#include "batch/run_streams.h"
#include "table/csv_reader.h"

// Every allocation of this test program is counted, so that a test can see
// that writing a line into a buffer that has grown allocates nothing. (The
// compiler, seeing malloc behind new here, would warn at every delete.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
// Atomic because operator new may be called from any thread. Its constant initial value is in
// place before any dynamic initialization, so allocations made ahead of main are counted properly
// too.
std::atomic<std::size_t> allocations{0};
}  // namespace

// Replaces the global operator new for the whole program, the standard library's calls included. A
// size of 0 is raised to 1 because malloc(0) may return null, while new must return a valid
// pointer or throw.
void* operator new(std::size_t size)
{
    ++allocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
// The other plain forms too, so that every pair of new and delete meets in
// malloc and free (std::stable_sort's buffer comes from the nothrow new).
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    // Counts like the throwing form, but hands malloc's null back to the caller, as the nothrow
    // form has to.
    ++allocations;
    return std::malloc(size == 0 ? 1 : size);
}
// The array forms go through the single-object forms, so an array allocation is counted once.
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return operator new(size, std::nothrow); }
// Every form of delete ends in free, because every form of new above ends in malloc. The size
// passed to some of them is not needed. Deallocations are not counted.
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }

namespace vorande {
namespace {

// Fills four of the result texts and leaves the rest empty. The first and the last of them stand
// in the first and last result columns, so a shift at either end shows. "1,165.60" holds a comma,
// which makes the CSV writer quote it.
ResultTexts SomeTexts()
{
    ResultTexts texts;
    texts.AvgInTPEditBox = "58";
    texts.CompStringGrid.Cell(1, 1) = "1,165.60";
    texts.ChlrStringGrid.Cell(4, 4) = "13%";
    texts.SecchiTSIeditBox = "50";
    return texts;
}

// Writes one record as JSON and as CSV and reads both back, then writes it again with a default
// layout to show that the table's additions only follow the ordinary part and never alter it.
TEST(TableRowLine, AddsItsKeysAfterTodaysInOrder)
{
    const ResultTexts texts = SomeTexts();
    OutputLayout layout;
    layout.tableRows = true;
    // A column name with a comma tests the quoting of the CSV header, as "Hubbard, MN" does for
    // the row.
    layout.columnNames = {"LakeID", "County, state"};
    layout.extraNames = {"target", "allowable_phos_load_kg_yr", "confidence"};
    const std::vector<std::string> warnings = {"'ha' is not a listed unit of WatAreaUnit; the number is taken in km2",
                                               "say \"x\""};
    const std::vector<std::string> columns = {"17", "Hubbard, MN"};
    // One extra value of each outcome: a text, a number and none. 0.1 + 0.2 is 0.30000000000000004
    // as a double, so writing fewer than 17 digits would show; the empty value becomes null in
    // JSON and an empty cell in CSV.
    const std::vector<ExtraValue> extras = {ExtraValue::Text("TP=30"), ExtraValue::Number(0.1 + 0.2), ExtraValue{}};
    const RowDetails row{12, "Mud Lake", "ObsTPText", warnings, columns, extras, {}};
    // The record holds a pointer to the row, so the row has to outlive every line written from it.
    const RunRecord record{"t.csv:3", "Invalid Input Parameter!", false, texts, &row};

    std::string json;
    AppendJsonLine(json, layout, record);
    ASSERT_EQ(json.back(), '\n');
    const auto parsed = nlohmann::ordered_json::parse(json);
    std::vector<std::string> keys;
    for (const auto& item : parsed.items()) keys.push_back(item.key());
    // Eight keys are added: line, LakeName, field, warnings, columns and the three extra names.
    // The ninth from the end must therefore still be the last ordinary key.
    const std::vector<std::string> tail(keys.end() - 8, keys.end());
    EXPECT_EQ(keys[0], "source");
    EXPECT_EQ(keys[keys.size() - 9], "SecchiTSIeditBox");
    EXPECT_EQ(tail, (std::vector<std::string>{"line", "LakeName", "field", "warnings", "columns", "target",
                                              "allowable_phos_load_kg_yr", "confidence"}));
    EXPECT_EQ(parsed["line"], 12);
    EXPECT_EQ(parsed["LakeName"], "Mud Lake");
    EXPECT_EQ(parsed["field"], "ObsTPText");
    EXPECT_EQ(parsed["warnings"], nlohmann::ordered_json(warnings));
    // Compared as text, since the order of the passed-through columns counts as well as their
    // values.
    EXPECT_EQ(parsed["columns"].dump(), R"({"LakeID":"17","County, state":"Hubbard, MN"})");
    EXPECT_EQ(parsed["target"], "TP=30");
    EXPECT_EQ(parsed["allowable_phos_load_kg_yr"].get<double>(), 0.1 + 0.2);
    EXPECT_TRUE(parsed["confidence"].is_null());
    // Today's part of the line is the line a model-run file gives (whose
    // layout adds no keys).
    std::string fileLine;
    // The record still points at its row here. The layout alone decides whether the row's keys are
    // written.
    AppendJsonLine(fileLine, OutputLayout{}, record);
    // Cuts the table's line where its first added key starts and closes the object again, which
    // must give the plain line exactly.
    EXPECT_EQ(json.substr(0, json.find(",\"line\":")) + "}\n", fileLine);

    std::string csv;
    AppendCsvHeader(csv, layout);
    AppendCsvRow(csv, layout, record);
    StringSource in(csv);
    CsvReader reader(in, 1000);
    CsvRecord header;
    CsvRecord cells;
    ASSERT_TRUE(reader.Next(header, 100));
    ASSERT_TRUE(reader.Next(cells, 100));
    // 45 ordinary columns, then line, LakeName, field and warnings, then the 2 passed-through
    // columns and the 3 extras: 54 in all. JSON nests the passed-through columns under one key,
    // while CSV gives each its own cell.
    ASSERT_EQ(header.cells.size(), 45u + 4u + 2u + 3u);
    ASSERT_EQ(cells.cells.size(), header.cells.size());
    const std::vector<std::string> headerTail(header.cells.begin() + 45, header.cells.end());
    EXPECT_EQ(headerTail, (std::vector<std::string>{"line", "LakeName", "field", "warnings", "LakeID", "County, state",
                                                    "target", "allowable_phos_load_kg_yr", "confidence"}));
    const std::vector<std::string> rowTail(cells.cells.begin() + 45, cells.cells.end());
    // In CSV the warnings share one cell, joined by "; ".
    EXPECT_EQ(rowTail, (std::vector<std::string>{"12", "Mud Lake", "ObsTPText", warnings[0] + "; " + warnings[1], "17",
                                                 "Hubbard, MN", "TP=30", "0.30000000000000004", ""}));
    std::string fileRow;
    AppendCsvRow(fileRow, OutputLayout{}, record);
    // Skips the header, then compares as many bytes as the plain row has before its "\r\n". The
    // table's row goes on with a separator at that point, so the line end has to be left out.
    EXPECT_EQ(csv.substr(csv.find("\r\n") + 2).substr(0, fileRow.size() - 2), fileRow.substr(0, fileRow.size() - 2));
}

// The cells copied from a table (the source's file name, the lake's name, a
// passed-through column and its header) and the texts among the extra values
// keep a formula-like text as text; with a decimal comma the separator is ';'
// and the number fields, a number written out once for many lakes and the
// window's number texts take the comma, while the table's own cells stay as
// they are.
TEST(TableRowLine, KeepsFormulaLikeCellsAsTextInEitherStyle)
{
    ResultTexts texts = SomeTexts();
    OutputLayout layout;
    layout.tableRows = true;
    layout.columnNames = {"@risk", "Longitude"};
    layout.extraNames = {"pred_tp_ug_l", "eco_region", "v1", "target_message"};
    layout.notSampled = true;
    const std::vector<std::string> warnings = {"=w", "second"};
    const std::vector<std::string> columns = {"=HYPERLINK(\"http://x\",\"y\")", "-93.2"};
    // The kind of value decides the treatment. A Number and a Json value are numbers and keep
    // their minus sign bare, while the Text "-1+2" gets an apostrophe in front. The passed-through
    // "-93.2" is a plain number as it stands and gets none.
    const std::vector<ExtraValue> extras = {ExtraValue::Number(-14.389761861043372), ExtraValue::Text("=NLF"),
                                            ExtraValue::Json("-0.13"), ExtraValue::Text("-1+2")};
    // The first and third marks are set, so the last cell must read "ObsTPText; ObsSecchiText".
    const RowDetails row{12, "=1+2", "", warnings, columns, extras, NotSampledMarks{true, false, true}};
    const RunRecord record{"=lakes.csv:12", "", true, texts, &row};
    struct Style {
        CsvStyle style;
        const char* head;
        const char* tail;
        const char* headerTail;
    };
    // Both styles write the same record. Which cells need quotes changes with the separator:
    // "1,165.60" is quoted only when the comma separates, and the joined warnings only when the
    // semicolon does.
    for (const Style& s : {
             Style{CsvStyle{false}, "'=lakes.csv:12,,TRUE,58,,,,,,,\"1,165.60\",",
                   ",50,12,'=1+2,,'=w; second,\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\",-93.2,-14.389761861043372,"
                   "'=NLF,-0.13,'-1+2,ObsTPText; ObsSecchiText\r\n",
                   ",warnings,'@risk,Longitude,pred_tp_ug_l,eco_region,v1,target_message,not_sampled\r\n"},
             Style{
                 CsvStyle{true}, "'=lakes.csv:12;;TRUE;58;;;;;;;1.165,60;",
                 ";50;12;'=1+2;;\"'=w; second\";\"'=HYPERLINK(\"\"http://x\"\",\"\"y\"\")\";-93.2;-14,389761861043372;"
                 "'=NLF;-0,13;'-1+2;\"ObsTPText; ObsSecchiText\"\r\n",
                 ";warnings;'@risk;Longitude;pred_tp_ug_l;eco_region;v1;target_message;not_sampled\r\n"},
         }) {
        layout.csvStyle = s.style;
        std::string header;
        AppendCsvHeader(header, layout);
        EXPECT_TRUE(header.ends_with(s.headerTail)) << header;
        std::string line;
        AppendCsvRow(line, layout, record);
        EXPECT_TRUE(line.starts_with(s.head)) << line;
        EXPECT_TRUE(line.ends_with(s.tail)) << line;
        // As many cells as the header names.
        const std::string table = header + line;
        StringSource in(table);
        CsvReader reader(in, 1000);
        // The reader has to split at the separator the row was written with. A cell left unquoted
        // around that separator would then raise the count above the header's.
        reader.SetSeparator(s.style.Separator());
        CsvRecord names;
        CsvRecord cells;
        ASSERT_TRUE(reader.Next(names, 200));
        ASSERT_TRUE(reader.Next(cells, 200));
        EXPECT_EQ(cells.cells.size(), names.cells.size());
    }
}

TEST(TableRowLine, WritingIntoAGrownBufferAllocatesNothing)
{
    ResultTexts texts = SomeTexts();
    // A quote, a comma, a two-byte UTF-8 character and a line break, so the escaping in both
    // formats is measured too and not only the plain copying.
    texts.CompStringGrid.Cell(2, 3) = "a \"quoted\" text, with a comma and \xC3\xA9\n";
    OutputLayout layout;
    layout.tableRows = true;
    layout.columnNames = {"LakeID", "County"};
    layout.extraNames = {"phos_load_kg_yr", "target_message"};
    const std::vector<std::string> warnings = {"one, with a comma", "two"};
    const std::vector<std::string> columns = {"17", "Hubbard"};
    const std::vector<ExtraValue> extras = {ExtraValue::Number(1165.6), ExtraValue::Text("met")};
    const RowDetails row{12, "Mud Lake", "", warnings, columns, extras, {}};
    const RunRecord record{"t.csv:3", "", true, texts, &row};
    std::string buffer;
    for (int format = 0; format < 2; ++format) {
        // Clearing the string keeps its capacity in the usual standard libraries, and the second
        // round of writing relies on that.
        auto write = [&] {
            buffer.clear();
            for (int k = 0; k < 10; ++k) {
                if (format == 0) AppendJsonLine(buffer, layout, record);
                if (format == 1) AppendCsvRow(buffer, layout, record);
            }
        };
        // The first round may allocate while the buffer grows. The second writes the same bytes
        // into the same buffer, so an allocation counted then comes from the writing itself, such
        // as a temporary string.
        write();
        const std::size_t before = allocations;
        write();
        EXPECT_EQ(allocations - before, 0u) << (format == 0 ? "JSON" : "CSV");
        // More than 150 bytes for each of the ten lines shows that real lines were written, far
        // beyond what a string holds without allocating.
        EXPECT_GT(buffer.size(), 1500u);
    }
}

// Pins the 45 columns a default layout gives, the number the table row test counts from.
TEST(CsvHeader, NamesEveryColumnInOrder)
{
    std::string header;
    AppendCsvHeader(header, OutputLayout{});
    ASSERT_GE(header.size(), 2u);
    EXPECT_EQ(header.substr(header.size() - 2), "\r\n");
    std::vector<std::string> names;
    StringSource in(header);
    CsvReader reader(in, 100);
    CsvRecord record;
    ASSERT_TRUE(reader.Next(record, 100));
    names = record.cells;
    // Three leading columns, 7 single texts, 3 × 5 cells of CompStringGrid, 4 × 4 cells of
    // ChlrStringGrid and 4 more single texts. The grids run along the second index first:
    // ChlrStringGrid.r.c is at 25 + 4(r − 1) + (c − 1), so 4.4 is at 40.
    ASSERT_EQ(names.size(), 3u + 7u + 15u + 16u + 4u);
    EXPECT_EQ(names[0], "source");
    EXPECT_EQ(names[2], "Calculated");
    EXPECT_EQ(names[3], "AvgInTPEditBox");
    EXPECT_EQ(names[9], "WatLoadEditBox");
    EXPECT_EQ(names[10], "CompStringGrid.1.1");
    EXPECT_EQ(names[14], "CompStringGrid.1.5");
    EXPECT_EQ(names[15], "CompStringGrid.2.1");
    EXPECT_EQ(names[25], "ChlrStringGrid.1.1");
    EXPECT_EQ(names[40], "ChlrStringGrid.4.4");
    EXPECT_EQ(names[44], "SecchiTSIeditBox");
}

}  // namespace
}  // namespace vorande
