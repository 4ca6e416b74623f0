#include "table/load_sources_file.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "tests/support/temp_files.h"

namespace vorande {
namespace {

using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;

// Categories of the tests' own: the file's rows are what is tested here, not
// the defaults.
const std::vector<LandUseCategory>& Categories()
{
    static const std::vector<LandUseCategory> categories = {
        {"Forest", "forest", {0.2, 0.25, 0.41}, false, ""},
        {"Row Crops", "row_crops", {0.9, 2.0, 2.24}, true, ""},
    };
    return categories;
}

std::vector<LoadSourceRow> SomeRows()
{
    LoadSourceRow crops = LandUseRow(*FindLandUseCategory(Categories(), "Row Crops"), "250", "ha");
    LoadSourceRow orchards;
    orchards.name = "Orchards, \"old\"";  // a comma and quotes survive the CSV
    orchards.amount = "12.5";
    orchards.unit = "acres";
    orchards.low = "0.3";
    orchards.likely = "0.5";
    orchards.high = "0.9";
    orchards.controllable = false;
    LoadSourceRow septic = SepticRow();
    septic.amount = "80";
    septic.yearShare = "0.5";
    LoadSourceRow plant = DirectLoadRow(SourceKind::Point);
    plant.name = "Plant\nnorth";
    plant.amount = "200";
    plant.unit = "m3/d";
    plant.likely = plant.low = plant.high = "2";
    plant.days = "365";
    return {crops, orchards, septic, plant, DirectLoadRow(SourceKind::Internal)};
}

TEST(LoadSourcesFile, RowsSurviveASaveAndAnOpen)
{
    TempFolder folder;
    const std::string path = folder.Path("birch.csv");
    ASSERT_TRUE(SaveLoadSources(SomeRows(), path));
    const Expected<std::vector<LoadSourceRow>> rows = OpenLoadSources(path);
    ASSERT_TRUE(rows) << rows.Error();
    EXPECT_EQ(*rows, SomeRows());
    // The file begins with its header and holds one line per simple row.
    const std::string bytes = ReadBytes(path);
    EXPECT_EQ(bytes.substr(0, kLoadSourcesHeader.size()), kLoadSourcesHeader);
    EXPECT_NE(bytes.find("\nland use,Row Crops,250,ha,0.9,2,2.24,,,,,,yes\n"), std::string::npos);
    EXPECT_NE(bytes.find("\nland use,\"Orchards, \"\"old\"\"\",12.5,acres,0.3,0.5,0.9,,,,,,no\n"), std::string::npos);
}

TEST(LoadSourcesFile, TheExampleOpens)
{
    const Expected<std::vector<LoadSourceRow>> rows =
        OpenLoadSources(VORANDE_SOURCE_DIR "/examples/birch_lake_sources.csv");
    ASSERT_TRUE(rows) << rows.Error();
    ASSERT_EQ(rows->size(), 9u);
    std::vector<std::string> errors;
    EXPECT_EQ(SourcesOfRows(*rows, DefaultLandUseCategories("NLF"), errors).size(), 9u);
    EXPECT_TRUE(errors.empty());
}

TEST(LoadSourcesFile, ASaveThatFailsLeavesTheEarlierFileWhole)
{
    TempFolder folder;
    const std::string path = folder.Path("birch.csv");
    const std::string earlier = LoadSourcesFileBytes(SomeRows());
    WriteBytes(path, earlier);
    SaveSystemCalls calls = SaveSystemCalls::Posix();
    // The disk fills after half the bytes are written.
    calls.write = [written = false](int fd, const char* data, std::size_t size) mutable -> long {
        if (written) return errno = ENOSPC, -1;
        written = true;
        return SaveSystemCalls::Posix().write(fd, data, size / 2);
    };
    const Result result = SaveLoadSources({SepticRow()}, path, calls);
    EXPECT_EQ(result.Error(), "Cannot write file \"" + path + "\". " + std::strerror(ENOSPC));
    EXPECT_EQ(ReadBytes(path), earlier);
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"birch.csv"});
}

