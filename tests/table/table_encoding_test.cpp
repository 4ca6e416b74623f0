#include "table/table_encoding.h"

#include <gtest/gtest.h>

#include <string>

#include "table/table_source.h"

namespace vorande {
namespace {

// A source that hands out its bytes a few at a time, as a pipe may.
class TrickleSource : public TableSource {
public:
    bool Rewind() override { return false; }
    bool WouldBlock() override { return false; }
    TrickleSource(std::string bytes, std::size_t step) : bytes_(std::move(bytes)), step_(step) {}
    long Read(char* buffer, std::size_t capacity, std::string&) override
    {
        const std::size_t n = std::min({capacity, step_, bytes_.size() - at_});
        bytes_.copy(buffer, n, at_);
        at_ += n;
        return static_cast<long>(n);
    }

private:
    std::string bytes_;
    std::size_t step_;
    std::size_t at_ = 0;
};

std::string Drain(ByteSource& source)
{
    std::string text;
    std::string error;
    char buffer[5];
    for (long got; (got = source.Read(buffer, sizeof buffer, error)) > 0;)
        text.append(buffer, static_cast<std::size_t>(got));
    return text;
}

struct EncodingCase {
    const char* name;
    std::string bytes;
    TableEncoding encoding;
    std::string text;  // as the reader gets it
};

class TableEncodingTest : public testing::TestWithParam<EncodingCase> {};

TEST_P(TableEncodingTest, ReadsTheTableAsUtf8)
{
    const EncodingCase& c = GetParam();
    for (const std::size_t step : {std::size_t{1}, std::size_t{3}, std::size_t{4096}}) {
        TrickleSource raw(c.bytes, step);
        DecodedTableSource source(raw);
        ASSERT_TRUE(source.Open());
        EXPECT_EQ(source.Encoding(), c.encoding) << step;
        // A workbook's bytes pass as they are, for its zip to be read.
        if (c.encoding != TableEncoding::CompoundFile) {
            EXPECT_EQ(Drain(source), c.text) << step;
        }
    }
}

using namespace std::string_literals;

const EncodingCase kEncodings[] = {
    {"Utf8", "Lake,TP\r\nBirch,22\r\n", TableEncoding::Utf8, "Lake,TP\r\nBirch,22\r\n"},
    {"Utf8WithMark", "\xEF\xBB\xBFLake\n", TableEncoding::Utf8, "\xEF\xBB\xBFLake\n"},
    {"Short", "L", TableEncoding::Utf8, "L"},
    {"Empty", "", TableEncoding::Utf8, ""},
    {"Utf16LittleEndian", "\xFF\xFEL\0a\0k\0e\0\t\0\xB5\0g\0\n\0"s, TableEncoding::Utf16LittleEndian,
     "Lake\t\xC2\xB5g\n"},
    {"Utf16BigEndian", "\xFE\xFF\0L\0\xE9\x27\x42\0\n"s, TableEncoding::Utf16BigEndian, "L\xC3\xA9\xE2\x9D\x82\n"},
    {"SurrogatePair", "\xFF\xFE\x3D\xD8\x00\xDE"s, TableEncoding::Utf16LittleEndian, "\xF0\x9F\x98\x80"},
    {"BrokenSurrogate", "\xFF\xFE\x3D\xD8L\0\x00\xDE"s, TableEncoding::Utf16LittleEndian, "\xEF\xBF\xBDL\xEF\xBF\xBD"},
    {"OddByteAtTheEnd", "\xFF\xFEL\0a"s, TableEncoding::Utf16LittleEndian, "L\xEF\xBF\xBD"},
    {"Xlsx", "PK\x03\x04\x14\0\x06\0\x08\0\0\0"s, TableEncoding::Workbook, "PK\x03\x04\x14\0\x06\0\x08\0\0\0"s},
    {"Xls", "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"s, TableEncoding::CompoundFile, ""},
    {"NotQuiteZip", "PKLake\n", TableEncoding::Utf8, "PKLake\n"},
};

INSTANTIATE_TEST_SUITE_P(Tables, TableEncodingTest, testing::ValuesIn(kEncodings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DecodeTableCells, KeepsUtf8AndReadsAnyOtherCellAsWindows1252)
{
    std::vector<std::string> cells = {
        "Birch, 22",                             // ASCII
        "Lac \xC3\xA9pin\xC3\xA9 \xE2\x82\xAC",  // UTF-8: kept
        "\xA0"
        "12\xA0",             // a number between no-break spaces
        "\x80\x93\xB5g\xFF",  // euro, left quote, micro sign, y diaeresis
        "\xC3\xA9\xE9",       // not UTF-8 as a whole: every byte is Windows-1252
        std::string(100'000 - 1, 'a') + "\xE9",
    };
    DecodeTableCells(cells);
    EXPECT_EQ(cells[0], "Birch, 22");
    EXPECT_EQ(cells[1], "Lac \xC3\xA9pin\xC3\xA9 \xE2\x82\xAC");
    EXPECT_EQ(cells[2],
              "\xC2\xA0"
              "12\xC2\xA0");
    EXPECT_EQ(cells[3], "\xE2\x82\xAC\xE2\x80\x9C\xC2\xB5g\xC3\xBF");
    EXPECT_EQ(cells[4], "\xC3\x83\xC2\xA9\xC3\xA9");
    EXPECT_EQ(cells[5], std::string(100'000 - 1, 'a') + "\xC3\xA9");
}

}  // namespace
}  // namespace vorande
