// vorande-run --response-pictures DIR: one SVG per completed lake, named by
// its row and its name folded to a safe file name inside DIR, and the usage
// problems of DIR.
#include "batch/response_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "../io/file_test_support.h"
#include "batch/run_streams.h"
#include "batch/run_usage.h"
#include "cli/run_command.h"
#include "io/model_run_file.h"

namespace vorande {
namespace {

using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;

// One lake name and the file name it must fold to. The number is the row that leads the file name,
// padded with zeros to at least four digits, so 2 gives 0002 and 123456 stays whole.
struct NameCase {
    const char* name;
    std::size_t number;
    std::string lakeName;
    std::string fileName;
};

// GoogleTest finds this by argument-dependent lookup and prints the case by name in a failure,
// where it would otherwise dump the bytes of the struct. It has to stay in the namespace of
// NameCase.
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class PictureName : public testing::TestWithParam<NameCase> {};

TEST_P(PictureName, IsTheRowAndTheFoldedName)
{
    EXPECT_EQ(ResponsePictureName(GetParam().number, GetParam().lakeName), GetParam().fileName);
}

// Some literals are split because a hex escape takes every hex digit after it: without the split,
// the e after \x9F and the 2 after \x97 would join the escape. In the last case the 59 letters and
// the hyphen for the blank make 60 characters, the cut drops the b and all after it, and the
// hyphen now at the end goes too, leaving 59 letters.
INSTANTIATE_TEST_SUITE_P(
    Names, PictureName,
    testing::Values(NameCase{"LettersAndBlanks", 2, "Birch Lake", "0002-birch-lake.svg"},
                    NameCase{"PunctuationRunsAreOneHyphen", 4, "Mud Lake, east basin", "0004-mud-lake-east-basin.svg"},
                    NameCase{"DigitsKept", 31, "Lake 7 (North)", "0031-lake-7-north.svg"},
                    NameCase{"APathUpwardsStaysInTheFolder", 5, "../../etc/passwd", "0005-etc-passwd.svg"},
                    NameCase{"ASlashIsAHyphen", 6, "Twin Lakes/West", "0006-twin-lakes-west.svg"},
                    NameCase{"NoLeadingDot", 7, ".hidden lake.", "0007-hidden-lake.svg"},
                    NameCase{"AccentedLettersArePlain", 8, "Lac \xC3\x89ri\xC3\xA9", "0008-lac-erie.svg"},
                    NameCase{"LigaturesAndSharpS", 9,
                             "\xC3\x98resund Stra\xC3\x9F"
                             "e \xC3\x86gir",
                             "0009-oresund-strasse-aegir.svg"},
                    NameCase{"OtherScriptsSeparate", 10, "Lake \xE6\xB9\x96 One", "0010-lake-one.svg"},
                    NameCase{"TimesIsNoLetter", 11,
                             "Pond\xC3\x97"
                             "2",
                             "0011-pond-2.svg"},
                    NameCase{"NothingLeftIsTheRowAlone", 12, "--//--", "0012.svg"},
                    NameCase{"NoName", 13, "", "0013.svg"}, NameCase{"BeyondFourDigits", 123456, "A", "123456-a.svg"},
                    NameCase{"CutToSixtyWithoutATrailingHyphen", 14, std::string(59, 'a') + " b" + std::string(20, 'c'),
                             "0014-" + std::string(59, 'a') + ".svg"}),
    [](const auto& info) { return std::string(info.param.name); });

struct Ran {
    int status = 0;
    std::string out, err;
};

// Runs the command inside the test process, with strings in place of the three standard streams.
// The input is empty, so a run depends on nothing but its arguments and the files they name.
Ran RunVorande(const std::vector<std::string>& arguments)
{
    StringSource input("");
    StringSink out;
    std::ostringstream err;
    Ran ran;
    ran.status = RunCommand(arguments, out, err, input);
    ran.out = out.text;
    ran.err = err.str();
    return ran;
}

// The worked example lake (10 km2 of watershed, 2 km2 of lake) under three
// names, with a row between that cannot run.
const std::string kTable =
    "LakeName,WatAreaText,WatAreaUnit,SurfAreaText,SurfAreaUnit,MeanDepthText,ObsTPText,ObsChlrAText,ObsSecchiText\n"
    "Worked Example Lake,10,km2,2,km2,5,30,10,2\n"
    "Broken Lake,ten,km2,2,km2,5,30,10,2\n"
    "../../Outside,10,km2,2,km2,5,30,10,2\n"
    "Lake/Sub,10,km2,2,km2,5,30,10,2\n";

class ResponsePicturesRun : public testing::Test {
protected:
    void SetUp() override
    {
        // The option takes only a folder that already exists, so it has to be made before any run.
        std::filesystem::create_directories(pictures);
        WriteBytes(folder.Path("lakes.csv"), kTable);
        WriteBytes(folder.Path("lake.vrd"), ModelRunFileBytes(testing_support::WorkedExampleSheet()));
        // A sheet with nothing filled in cannot complete, which gives the tests a file that leaves
        // a gap in the numbering.
        WriteBytes(folder.Path("empty.vrd"), ModelRunFileBytes(InputSheet{}));
    }