struct BadFile {
    const char* name;
    const char* bytes;
    const char* message;
};

class BadSourcesFiles : public testing::TestWithParam<BadFile> {};

TEST_P(BadSourcesFiles, AreRefusedWithTheLine)
{
    const Expected<std::vector<LoadSourceRow>> read = ReadLoadSourcesBytes(GetParam().bytes, "f.csv");
    EXPECT_FALSE(read);
    EXPECT_EQ(read.Error(), GetParam().message);
}

#define HEADER                                                                                                \
    "Kind,Name,Amount,Unit,Low,Most likely,High,Retention low,Retention most likely,Retention high,Share of " \
    "year,Days,"                                                                                              \
    "Controllable\n"

INSTANTIATE_TEST_SUITE_P(
    LoadSourcesFile, BadSourcesFiles,
    testing::Values(BadFile{"NotASourcesFile", "VORANDE 1.0 Data File\r\n",
                            "Cannot read file \"f.csv\". It is not a load sources file."},
                    BadFile{"Empty", "", "Cannot read file \"f.csv\". It is not a load sources file."},
                    BadFile{"ShortLine", HEADER "land use,Forest,10,ha\n",
                            "Cannot read file \"f.csv\". Line 2: it has 4 fields, not 13."},
                    BadFile{
                        "UnknownKind", HEADER "lagoon,Pond,1,,,,,,,,,,yes\n",
                        "Cannot read file \"f.csv\". Line 2: \"lagoon\" is not land use, septic, point or internal."},
                    BadFile{"Controllable", HEADER "point,Plant,1,kg/yr,,,,,,,,,maybe\n",
                            "Cannot read file \"f.csv\". Line 2: Controllable is \"maybe\", not yes or no."},
                    BadFile{"OpenQuote", HEADER "point,\"Plant,1,kg/yr,,,,,,,,,yes\n",
                            "Cannot read file \"f.csv\". A quote is never closed."}),
    [](const testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

// The file is read by the lakes table's reader with the comma as its one
// separator: what that reader takes from spreadsheets (a byte-order mark,
// lines ended by CR alone, a quote inside a cell as text) opens here too.
TEST(LoadSourcesFile, IsReadAsALakesTableWithTheCommaAlways)
{
    struct GoodFile {
        const char* name;
        std::string bytes;
        const char* sourceName;
    };
    std::string crOnly = HEADER "point,Plant,1,kg/yr,,,,,,,,,yes\n";
    std::replace(crOnly.begin(), crOnly.end(), '\n', '\r');
    for (const GoodFile& file : {
             GoodFile{"ByteOrderMark", "\xEF\xBB\xBF" HEADER "point,Plant,1,kg/yr,,,,,,,,,yes\n", "Plant"},
             GoodFile{"LoneCrLineEnds", crOnly, "Plant"},
             GoodFile{"QuoteInsideACell", HEADER "point,Plant \"north\",1,kg/yr,,,,,,,,,yes\n", "Plant \"north\""},
             GoodFile{"SemicolonIsText", HEADER "point,Plant;north,1,kg/yr,,,,,,,,,yes\n", "Plant;north"},
         }) {
        const Expected<std::vector<LoadSourceRow>> read = ReadLoadSourcesBytes(file.bytes, "f.csv");
        ASSERT_TRUE(read) << file.name << ": " << read.Error();
        const std::vector<LoadSourceRow>& rows = *read;
        ASSERT_EQ(rows.size(), 1u) << file.name;
        EXPECT_EQ(rows[0].kind, SourceKind::Point) << file.name;
        EXPECT_EQ(rows[0].name, file.sourceName) << file.name;
        EXPECT_EQ(rows[0].amount, "1") << file.name;
        EXPECT_TRUE(rows[0].controllable) << file.name;
    }
}

TEST(LoadSourcesFile, OnlyARegularFileIsOpened)
{
    TempFolder folder;
    const Expected<std::vector<LoadSourceRow>> missing = OpenLoadSources(folder.Path("none.csv"));
    EXPECT_EQ(missing.Error(), "Cannot open file \"" + folder.Path("none.csv") + "\". " + std::strerror(ENOENT));
    const std::string fifo = folder.Path("pipe.csv");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(OpenLoadSources(fifo).Error(), "Cannot open file \"" + fifo + "\". It is not a regular file.");
}

TEST(LoadSourceRows, GiveTheSourcesTheyDescribe)
{
    std::vector<std::string> errors;
    const std::vector<LoadSource> sources = SourcesOfRows(SomeRows(), Categories(), errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(sources.size(), 5u);
    EXPECT_EQ(sources[0].shortName, "row_crops");
    EXPECT_EQ(sources[0].coefficient, (LoadRange{0.9, 2.0, 2.24}));
    EXPECT_EQ(sources[1].shortName, "orchards_old");
    EXPECT_FALSE(sources[1].controllable);
    EXPECT_EQ(sources[2].shortName, "septic");
    EXPECT_EQ(sources[2].yearShare, 0.5);
    EXPECT_EQ(sources[3].coefficient, (LoadRange{2, 2, 2}));
    EXPECT_EQ(sources[4].unit, "kg/yr");
}

TEST(LoadSourceRows, EmptyCoefficientsOfACategoryAreItsDefaults)
{
    LoadSourceRow forest;
    forest.name = "forest";
    forest.amount = "10";
    forest.unit = "ha";
    std::vector<std::string> errors;
    const std::vector<LoadSource> sources = SourcesOfRows({forest}, Categories(), errors);
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_EQ(sources[0].name, "Forest");
    EXPECT_EQ(sources[0].coefficient, FindLandUseCategory(Categories(), "Forest")->coefficient);
}

TEST(LoadSourceRows, TextsThatAreNotNumbersAreReportedByName)
{
    LoadSourceRow orchards;
    orchards.name = "Orchards";
    orchards.amount = "12 ha";
    orchards.unit = "ha";
    LoadSourceRow plant = DirectLoadRow(SourceKind::Point);
    plant.amount = "";
    std::vector<std::string> errors;
    EXPECT_TRUE(SourcesOfRows({orchards, plant}, Categories(), errors).empty());
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "Orchards: the area \"12 ha\" is not a number.",
                          "Orchards: the coefficient \"\" is not a number.",
                          "Orchards: the coefficient \"\" is not a number.",
                          "Orchards: the coefficient \"\" is not a number.",
                          "Point source: the load \"\" is not a number.",
                      }));
}

