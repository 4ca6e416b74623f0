// Blank records in a whole table (table/csv_reader.h's IsBlankRecord):
// skipped the same way before the header and among the rows, from a file and
// from a pipe, keeping the numbering.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "batch/run_streams.h"
#include "batch/table_screen.h"

namespace vorande {
namespace {

const std::string kHeader =
    "LakeName,WatAreaText,WatAreaUnit,SurfAreaText,SurfAreaUnit,MeanDepthText,ObsTPText,ObsChlrAText,ObsSecchiText";
const std::string kRow = "Clearwater Lake,10,km2,2,km2,5,30,10,2";

// A table from a pipe: read once, as it arrives.
class PipeSource : public TableSource {
public:
    explicit PipeSource(const std::string& bytes) : bytes_(bytes) {}
    long Read(char* buffer, std::size_t capacity, std::string& error) override
    {
        return bytes_.Read(buffer, capacity, error);
    }
    bool Rewind() override { return false; }
    bool WouldBlock() override { return false; }

private:
    StringSource bytes_;
};

struct ScreenedRow {
    std::string source;
    int line = 0;
    std::string message;
    bool operator==(const ScreenedRow&) const = default;
};

void PrintTo(const ScreenedRow& row, std::ostream* os)
{
    *os << row.source << " line " << row.line << " " << row.message;
}

std::vector<ScreenedRow> Screen(TableSource& source)
{
    StringSink out;
    std::ostringstream err;
    static_cast<void>(ScreenLakesTable(source, "t.csv", TableOptions{}, out, err));
    std::vector<ScreenedRow> rows;
    std::istringstream lines(out.text);
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json json = nlohmann::json::parse(line);
        rows.push_back(
            {json["source"].get<std::string>(), json["line"].get<int>(), json["message"].get<std::string>()});
    }
    return rows;
}

struct TableCase {
    const char* name;
    std::string table;
    ScreenedRow row;  // the one row the table gives
};

void PrintTo(const TableCase& c, std::ostream* os) { *os << c.name; }

class BlankRecordsInATable : public testing::TestWithParam<TableCase> {};

TEST_P(BlankRecordsInATable, AreSkippedAndTheRowAfterKeepsItsNumber)
{
    const TableCase& c = GetParam();
    StringSource file(c.table);
    EXPECT_EQ(Screen(file), std::vector<ScreenedRow>{c.row}) << "from a file";
    PipeSource pipe(c.table);
    EXPECT_EQ(Screen(pipe), std::vector<ScreenedRow>{c.row}) << "from a pipe";
}

// A blank record among the rows is numbered 1 and the lake 2, on the table's
// line 3; an empty line is no record and numbers nothing; before the header
// a blank record is passed over as an empty line is.
std::vector<TableCase> BlankTables()
{
    const ScreenedRow second{"t.csv:2", 3, ""};
    std::vector<TableCase> cases = {
        {"Space", kHeader + "\n \n" + kRow + "\n", second},
        {"Tab", kHeader + "\n\t\n" + kRow + "\n", second},
        {"NoBreakSpaceInUtf8", kHeader + "\n\xC2\xA0\n" + kRow + "\n", second},
        {"NoBreakSpaceInWindows1252", kHeader + "\n\xA0\n" + kRow + "\n", second},
        {"NarrowNoBreakSpace", kHeader + "\n\xE2\x80\xAF\n" + kRow + "\n", second},
        {"SeparatorsOnly", kHeader + "\n,,,,,,,,\n" + kRow + "\n", second},
        {"MoreSeparatorsThanColumns", kHeader + "\n" + std::string(20, ',') + "\n" + kRow + "\n", second},
        {"BlanksBetweenSeparators", kHeader + "\n \xC2\xA0,\t,\xA0,,\xE2\x80\xAF\n" + kRow + "\n", second},
        {"QuotedEmptyCells", kHeader + "\n\"\",\"\",\"\"\n" + kRow + "\n", second},
        {"QuotedLineEnd", kHeader + "\n\"\r\n\"\n" + kRow + "\n", {"t.csv:2", 4, ""}},
        // Lines ending at a lone CR: the blank record is numbered as it is
        // between LF line ends, though the reader holds it no longer.
        {"CarriageReturnLineEnds", kHeader + "\r,,,,,,,,\r" + kRow + "\r", second},
        {"EmptyLine", kHeader + "\n\n" + kRow + "\n", {"t.csv:1", 3, ""}},
        {"BeforeTheHeader", "\xC2\xA0\n,,,\n" + kHeader + "\n" + kRow + "\n", {"t.csv:1", 4, ""}},
        {"OneOfEachBeforeTheRow", kHeader + "\n \n\xC2\xA0\n\n,,\n\"\"\n" + kRow + "\n", {"t.csv:5", 7, ""}},
        // Not blank: a cell that is not UTF-8 is Windows-1252 as a whole.
        {"BothEncodingsInACell",
         kHeader + "\n\xC2\xA0\xA0\n",
         {"t.csv:1", 2, "The row has 1 fields but the header names 9"}},
    };
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Tables, BlankRecordsInATable, testing::ValuesIn(BlankTables()),
                         [](const testing::TestParamInfo<TableCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorande
