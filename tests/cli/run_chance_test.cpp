// vorande-run --chance: the chance of meeting the goal as keys after every
// other and before not_sampled, the same on one processor and on many.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../io/file_test_support.h"
#include "batch/chance_fields.h"
#include "batch/run_streams.h"
#include "batch/table_screen.h"
#include "io/model_run_file.h"
#include "table/table_source.h"

namespace vorande {
namespace {

using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WorkedExampleSheet;
using testing_support::WriteBytes;

// The worked example at a TP goal of 15 ug/L, by hand: predicted TP
// 18.349397 with VarTP 0.114794, so the first-order chance today is
// Φ(ln(15 / 18.349397) ÷ √0.114794) = Φ(−0.594861) = 0.275968.
constexpr double kWorkedChance = 0.275968;

// The key list is pinned by hand here because the end-to-end tests below take their expected names
// from ChanceFieldNames itself. Renaming or moving a key would pass them all and fail only in this
// test.
TEST(ChanceFields, NameEveryKeyInOrder)
{
    const std::vector<std::string> leading = {"chance_meets_goal",        "chance_meets_goal_cut_10",
                                              "chance_meets_goal_cut_25", "chance_meets_goal_cut_50",
                                              "chance_meets_goal_cut_75", "allowable_phos_load_at_chance_kg_yr"};
    // Builds one expected list: the six keys shared by every goal, then the percentiles given,
    // then chance_message, which has to stay last. Taking the percentiles by value lets each call
    // write its own five in braces.
    const auto with = [&](std::vector<std::string> percentiles) {
        std::vector<std::string> names = leading;
        names.insert(names.end(), percentiles.begin(), percentiles.end());
        names.emplace_back("chance_message");
        return names;
    };
    EXPECT_EQ(ChanceFieldNames(TargetKind::TP), with({"pred_tp_p05_ug_l", "pred_tp_p25_ug_l", "pred_tp_p50_ug_l",
                                                      "pred_tp_p75_ug_l", "pred_tp_p95_ug_l"}));
    EXPECT_EQ(ChanceFieldNames(TargetKind::Secchi), with({"pred_secchi_p05_m", "pred_secchi_p25_m", "pred_secchi_p50_m",
                                                          "pred_secchi_p75_m", "pred_secchi_p95_m"}));
    EXPECT_EQ(ChanceFieldNames(TargetKind::Bloom20),
              with({"pred_case_c_exceed_20_p05", "pred_case_c_exceed_20_p25", "pred_case_c_exceed_20_p50",
                    "pred_case_c_exceed_20_p75", "pred_case_c_exceed_20_p95"}));
    // Without a single goal the list holds the percentiles of all five quantities, because the
    // goal may change from row to row. With 6 leading keys and 5 percentiles for each quantity,
    // quantity q (from 0) starts at 6 + 5q: chlorophyll at 11, Secchi at 16, TSI at 21. The last
    // percentile is at 30 and chance_message at 31, which makes 32.
    const std::vector<std::string> every = ChanceFieldNames(std::nullopt);
    ASSERT_EQ(every.size(), 6u + 25u + 1u);
    EXPECT_EQ(every[6], "pred_tp_p05_ug_l");
    EXPECT_EQ(every[11], "pred_chla_p05_ug_l");
    EXPECT_EQ(every[16], "pred_secchi_p05_m");
    EXPECT_EQ(every[21], "pred_tp_tsi_p05");
    EXPECT_EQ(every[30], "pred_case_c_exceed_20_p95");
}

// ---- end to end ---------------------------------------------------------------------------------------------------

struct CommandRun {
    // Stays -1 when the command did not end by itself, for instance when a signal stopped it. No
    // test expects -1, so a crash cannot pass for an exit status.
    int status = -1;
    std::string out, err;
    // Parses the output as one JSON object per line, so element k is the answer for record k. The
    // ordered type keeps the keys as they were written, which the order checks need. A line that
    // is not JSON makes parse throw and fails the test, so this is of no use for a --csv run.
    std::vector<nlohmann::ordered_json> Json() const
    {
        std::vector<nlohmann::ordered_json> lines;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
        return lines;
    }
};

// Runs the built program through the shell with the test's folder as its working directory, so the
// arguments can name lake.vrd or lakes.csv without a path. The arguments are pasted in unquoted:
// the shell splits them at spaces, and a value holding a space or a shell character would need its
// own quotes.
CommandRun RunVorande(const TempFolder& folder, const std::string& arguments)
{
    const std::string out = folder.Path(".stdout"), err = folder.Path(".stderr");
    const std::string command = "cd '" + folder.Folder().string() + "' && '" VORANDE_RUN_PATH "' " + arguments + " >'" +
                                out + "' 2>'" + err + "'";
    // std::system returns a wait status, not the exit status. WEXITSTATUS has a meaning only when
    // WIFEXITED holds, hence the test before it.
    const int raw = std::system(command.c_str());
    CommandRun run;
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadBytes(out);
    run.err = ReadBytes(err);
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return run;
}

// Gives the keys in the order they stand in the line. This works only because ordered_json keeps
// insertion order; the plain json type would sort them and hide a misplaced key.
std::vector<std::string> Keys(const nlohmann::ordered_json& json)
{
    std::vector<std::string> keys;
    for (auto it = json.begin(); it != json.end(); ++it) keys.push_back(it.key());
    return keys;
}

double SamplingError(double p, double draws) { return 4 * std::sqrt(p * (1 - p) / draws); }

class VorandeRunChance : public testing::Test {
protected:
    void SetUp() override
    {
        WriteBytes(folder.Path("lake.vrd"), ModelRunFileBytes(WorkedExampleSheet()));
        // The worked example, then the same lake with its watershed as land
        // uses and septic systems, then without its TP.
        WriteBytes(folder.Path("lakes.csv"),
                   "LakeName,WatAreaText,WatAreaUnit,SurfAreaText,SurfAreaUnit,MeanDepthText,ObsTPText,ObsChlrAText,"
                   "ObsSecchiText,Forest (ha),Row Crops (ha),Septic Capita Years\n"
                   "A,10,km2,2,km2,5,30,10,2,,,\n"
                   "B,10,km2,2,km2,5,30,10,2,700,300,80\n"
                   "C,10,km2,2,km2,5,,10,2,,,\n");
    }
    // GoogleTest builds a new fixture object for each test, so a file one test adds, such as
    // other.csv or goals.csv, is not seen by the next.
    TempFolder folder;
};

// Runs the same table with and without --chance and builds the expected keys from the plain run.
// The other options are switched on so that the chance keys have to find their place behind the
// keys those options add as well.
TEST_F(VorandeRunChance, AddsItsKeysLastBeforeNotSampledAndChangesNothingBefore)
{
    const std::string options = "--values --target tp=15 --confidence 90 --response 3 --calibrate --margin-pct 10";
    const CommandRun before = RunVorande(folder, options + " --lakes lakes.csv");
    const CommandRun after = RunVorande(folder, options + " --chance --lakes lakes.csv");
    ASSERT_EQ(before.status, 0) << before.err;
    ASSERT_EQ(after.status, 0) << after.err;
    // Asking for the chance must not add or drop a message on the error stream either.
    EXPECT_EQ(before.err, after.err);
    const auto lines = after.Json(), plain = before.Json();
    ASSERT_EQ(lines.size(), 3u);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        std::vector<std::string> keys = Keys(plain[k]);
        // not_sampled closes the plain line, so it is taken off, the chance keys are added, and it
        // is put back at the end. A new key written after not_sampled would break this step.
        keys.pop_back();  // not_sampled
        for (const std::string& name : ChanceFieldNames(TargetKind::TP)) keys.push_back(name);
        keys.emplace_back("not_sampled");
        EXPECT_EQ(Keys(lines[k]), keys) << k;
        // Looks each value up by its key, so every value of the plain line, not_sampled included,
        // must be the same in the longer line.
        for (auto it = plain[k].begin(); it != plain[k].end(); ++it) EXPECT_EQ(lines[k][it.key()], it.value());
    }
    // With --calibrate the chance is of the calibrated prediction: none for
    // the lake not sampled for TP, whose message says why.
    EXPECT_EQ(lines[2]["chance_meets_goal"], nullptr);
    EXPECT_EQ(lines[2]["chance_message"],
              "The lake was not sampled for TP, so there is no observation to calibrate the answer to.");
    // A lake that gets its chance still carries the message key, as an empty text and not as null.
    EXPECT_EQ(lines[0]["chance_message"], "");
}

// Ties the chance to numbers found in other ways: the hand-worked value, the load target's own
// allowable load, and the first-order answer that the Monte Carlo draws have to come close to.
TEST_F(VorandeRunChance, TheModelsChanceByHandAndTheBoundedLoad)
{
    // First order without sources: the hand-worked chance today, and at a
    // chance of 90 % the load target's allowable load at 90 % confidence.
    const auto firstOrder =
        RunVorande(folder, "--target tp=15 --confidence 90 --chance --first-order --chance-level 90 lake.vrd").Json();
    ASSERT_EQ(firstOrder.size(), 1u);
    const auto& line = firstOrder[0];
    EXPECT_NEAR(line["chance_meets_goal"].get<double>(), kWorkedChance, 1e-6);
    // The ratio is compared with 1, which makes the tolerance a relative one whatever the size of
    // the load. The two loads agree because both ask for the largest load at which the goal is
    // still met with a probability of 90 %.
    EXPECT_NEAR(
        line["allowable_phos_load_at_chance_kg_yr"].get<double>() / line["allowable_phos_load_kg_yr"].get<double>(), 1,
        1e-10);
    // The median of the predicted TP is today's prediction.
    EXPECT_NEAR(line["pred_tp_p50_ug_l"].get<double>(), 18.349397, 1e-6);
    // Monte Carlo within its sampling error, for several seeds.
    for (const char* seed : {"1", "2", "18446744073709551615"}) {
        // The seed is passed as text because the last one, 2^64 − 1, is the largest that is
        // accepted; UsageProblems checks that one more is refused. No --draws is given, so the
        // default of 10000 applies, and SamplingError below has to use the same number.
        const auto monteCarlo = RunVorande(folder, std::string("--target tp=15 --chance --seed ") + seed + " lake.vrd");
        ASSERT_EQ(monteCarlo.status, 0) << monteCarlo.err;
        EXPECT_NEAR(monteCarlo.Json()[0]["chance_meets_goal"].get<double>(), kWorkedChance,
                    SamplingError(kWorkedChance, 10000))
            << seed;
    }
    // The calibrated answer's first-order allowable load at a chance is the
    // calibrated allowable load at that confidence.
    const auto calibrated =
        RunVorande(folder,
                   "--target tp=15 --confidence 95 --calibrate --chance --first-order --chance-level 95 lake.vrd")
            .Json();
    EXPECT_NEAR(calibrated[0]["allowable_phos_load_at_chance_kg_yr"].get<double>() /
                    calibrated[0]["calibrated_allowable_phos_load_kg_yr"].get<double>(),
                1, 1e-10);
}

// Fixes what the draws may depend on: the seed, the number of draws and the lake's record number,
// and nothing else in the table.
TEST_F(VorandeRunChance, SeedsDrawsAndTheLakesKey)
{
    // Runs the whole table with the extra options and returns one line of it. at() throws when the
    // line is missing, so a short output fails the test instead of reading past the end.
    const auto chance = [&](const std::string& options, std::size_t line) {
        const CommandRun run = RunVorande(folder, "--target tp=15 --chance " + options + " --lakes lakes.csv");
        EXPECT_EQ(run.status, 0) << run.err;
        return run.Json().at(line);
    };
    const auto first = chance("", 1);
    EXPECT_EQ(chance("", 1), first);                                          // the same bytes again
    EXPECT_EQ(chance("--seed 1 --draws 10000 --chance-level 90", 1), first);  // the defaults
    EXPECT_NE(chance("--seed 2", 1)["pred_tp_p50_ug_l"], first["pred_tp_p50_ug_l"]);
    EXPECT_NE(chance("--draws 1000", 1)["pred_tp_p50_ug_l"], first["pred_tp_p50_ug_l"]);
    // The sources' spread widens the predicted TP beside lake A's known load.
    const auto known = chance("", 0);
    // p95 ÷ p05 measures the spread relative to the level, so the two lakes can be compared even
    // where their predicted TP differs.
    EXPECT_GT(first["pred_tp_p95_ug_l"].get<double>() / first["pred_tp_p05_ug_l"].get<double>(),
              known["pred_tp_p95_ug_l"].get<double>() / known["pred_tp_p05_ug_l"].get<double>());

    // A lake's draws follow its record number, not the other rows: B as
    // the second record of another table gives the same line's chance.
    const std::string table = ReadBytes(folder.Path("lakes.csv"));
    // The last "C," in the text is the start of row C, since no later cell ends in a capital C.
    // Cutting there keeps the header and rows A and B byte for byte, and only the third record
    // changes.
    const std::size_t rowC = table.rfind("C,");
    WriteBytes(folder.Path("other.csv"), table.substr(0, rowC) + "D,20,km2,2,km2,9,40,12,1.5,,,\n");
    const CommandRun other = RunVorande(folder, "--target tp=15 --chance --lakes other.csv");
    const auto b = other.Json().at(1);
    for (const std::string& name : ChanceFieldNames(TargetKind::TP)) EXPECT_EQ(b[name], first[name]) << name;
}

// With a Target column the goal differs by row, so every row carries the percentiles of all five
// quantities and fills in those of its own goal.
TEST_F(VorandeRunChance, ATargetColumnCarriesEveryGoalsPercentiles)
{
    WriteBytes(folder.Path("goals.csv"),
               "LakeName,WatAreaText,WatAreaUnit,SurfAreaText,SurfAreaUnit,MeanDepthText,ObsTPText,ObsChlrAText,"
               "ObsSecchiText,Target\n"
               "A,10,km2,2,km2,5,30,10,2,secchi=2\n"
               "B,10,km2,2,km2,5,30,10,2,bloom20=10\n"
               "C,10,km2,2,km2,5,30,10,2,\n");
    const CommandRun run = RunVorande(folder, "--values --chance --lakes goals.csv");
    // The status is 0 although row C has an empty Target: a lake without a goal is told so in
    // chance_message and does not fail the run.
    ASSERT_EQ(run.status, 0) << run.err;
    const auto lines = run.Json();
    ASSERT_EQ(lines.size(), 3u);
    std::vector<std::string> keys = Keys(lines[0]);
    // The last 33 keys are the 32 chance keys and not_sampled. The range stops one before the end
    // to leave not_sampled out.
    EXPECT_EQ(std::vector<std::string>(keys.end() - 33, keys.end() - 1), ChanceFieldNames(std::nullopt));
    // The Secchi goal fills its own percentiles alone.
    EXPECT_NE(lines[0]["pred_secchi_p50_m"], nullptr);
    EXPECT_EQ(lines[0]["pred_tp_p50_ug_l"], nullptr);
    EXPECT_LT(lines[0]["pred_secchi_p05_m"].get<double>(), lines[0]["pred_secchi_p95_m"].get<double>());
    // The bloom goal counts the load's spread alone: with a known load its
    // percentiles are today's Case C share of the time above 20 ug/L.
    for (const char* name : {"pred_case_c_exceed_20_p05", "pred_case_c_exceed_20_p95"})
        EXPECT_DOUBLE_EQ(lines[1][name].get<double>(), lines[1]["case_c_exceed_20"].get<double>()) << name;
    EXPECT_EQ(lines[2]["chance_meets_goal"], nullptr);
    EXPECT_EQ(lines[2]["chance_message"], "No target is given for this lake.");
}

// Checks that the CSV columns have the names and order of the JSON keys.
TEST_F(VorandeRunChance, CsvHasTheSameColumns)
{
    const CommandRun csv = RunVorande(folder, "--csv --target chla=8 --chance lake.vrd");
    ASSERT_EQ(csv.status, 0) << csv.err;
    const std::string header = csv.out.substr(0, csv.out.find("\r\n"));
    std::string expected;
    // The leading comma makes the first name match a whole cell and not the end of a longer name.
    // A model-run file has no not_sampled column, so the chance columns close the header here.
    for (const std::string& name : ChanceFieldNames(TargetKind::ChlrA)) expected += "," + name;
    EXPECT_TRUE(header.ends_with(expected)) << header;
}

TEST_F(VorandeRunChance, UsageProblems)
{
    WriteBytes(folder.Path("depth.csv"), "LakeName,Depth\nA,5\n");
    // Each case pairs the arguments with the first line expected on the error stream. The numbers
    // sit just outside the accepted ranges (99 and 100001 draws, a seed of 2^64), and 1e4 is
    // refused although it equals 10000, since only plain digits count as a whole number here.
    const struct {
        const char* arguments;
        const char* problem;
    } cases[] = {
        {"--chance lake.vrd", "--chance needs a target: --target, or a Target column in a lakes table"},
        {"--chance --lakes depth.csv", "depth.csv: --chance needs a target: --target, or a Target column in the table"},
        {"--target tp=15 --draws 1000 lake.vrd", "--chance-level, --draws, --seed and --first-order need --chance"},
        {"--target tp=15 --first-order lake.vrd", "--chance-level, --draws, --seed and --first-order need --chance"},
        {"--target tp=15 --chance --first-order --seed 3 lake.vrd",
         "--draws and --seed shape the Monte Carlo answer, which --first-order replaces"},
        {"--target tp=15 --chance --chance-level 99.5 lake.vrd", "--chance-level \"99.5\" must lie from 50 to 99 (%)"},
        {"--target tp=15 --chance --chance-level 0.9 lake.vrd",
         "--chance-level \"0.9\" must lie from 50 to 99 (%); 0.9 looks like a fraction: write 90 for 90 %"},
        {"--target tp=15 --chance --draws 99 lake.vrd",
         "--draws takes a whole number of draws from 100 to 100000, not \"99\""},
        {"--target tp=15 --chance --draws 100001 lake.vrd",
         "--draws takes a whole number of draws from 100 to 100000, not \"100001\""},
        {"--target tp=15 --chance --draws 1e4 lake.vrd",
         "--draws takes a whole number of draws from 100 to 100000, not \"1e4\""},
        {"--target tp=15 --chance --seed -1 lake.vrd",
         "--seed takes a whole number from 0 to 18446744073709551615, not \"-1\""},
        {"--target tp=15 --chance --seed 18446744073709551616 lake.vrd",
         "--seed takes a whole number from 0 to 18446744073709551615, not \"18446744073709551616\""},
    };
    // A usage problem ends with status 2 and prints no result. Only the first error line is
    // compared, and in full, so whatever follows it may change freely.
    for (const auto& c : cases) {
        const CommandRun run = RunVorande(folder, c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_EQ(run.out, "") << c.arguments;
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')), std::string("vorande-run: ") + c.problem) << c.arguments;
    }
}

// ---- processors ---------------------------------------------------------------------------------------------------

// Lakes with and without sources, of several sizes and goals.
std::string SourcesTable(int lakes)
{
    // The last five columns are the sources. Each row below must write exactly five cells for
    // them, empty or not.
    std::string table =
        "LakeName,EcoRegion,WatAreaText,WatAreaUnit,SurfAreaText,SurfAreaUnit,MeanDepthText,ObsTPText,ObsChlrAText,"
        "ObsSecchiText,Target,Forest (ha),Pasture (ha),Row Crops (ha),Septic Capita Years,Point Load (kg/yr)\n";
    const char* regions[] = {"NLF", "CHF", "WCP"};
    const char* goals[] = {"tp=30", "chla=10", "secchi=1.5", "tsi=55", "bloom20=20"};
    // Region, goal and sources repeat every 3, 5 and 4 lakes. These periods share no factor, so
    // every combination turns up within 60 lakes, and the 90 lakes of the test below cover them
    // all.
    for (int k = 0; k < lakes; ++k) {
        const int hectares = 800 + 97 * k;
        table += "Lake " + std::to_string(k) + "," + regions[k % 3] + "," + std::to_string(hectares) + ",HA," +
                 std::to_string(90 + 7 * (k % 11)) + ",HA," + std::to_string(3 + k % 7) + ",40,12,1.8," + goals[k % 5] +
                 ",";
        if (k % 4 == 3) {
            table += ",,,,\n";  // a lake on its ecoregion's Stream P
        } else {
            // The third land use is the remainder, so the three add up to the watershed in spite
            // of the integer divisions: for k = 1, 448 + 179 + 270 = 897 ha.
            table += std::to_string(hectares / 2) + "," + std::to_string(hectares / 5) + "," +
                     std::to_string(hectares - hectares / 2 - hectares / 5) + "," + std::to_string(20 * (k % 6)) + "," +
                     std::to_string(k % 3 == 0 ? 15 : 0) + "\n";
        }
    }
    return table;
}

// Calls the table screening directly and not through the program, so that the number of threads
// can be set. The draws are set to 2000, below the program's default of 10000.
std::string Screen(const std::string& table, std::size_t threads, bool csv)
{
    StringSource source(table);
    StringSink out;
    std::ostringstream err;
    TableOptions options;
    options.csv = csv;
    options.threads = threads;
    options.target.chance.asked = true;
    options.target.chance.draws = 2000;
    const int status = ScreenLakesTable(source, "t.csv", options, out, err);
    EXPECT_EQ(status, 0) << err.str();
    return out.text;
}

TEST(ChanceOnProcessors, TheSameBytesOnOneAndOnMany)
{
    const std::string table = SourcesTable(90);
    for (const bool csv : {false, true}) {
        // The run on one thread is the reference, made anew for each format.
        const std::string one = Screen(table, 1, csv);
        // Without this check the comparison would also pass if the chance were missing from every
        // output.
        EXPECT_NE(one.find("chance_meets_goal"), std::string::npos);
        // The texts are compared inside EXPECT_TRUE, so a failure prints the thread count and the
        // format and not two whole tables.
        for (const std::size_t threads : {std::size_t{4}, std::size_t{15}})
            EXPECT_TRUE(Screen(table, threads, csv) == one) << threads << " threads, csv " << csv;
    }
}

}  // namespace
}  // namespace vorande