TEST(CoefficientTable, ReplacesTheCategories)
{
    const Expected<std::vector<CoefficientRow>> read = ReadCoefficientTableBytes(
        "Category,Short Name,Low,Most Likely,High,Controllable,Source\n"
        "Forest,forest,0.05,0.09,0.18,no,regional study\n"
        "Cranberry Bogs,,1,2.5,4,yes,\n",
        "c.csv");
    ASSERT_TRUE(read) << read.Error();
    const std::vector<CoefficientRow>& rows = *read;
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].category.coefficient, (LoadRange{0.05, 0.09, 0.18}));
    EXPECT_FALSE(rows[0].category.controllable);
    EXPECT_EQ(rows[1].category.shortName, "cranberry_bogs");
    EXPECT_EQ(rows[0].category.source, "regional study");
    // Without an EcoRegion column every row is for every ecoregion.
    EXPECT_EQ(rows[0].ecoRegion, "");
    EXPECT_EQ(rows[1].ecoRegion, "");
}

TEST(CoefficientTable, AnEcoRegionColumnInAnyPlaceNamesEachRowsRegion)
{
    const Expected<std::vector<CoefficientRow>> read = ReadCoefficientTableBytes(
        "Category,Short name,EcoRegion,Low,Most likely,High,Controllable,Source\n"
        "Forest,forest,,0.1,0.2,0.3,no,every region\n"
        "Forest,forest, NLF ,0.04,0.05,0.1,no,Shield forests\n"
        "Forest,forest,WCP,0.2,0.3,0.4,no,\n",
        "c.csv");
    ASSERT_TRUE(read) << read.Error();
    const std::vector<CoefficientRow>& rows = *read;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].ecoRegion, "");
    EXPECT_EQ(rows[1].ecoRegion, "NLF");
    EXPECT_EQ(rows[1].category.coefficient, (LoadRange{0.04, 0.05, 0.1}));
    EXPECT_EQ(rows[1].category.source, "Shield forests");
    EXPECT_EQ(rows[2].ecoRegion, "WCP");
    const Expected<std::vector<CoefficientRow>> last = ReadCoefficientTableBytes(
        "Category,Short name,Low,Most likely,High,Controllable,Source,ecoregion\nPasture,,1,2,3,yes,,CHF\n", "c.csv");
    ASSERT_TRUE(last) << last.Error();
    EXPECT_EQ((*last)[0].ecoRegion, "CHF");
}