    std::vector<std::string> Pictures() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(pictures))
            names.push_back(entry.path().filename());
        // A directory is listed in no particular order. The padded numbers make the sorted names
        // follow the rows, so they can be compared with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Members are initialised in the order they are declared, so the folder must stay above the
    // path that is built from it.
    TempFolder folder;
    const std::string pictures = folder.Path("pictures");
};

TEST_F(ResponsePicturesRun, OneFilePerCompletedRowNamedByItsLineInsideTheFolder)
{
    const Ran ran = RunVorande({"--target", "tp=15", "--confidence", "90", "--response", "201", "--response-pictures",
                                pictures, "--lakes", folder.Path("lakes.csv")});
    EXPECT_EQ(ran.status, kSomeNotCompleted) << ran.err;  // Broken Lake
    // Line 3 did not complete: no picture; the others by their lines.
    EXPECT_EQ(Pictures(),
              (std::vector<std::string>{"0002-worked-example-lake.svg", "0004-outside.svg", "0005-lake-sub.svg"}));
    // Nothing outside the folder but what was there.
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"empty.vrd", "lake.vrd", "lakes.csv", "pictures"}));
    const std::string svg = ReadBytes(pictures + "/0002-worked-example-lake.svg");
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // prefix without scanning the rest of the picture.
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    EXPECT_NE(svg.find("<polyline "), std::string::npos);
    EXPECT_NE(svg.find(">Goal 15 ug/L</text>"), std::string::npos);
    EXPECT_NE(svg.find(">Upper bound at 90 %</text>"), std::string::npos);
    // Titled with its lake; the same lake under another name draws the same
    // picture under its own title.
    EXPECT_NE(svg.find("<title>Worked Example Lake: Total phosphorus (ug/L)</title>"), std::string::npos);
    // Cuts from the opening tag through the closing tag and its line break, which together are 9
    // characters, hence end + 9 - start. Text lacking either tag comes back unchanged. The
    // parameter is a copy, so the pictures read from disk are not altered.
    const auto untitled = [](std::string text) {
        const std::size_t start = text.find("<title>"), end = text.find("</title>\n");
        return start == std::string::npos || end == std::string::npos ? text : text.erase(start, end + 9 - start);
    };
    const std::string outside = ReadBytes(pictures + "/0004-outside.svg");
    // The title keeps the name as it was written, dots and slashes included; only the file name is
    // folded.
    EXPECT_NE(outside.find("<title>../../Outside: Total phosphorus (ug/L)</title>"), std::string::npos);
    EXPECT_EQ(untitled(outside), untitled(svg));
}

