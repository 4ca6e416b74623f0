// A lakes table saved in Windows-1252 (a spreadsheet's "CSV" on a Western
// Windows machine) reads as the same table saved in UTF-8: a no-break space
// (0xA0 there, C2 A0 here) around a number is a blank in every kind of cell,
// and every message that quotes a cell quotes its text, in UTF-8. Each table
// below is written twice by hand, byte by byte, once in each encoding; the
// UTF-8 one is read as it always was, and the other must give the very same
// lines and notices.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "batch/run_streams.h"
#include "cli/run_command.h"
#include "tests/io/file_test_support.h"

namespace vorande {
namespace {

using Json = nlohmann::ordered_json;

struct Command {
    int status = 0;
    std::string out;
    std::string err;
};

// A table from a pipe: read once, the number convention decided over the
// rows as they arrive.
class PipeSource : public StringSource {
public:
    using StringSource::StringSource;
    bool Rewind() override { return false; }
};

Command RunOn(const std::string& table, std::vector<std::string> arguments, bool pipe = false)
{
    arguments.insert(arguments.end(), {"--lakes", "-"});
    StringSource file(table);
    PipeSource piped(table);
    StringSink out;
    std::ostringstream err;
    Command run;
    run.status = RunCommand(arguments, out, err, pipe ? static_cast<TableSource&>(piped) : file);
    run.out = out.text;
    run.err = err.str();
    return run;
}

// Well-formed UTF-8 as RFC 3629 defines it: no stray continuation byte, no
// overlong form, no surrogate, nothing past U+10FFFF, nothing cut short.
bool IsUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        unsigned low = 0x80, high = 0xBF;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            return false;
        }
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if (next < low || next > high) return false;
            low = 0x80;
            high = 0xBF;
        }
        i += length;
    }
    return true;
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

// The worked example lake (10 km2, 2 km2, 5 m, NLF) with every kind of cell
// the table reads; the first row is good, each of the others has one bad
// cell of a kind. The header passes "Comté" through.
const std::string kHeader =
    "LakeName,EcoRegion,WatAreaText,WatAreaUnit,SurfAreaText,SurfAreaUnit,MeanDepthText (m),ObsTPText (ug/L),"
    "ObsChlrAText (ug/L),ObsSecchiText (m),Forest (ha),Septic Capita Years,Point Load (kg/yr),Internal Load (kg/yr),"
    "Target,Confidence,";

struct TablePair {
    const char* name;
    std::string windows1252;
    std::string utf8;
};

const TablePair kCells = {
    "cells",
    kHeader +
        "Comt\xE9\n"
        "Lac \xE9pin\xE9,NLF,\xA0"
        "10\xA0,\xA0km2\xA0,\xA0"
        "2\xA0,km2,5\xA0,30,10,2,\xA0"
        "600\xA0,\xA0"
        "40\xA0,\xA0"
        "20\xA0,\xA0"
        "5\xA0,tp=40,90,caf\xE9\xA0"
        "cr\xE8me\n"
        "Surface,NLF,10,km2,2\xA0m\xB2,km2,5,30,10,2,600,,,,,,\n"
        "Unit,NLF,10,hect\xE1res,2,km2,5,30,10,2,600,,,,,,\n"
        "Censored,NLF,10,km2,2,km2,5,<\xA0"
        "5,10,2,600,,,,,,\n"
        "Forest,NLF,10,km2,2,km2,5,30,10,2,beaucoup\xE9,,,,,,\n"
        "Septic,NLF,10,km2,2,km2,5,30,10,2,600,\xBD,,,,,\n"
        "Point,NLF,10,km2,2,km2,5,30,10,2,600,,20\xA0kg\xB7"
        "an,,,,\n"
        "Internal,NLF,10,km2,2,km2,5,30,10,2,600,,,\x80,,,\n"
        "Target,NLF,10,km2,2,km2,5,30,10,2,600,,,,tp=vingt\xE9,,\n"
        "Confidence,NLF,10,km2,2,km2,5,30,10,2,600,,,,tp=40,9\xE9,\n"
        "Region,R\xE9gion,10,km2,2,km2,5,30,10,2,600,,,,,,\n",
    kHeader +
        "Comt\xC3\xA9\n"
        "Lac \xC3\xA9pin\xC3\xA9,NLF,\xC2\xA0"
        "10\xC2\xA0,\xC2\xA0km2\xC2\xA0,\xC2\xA0"
        "2\xC2\xA0,km2,5\xC2\xA0,30,10,2,\xC2\xA0"
        "600\xC2\xA0,\xC2\xA0"
        "40\xC2\xA0,\xC2\xA0"
        "20\xC2\xA0,\xC2\xA0"
        "5\xC2\xA0,tp=40,90,caf\xC3\xA9\xC2\xA0"
        "cr\xC3\xA8me\n"
        "Surface,NLF,10,km2,2\xC2\xA0m\xC2\xB2,km2,5,30,10,2,600,,,,,,\n"
        "Unit,NLF,10,hect\xC3\xA1res,2,km2,5,30,10,2,600,,,,,,\n"
        "Censored,NLF,10,km2,2,km2,5,<\xC2\xA0"
        "5,10,2,600,,,,,,\n"
        "Forest,NLF,10,km2,2,km2,5,30,10,2,beaucoup\xC3\xA9,,,,,,\n"
        "Septic,NLF,10,km2,2,km2,5,30,10,2,600,\xC2\xBD,,,,,\n"
        "Point,NLF,10,km2,2,km2,5,30,10,2,600,,20\xC2\xA0kg\xC2\xB7"
        "an,,,,\n"
        "Internal,NLF,10,km2,2,km2,5,30,10,2,600,,,\xE2\x82\xAC,,,\n"
        "Target,NLF,10,km2,2,km2,5,30,10,2,600,,,,tp=vingt\xC3\xA9,,\n"
        "Confidence,NLF,10,km2,2,km2,5,30,10,2,600,,,,tp=40,9\xC3\xA9,\n"
        "Region,R\xC3\xA9gion,10,km2,2,km2,5,30,10,2,600,,,,,,\n",
};