TEST(CoefficientTable, EveryBadLineIsRefused)
{
    struct Row {
        const char* name;
        const char* header;
        const char* line;
        const char* message;
    };
    const char* plain = "Category,Short name,Low,Most likely,High,Controllable,Source\n";
    const char* regional = "Category,Short name,Low,Most likely,High,Controllable,Source,EcoRegion\n";
    for (const Row& row : {
             Row{"falling", plain, "Forest,,0.3,0.2,0.4,no,",
                 "Line 2: Forest: the low coefficient must not be above the most likely one, nor the most likely above "
                 "the high one."},
             Row{"negative", plain, "Forest,,-1,0.2,0.4,no,",
                 "Line 2: Forest: a coefficient is negative or not a number."},
             Row{"text", plain, "Forest,,low,0.2,0.4,no,", "Line 2: Forest: the coefficient \"low\" is not a number."},
             Row{"controllable", plain, "Forest,,0.1,0.2,0.4,perhaps,",
                 "Line 2: Forest: Controllable is \"perhaps\", not yes or no."},
             Row{"short", plain, "Forest,0.1,0.2", "Line 2: it has 3 fields, not 7."},
             Row{"short of its region", regional, "Forest,,0.1,0.2,0.4,no,", "Line 2: it has 7 fields, not 8."},
             Row{"lower case region", regional, "Forest,,0.1,0.2,0.4,no,,nlf",
                 "Line 2: Forest: the EcoRegion \"nlf\" is not NLF, CHF, WCP or NGP (written whole, in capitals); "
                 "leave it empty for every ecoregion."},
             Row{"another region", regional, "Forest,,0.1,0.2,0.4,no,,Driftless",
                 "Line 2: Forest: the EcoRegion \"Driftless\" is not NLF, CHF, WCP or NGP (written whole, in "
                 "capitals); leave it empty for every ecoregion."},
             Row{"twice in one region", regional, "Forest,,0.1,0.2,0.4,no,,CHF\nforest,,0.1,0.2,0.3,no,,CHF",
                 "Line 3: forest: the category is named twice for CHF."},
         }) {
        const std::string bytes = std::string(row.header) + row.line;
        const Expected<std::vector<CoefficientRow>> read = ReadCoefficientTableBytes(bytes, "c.csv");
        EXPECT_FALSE(read) << row.name;
        EXPECT_EQ(read.Error(), std::string("Cannot read file \"c.csv\". ") + row.message) << row.name;
    }
    EXPECT_FALSE(ReadCoefficientTableBytes("Forest,0.1\n", "c.csv"));
    EXPECT_FALSE(
        ReadCoefficientTableBytes("Category,Short name,Low,Most likely,High,Controllable,Source\n"
                                  "Forest,,0.1,0.2,0.3,no,\nforest,,0.1,0.2,0.3,no,\n",
                                  "c.csv"));
    // One category for every region and again for one region is no repeat.
    EXPECT_TRUE(
        ReadCoefficientTableBytes("Category,Short name,Low,Most likely,High,Controllable,Source,EcoRegion\n"
                                  "Forest,,0.1,0.2,0.3,no,,\nforest,,0.1,0.2,0.3,no,,NGP\n",
                                  "c.csv"));
}

}  // namespace
}  // namespace vorande