TEST_F(ResponsePicturesRun, AModelRunFileIsNumberedByItsPlaceAmongTheFiles)
{
    // The folder is given with a trailing slash here and without one in the table test, and both
    // forms must work. The same lake comes first and third, so only the number keeps its second
    // picture from replacing the first.
    const Ran ran =
        RunVorande({"--target", "tp=15", "--confidence", "90", "--response", "201", "--response-pictures",
                    pictures + "/", folder.Path("lake.vrd"), folder.Path("empty.vrd"), folder.Path("lake.vrd")});
    EXPECT_EQ(ran.status, kSomeNotCompleted) << ran.err;  // the empty sheet
    EXPECT_EQ(Pictures(), (std::vector<std::string>{"0001-worked-example-lake.svg", "0003-worked-example-lake.svg"}));
    // A file and a table row of the same lake and goal draw one picture.
    const Ran table = RunVorande({"--target", "tp=15", "--confidence", "90", "--response", "201", "--response-pictures",
                                  folder.Path(""), "--lakes", folder.Path("lakes.csv")});
    EXPECT_EQ(ReadBytes(pictures + "/0001-worked-example-lake.svg"),
              ReadBytes(folder.Path("0002-worked-example-lake.svg")));
}

TEST_F(ResponsePicturesRun, APictureThatCannotBeSavedFailsTheCommandAndSaysWhich)
{
    // A folder where the picture would go: it cannot be replaced by a file.
    std::filesystem::create_directories(pictures + "/0001-worked-example-lake.svg");
    const Ran ran = RunVorande({"--response", "11", "--response-pictures", pictures, folder.Path("lake.vrd")});
    // The run itself starts and the arguments are valid, so the status must be neither success nor
    // a usage error. The exact code is left open.
    EXPECT_NE(ran.status, kAllCompleted);
    EXPECT_NE(ran.status, kUsageError);
    EXPECT_NE(ran.err.find("vorande-run: --response-pictures: "), std::string::npos) << ran.err;
    EXPECT_NE(ran.err.find("0001-worked-example-lake.svg"), std::string::npos) << ran.err;
}

struct UsageCase {
    const char* name;
    std::vector<std::string> arguments;  // before the model-run file; DIR for the folder
    std::string problem;                 // the first line of standard error, DIR for the folder
};

void PrintTo(const UsageCase& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class PicturesUsage : public ResponsePicturesRun, public testing::WithParamInterface<UsageCase> {};

TEST_P(PicturesUsage, IsAUsageErrorBeforeAnyRun)
{
    WriteBytes(folder.Path("a file"), "not a folder\n");
    const auto named = [&](std::string text) {
        // The search starts again from the front after each replacement, so the folder's own path
        // must not contain DIR or the loop would not end. The cases write DIRpictures without a
        // slash and so count on folder.Path("") ending in a separator.
        for (std::size_t at = text.find("DIR"); at != std::string::npos; at = text.find("DIR"))
            text.replace(at, 3, folder.Path(""));
        return text;
    };
    std::vector<std::string> arguments;
    for (const std::string& argument : GetParam().arguments) arguments.push_back(named(argument));
    // A file that would run is put last, so the option under test is the only thing wrong with the
    // command line.
    arguments.push_back(folder.Path("lake.vrd"));
    const Ran ran = RunVorande(arguments);
    EXPECT_EQ(ran.status, kUsageError);
    EXPECT_EQ(ran.out, "");
    // Only the first line is compared, which leaves whatever follows the problem on standard error
    // free to change.
    EXPECT_EQ(ran.err.substr(0, ran.err.find('\n')), "vorande-run: " + named(GetParam().problem));
    EXPECT_TRUE(Pictures().empty());
}

// The empty name uses the form with an equals sign, which gives the option an empty value instead
// of letting it take the next argument.
INSTANTIATE_TEST_SUITE_P(
    Problems, PicturesUsage,
    testing::Values(
        UsageCase{"WithoutAResponse", {"--response-pictures", "DIRpictures"}, "--response-pictures needs --response N"},
        UsageCase{"NoSuchFolder",
                  {"--response", "5", "--response-pictures", "DIRnowhere"},
                  "--response-pictures \"DIRnowhere\": No such file or directory; give a folder that exists"},
        UsageCase{"AFile",
                  {"--response", "5", "--response-pictures", "DIRa file"},
                  "--response-pictures \"DIRa file\" is not a folder"},
        UsageCase{"AnEmptyName",
                  {"--response", "5", "--response-pictures="},
                  "--response-pictures needs the name of a folder"},
        UsageCase{"GivenTwice",
                  {"--response", "5", "--response-pictures", "DIRpictures", "--response-pictures", "DIRpictures"},
                  "--response-pictures is given twice"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vorande