// Tables refused whole, for what a header or the number cells together say.
const TablePair kRefused[] = {
    {"decimal marks",
     "LakeName,WatAreaText,SurfAreaText,MeanDepthText\nA,\"\xA0"
     "1,5\xA0\",2,5\nB,10,2.25,5\n",
     "LakeName,WatAreaText,SurfAreaText,MeanDepthText\nA,\"\xC2\xA0"
     "1,5\xC2\xA0\",2,5\nB,10,2.25,5\n"},
    {"unpriced land use", "LakeName,WatAreaText,For\xEAt (ha)\nA,10,600\n",
     "LakeName,WatAreaText,For\xC3\xAAt (ha)\nA,10,600\n"},
};

TEST(Windows1252Table, EveryKindOfCellReadsAsTheUtf8TableDoes)
{
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{}, std::vector<std::string>{"--csv"}, std::vector<std::string>{"--values"},
          std::vector<std::string>{"pipe"}}) {
        const bool pipe = !arguments.empty() && arguments[0] == "pipe";
        const std::vector<std::string> options = pipe ? std::vector<std::string>{} : arguments;
        const Command utf8 = RunOn(kCells.utf8, options, pipe);
        const Command windows = RunOn(kCells.windows1252, options, pipe);
        const std::string shown = arguments.empty() ? "JSON" : arguments[0];
        EXPECT_EQ(windows.status, utf8.status) << shown;
        EXPECT_EQ(windows.out, utf8.out) << shown;
        EXPECT_EQ(windows.err, utf8.err) << shown;
        for (const std::string& line : Lines(windows.out)) EXPECT_TRUE(IsUtf8(line)) << shown << ": " << line;
        for (const std::string& line : Lines(windows.err)) EXPECT_TRUE(IsUtf8(line)) << shown << ": " << line;
    }

    const Command run = RunOn(kCells.windows1252, {});
    EXPECT_EQ(run.status, 1);
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 11u) << run.err;
    const Json good = Json::parse(lines[0]);
    EXPECT_EQ(good["message"], "");
    EXPECT_EQ(good["LakeName"], "Lac \xC3\xA9pin\xC3\xA9");
    EXPECT_EQ(good["columns"], Json({{"Comt\xC3\xA9",
                                      "caf\xC3\xA9\xC2\xA0"
                                      "cr\xC3\xA8me"}}));
    // NLF's forest 600 × 0.048, septic 40 × 0.65 × (1 − 0.95), point 20, internal 5.
    EXPECT_NEAR(good["source_load_kg_yr"].get<double>(), 55.1, 1e-9);
    EXPECT_EQ(good["warnings"],
              Json::array({"The land uses cover 600 ha, the watershed 1,000 ha: the load is formed from the areas "
                           "given."}));
    EXPECT_TRUE(good["allowable_phos_load_kg_yr"].is_number());
    // Each bad cell quoted as its text is, in UTF-8.
    const std::vector<std::string> quoted = {
        "'2\xC2\xA0m\xC2\xB2' holds more than a number",
        "'hect\xC3\xA1res' is not a unit",
        "'<\xC2\xA0"
        "5' is a censored value",
        "Column \"Forest (ha)\": 'beaucoup\xC3\xA9' is not a number",
        "Column \"Septic Capita Years\": '\xC2\xBD' is not a number",
        "Column \"Point Load (kg/yr)\": '20\xC2\xA0kg\xC2\xB7"
        "an' holds more than a number",
        "Column \"Internal Load (kg/yr)\": '\xE2\x82\xAC' is not a number",
        "Target value \"vingt\xC3\xA9\" is not a number",
        "\"9\xC3\xA9\"",
    };
    for (std::size_t k = 0; k < quoted.size(); ++k) {
        const Json line = Json::parse(lines[k + 1]);
        std::string said = line["message"].get<std::string>() + line["target_message"].get<std::string>();
        EXPECT_NE(said.find(quoted[k]), std::string::npos) << quoted[k] << " in " << lines[k + 1];
    }
    const Json region = Json::parse(lines[10]);
    EXPECT_EQ(region["warnings"][1].get<std::string>().rfind("'R\xC3\xA9gion' is not a listed ecoregion", 0), 0u)
        << lines[10];
    EXPECT_NE(run.err.find("passed through, not read as input: \"Comt\xC3\xA9\""), std::string::npos) << run.err;
}

TEST(Windows1252Table, ATableRefusedWholeQuotesItsCellsAsTheUtf8TableDoes)
{
    for (const TablePair& pair : kRefused) {
        for (const bool pipe : {false, true}) {
            const Command utf8 = RunOn(pair.utf8, {"--csv"}, pipe);
            const Command windows = RunOn(pair.windows1252, {"--csv"}, pipe);
            EXPECT_EQ(utf8.status, 1) << pair.name << pipe;
            EXPECT_EQ(utf8.out, "") << pair.name << pipe;
            EXPECT_EQ(windows.status, utf8.status) << pair.name << pipe;
            EXPECT_EQ(windows.out, utf8.out) << pair.name << pipe;
            EXPECT_EQ(windows.err, utf8.err) << pair.name << pipe;
            EXPECT_TRUE(IsUtf8(windows.err)) << pair.name << ": " << windows.err;
        }
    }
    EXPECT_NE(RunOn(kRefused[0].windows1252, {}).err.find("'1,5'"), std::string::npos);
    EXPECT_NE(RunOn(kRefused[1].windows1252, {}).err.find("\"For\xC3\xAAt (ha)\""), std::string::npos);
}

TEST(Windows1252Table, ThousandsGroupedByItsNoBreakSpaceOrQuotationMarkReadAsInUtf8)
{
    // Windows-1252's 0xA0 and 0x92 are U+00A0 and U+2019 once decoded: marks
    // that only group.
    const TablePair grouped = {"grouped",
                               "LakeName,WatAreaText,SurfAreaText,MeanDepthText\nA,\"4\xA0"
                               "355,5\",\"1\x92"
                               "200,0\",5\n",
                               "LakeName,WatAreaText,SurfAreaText,MeanDepthText\nA,\"4\xC2\xA0"
                               "355,5\",\"1\xE2\x80\x99"
                               "200,0\",5\n"};
    for (const bool pipe : {false, true}) {
        const Command utf8 = RunOn(grouped.utf8, {"--values"}, pipe);
        const Command windows = RunOn(grouped.windows1252, {"--values"}, pipe);
        EXPECT_EQ(windows.status, utf8.status) << pipe;
        EXPECT_EQ(windows.out, utf8.out) << pipe;
        EXPECT_EQ(windows.err, utf8.err) << pipe;
        const Json line = Json::parse(Lines(windows.out).at(0));
        EXPECT_EQ(line["message"], "") << pipe;
        EXPECT_NEAR(line["wat_area_km2"].get<double>(), 43.555, 1e-9) << pipe;
        EXPECT_NEAR(line["surf_area_km2"].get<double>(), 12, 1e-9) << pipe;
    }
}

TEST(Windows1252Table, AFileNameInAnotherEncodingIsShownInUtf8)
{
    testing_support::TempFolder folder;
    const std::string path = folder.Path("lac \xE9pin\xE9.csv");  // a Latin-1 name on a UTF-8 system
    testing_support::WriteBytes(path, "LakeName,WatAreaText,SurfAreaText,MeanDepthText,Region\nA,x,2,5,\xE9\n");
    for (const char* format : {"--values", "--csv"}) {
        StringSource input("");
        StringSink out;
        std::ostringstream err;
        EXPECT_EQ(RunCommand({format, "--lakes", path}, out, err, input), 1);
        for (const std::string& line : Lines(out.text)) EXPECT_TRUE(IsUtf8(line)) << format << ": " << line;
        for (const std::string& line : Lines(err.str())) EXPECT_TRUE(IsUtf8(line)) << format << ": " << line;
        // The JSON line and the CSV row alike name the file with U+FFFD for
        // each byte that is no UTF-8; the notices show the byte.
        EXPECT_NE(out.text.find("lac \xEF\xBF\xBDpin\xEF\xBF\xBD.csv:1"), std::string::npos) << format << out.text;
        EXPECT_NE(err.str().find("lac \\xE9pin\\xE9.csv"), std::string::npos) << format << err.str();
    }
}

}  // namespace
}  // namespace vorande
