// vorande-run --calibrate and --margin-pct: the answer calibrated to the
// lake and the explicit margin, as fields and as keys after everything else.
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
#include "batch/lake_run.h"
#include "batch/run_target.h"
#include "io/model_run_file.h"

namespace vorande {
namespace {

using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WorkedExampleSheet;
using testing_support::WriteBytes;

// The worked example by hand (its budget and the default error terms):
// predicted TP 18.349397, so observed 30 ÷ predicted = 1.634931, and
// t = ln(1.634931) ÷ √(0.027 + 0.114794) = 1.305518.
constexpr double kWorkedFactor = 1.634931;
constexpr double kWorkedT = 1.305518;

// Returns a pointer into the caller's vector, so the vector must outlive its use and must not be a
// temporary. A missing name is recorded as a failure and gives null, which Number and IsNull both
// check for.
const TargetField* Field(const std::vector<TargetField>& fields, const std::string& name)
{
    for (const TargetField& field : fields)
        if (field.name == name) return &field;
    ADD_FAILURE() << "no field " << name;
    return nullptr;
}

// A field that is missing or holds no double fails the test and gives NAN instead of throwing. NAN
// is near nothing and equal to nothing, so a comparison made with it fails as well.
double Number(const std::vector<TargetField>& fields, const std::string& name)
{
    const TargetField* field = Field(fields, name);
    const double* number = field == nullptr ? nullptr : std::get_if<double>(&field->value);
    EXPECT_NE(number, nullptr) << name;
    return number == nullptr ? NAN : *number;
}

// A field without an answer holds std::monostate. A missing field is not taken for a null one:
// Field records the failure and this returns false.
bool IsNull(const std::vector<TargetField>& fields, const std::string& name)
{
    const TargetField* field = Field(fields, name);
    return field != nullptr && std::holds_alternative<std::monostate>(field->value);
}

TEST(CalibrationFields, NameEveryFieldInOrder)
{
    // The names are copied into strings so that the whole list is compared at once, order
    // included. The JSON keys and the CSV header are checked further down against this same order.
    EXPECT_EQ(std::vector<std::string>(CalibrationFieldNames().begin(), CalibrationFieldNames().end()),
              (std::vector<std::string>{"calibration_factor", "calibration_t", "calibration_significant",
                                        "calibrated_allowable_avg_in_tp_ug_l", "calibrated_allowable_phos_load_kg_yr",
                                        "calibrated_load_reduction_pct", "calibrated_allowable_stream_p_ug_l",
                                        "calibrated_target_message", "calibrated_allowable_pred_tp_ug_l",
                                        "calibrated_allowable_pred_chla_ug_l", "calibrated_allowable_pred_secchi_m"}));
    EXPECT_EQ(std::vector<std::string>(ExplicitMarginFieldNames().begin(), ExplicitMarginFieldNames().end()),
              (std::vector<std::string>{"loading_capacity_kg_yr", "allowable_phos_load_explicit_margin_kg_yr",
                                        "load_reduction_explicit_margin_pct"}));
}

TEST(CalibrationFields, OfTheWorkedExample)
{
    LakeScreening lake;
    ScreenLake(WorkedExampleSheet(), {}, lake);
    // An empty message means that the lake was screened. The test stops here otherwise, since
    // everything below reads lake.run.
    ASSERT_EQ(lake.outcome.message, "");
    const std::vector<TargetField> fields = SolveCalibrationFields(lake.run, {TargetKind::TP, 15, 50});
    // The loop below indexes both lists with one counter, so their sizes have to agree before it
    // starts.
    ASSERT_EQ(fields.size(), CalibrationFieldNames().size());
    for (std::size_t k = 0; k < fields.size(); ++k) EXPECT_EQ(fields[k].name, CalibrationFieldNames()[k]);
    EXPECT_NEAR(Number(fields, "calibration_factor"), kWorkedFactor, 1e-6);
    EXPECT_NEAR(Number(fields, "calibration_t"), kWorkedT, 1e-6);
    EXPECT_EQ(std::get<bool>(Field(fields, "calibration_significant")->value), false);
    EXPECT_EQ(std::get<std::string>(Field(fields, "calibrated_target_message")->value), "");
    // At 50 % the calibrated TP at the calibrated allowable load is the goal.
    EXPECT_NEAR(Number(fields, "calibrated_allowable_pred_tp_ug_l"), 15, 1e-9);
    // The allowable load is the allowable inflow concentration times the yearly outflow volume, so
    // the two fields have to stay consistent with each other.
    EXPECT_NEAR(Number(fields, "calibrated_allowable_phos_load_kg_yr"),
                Number(fields, "calibrated_allowable_avg_in_tp_ug_l") * lake.run.OutVol, 1e-9);
    EXPECT_GT(Number(fields, "calibrated_load_reduction_pct"), 0);
    EXPECT_GT(Number(fields, "calibrated_allowable_stream_p_ug_l"), 0);

    // The explicit margin is exactly its share of the loading capacity.
    const std::vector<TargetField> margin = SolveExplicitMarginFields(lake.run, {TargetKind::TP, 15, 95}, 10);
    // The margin was asked for at 95 % confidence, yet the capacity is compared with the answer at
    // 50 %. An explicit margin takes the place of the confidence, so the confidence must not enter
    // these fields. The comparison is exact, with no tolerance.
    const double capacity = SolveLoadTarget(lake.run, {TargetKind::TP, 15, 50}).allowablePhosLoad;
    EXPECT_EQ(Number(margin, "loading_capacity_kg_yr"), capacity);
    // A margin of 10 % leaves 0.9 of the capacity, and the reduction on the next line is measured
    // from the present load to that smaller figure, not to the capacity itself.
    EXPECT_DOUBLE_EQ(Number(margin, "allowable_phos_load_explicit_margin_kg_yr"), 0.9 * capacity);
    EXPECT_NEAR(Number(margin, "load_reduction_explicit_margin_pct"), 100 * (1 - 0.9 * capacity / lake.run.PhosLoad),
                1e-12);
}

TEST(CalibrationFields, NullWhereTheGoalsQuantityWasNotObserved)
{
    InputSheet sheet = WorkedExampleSheet();
    sheet.ObsTPText = "";
    ScreeningOptions unsampled;
    // An empty observation has to be allowed explicitly here, because the test needs the run to
    // complete without it.
    unsampled.observations = Observations::MayBeMissing;
    LakeScreening lake;
    ScreenLake(sheet, unsampled, lake);
    ASSERT_EQ(lake.outcome.message, "");
    // A TSI goal is calibrated through TP as well, so a missing TP takes away its answer just as
    // it would for a TP goal.
    const std::vector<TargetField> tp = SolveCalibrationFields(lake.run, {TargetKind::TSI, 50, 90});
    for (const std::string_view name : CalibrationFieldNames()) {
        // The message is the one field that is not null, since it carries the reason for the
        // others. It is checked by itself after the loop.
        if (name == "calibrated_target_message") continue;
        EXPECT_TRUE(IsNull(tp, std::string(name))) << name;
    }
    EXPECT_EQ(std::get<std::string>(Field(tp, "calibrated_target_message")->value),
              "The lake was not sampled for TP, so there is no observation to calibrate the answer to.");
    // A chlorophyll goal of the same lake is calibrated, its TP prediction not.
    const std::vector<TargetField> chla = SolveCalibrationFields(lake.run, {TargetKind::ChlrA, 5, 90});
    // What counts is the observation belonging to the goal's own quantity. Chlorophyll was
    // observed, so the load is solved, and each prediction is then null or not by its own
    // observation: TP is missing, Secchi depth is there.
    EXPECT_FALSE(IsNull(chla, "calibrated_allowable_phos_load_kg_yr"));
    EXPECT_TRUE(IsNull(chla, "calibrated_allowable_pred_tp_ug_l"));
    EXPECT_FALSE(IsNull(chla, "calibrated_allowable_pred_secchi_m"));
}

TEST(CalibrationFields, TheMarginReadsAPercentageFromZeroToFifty)
{
    // An empty problem marks a text that must be accepted, and margin is compared only for those.
    // Both ends of the range belong to it: 0 and 50 pass, while 50.1 and -5 do not. A percent sign
    // after the number is allowed.
    const struct {
        const char* text;
        double margin;
        const char* problem;
    } cases[] = {
        {"10", 10, ""},
        {"12.5%", 12.5, ""},
        {"0", 0, ""},
        {"50", 50, ""},
        {"50.1", 0, "margin-pct \"50.1\" must lie from 0 to 50 (%)"},
        {"-5", 0, "margin-pct \"-5\" must lie from 0 to 50 (%)"},
        {"ten", 0, "margin-pct \"ten\" is not a number"},
        {"", 0, "margin-pct \"\" is not a number"},
    };
    for (const auto& c : cases) {
        const Expected<double> parsed = ParseMarginText(c.text);
        EXPECT_EQ(parsed.Error(), c.problem) << c.text;
        if (c.problem[0] == '\0') {
            // The value may be read only when parsing succeeded, so the test stops here before the
            // dereference below.
            ASSERT_TRUE(parsed) << c.text;
            EXPECT_EQ(*parsed, c.margin);
        } else {
            EXPECT_FALSE(parsed) << c.text;
        }
    }
}

// ---- end to end ---------------------------------------------------------------------------------------------------

struct CommandRun {
    // Stays -1 unless the program exits by itself, so a run ended by a signal cannot be mistaken
    // for any real exit status.
    int status = -1;
    std::string out, err;
    // Reads standard output as one JSON object per line. The ordered type keeps the keys as they
    // were written, which the checks of key order need; the plain json type would sort them. A
    // line that is not JSON throws and fails the test.
    std::vector<nlohmann::ordered_json> Json() const
    {
        std::vector<nlohmann::ordered_json> lines;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::ordered_json::parse(line));
        return lines;
    }
};

// Runs the built program through the shell, from inside the test folder, so the arguments can name
// files without a path. The arguments go in unquoted and the shell splits them at blanks, so a
// name with a blank needs quotes of its own.
CommandRun RunVorande(const TempFolder& folder, const std::string& arguments)
{
    const std::string out = folder.Path(".stdout"), err = folder.Path(".stderr");
    // VORANDE_RUN_PATH has to be a string literal, because it is joined to the literals on both
    // sides of it at compile time.
    const std::string command = "cd '" + folder.Folder().string() + "' && '" VORANDE_RUN_PATH "' " + arguments + " >'" +
                                out + "' 2>'" + err + "'";
    const int raw = std::system(command.c_str());
    CommandRun run;
    // The value from std::system is a wait status, not an exit code, and has to be unpacked before
    // it is compared with 0 or 2.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = ReadBytes(out);
    run.err = ReadBytes(err);
    // Both captures are deleted once read, so the folder holds only the input files again before
    // the next run.
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return run;
}

std::vector<std::string> Keys(const nlohmann::ordered_json& json)
{
    std::vector<std::string> keys;
    for (auto it = json.begin(); it != json.end(); ++it) keys.push_back(it.key());
    return keys;
}

class VorandeRunCalibrate : public testing::Test {
protected:
    void SetUp() override
    {
        WriteBytes(folder.Path("lake.vrd"), ModelRunFileBytes(WorkedExampleSheet()));
        // The worked example sampled, then without its TP, then far above the model.
        WriteBytes(folder.Path("lakes.csv"),
                   "LakeName,WatAreaText,WatAreaUnit,SurfAreaText,SurfAreaUnit,MeanDepthText,ObsTPText,ObsChlrAText,"
                   "ObsSecchiText\n"
                   "A,10,km2,2,km2,5,30,10,2\n"
                   "B,10,km2,2,km2,5,,10,2\n"
                   "C,10,km2,2,km2,5,60,10,2\n");
    }
    TempFolder folder;
};

TEST_F(VorandeRunCalibrate, AddsItsKeysAfterEveryOtherAndChangesNothingBefore)
{
    // Runs the same command without and with the two options, so that any difference between the
    // outputs comes from them alone.
    const CommandRun before =
        RunVorande(folder, "--values --target tp=15 --confidence 90 --response 3 --lakes lakes.csv");
    const CommandRun after = RunVorande(
        folder, "--values --target tp=15 --confidence 90 --response 3 --calibrate --margin-pct 10 --lakes lakes.csv");
    ASSERT_EQ(before.status, 0) << before.err;
    ASSERT_EQ(after.status, 0) << after.err;
    EXPECT_EQ(before.err, after.err);
    const auto lines = after.Json(), plain = before.Json();
    ASSERT_EQ(lines.size(), 3u);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        // Every key of the line without the options, in its order, with its value.
        std::vector<std::string> keys = Keys(plain[k]);
        // not_sampled closes the line in both runs. It is taken off the plain keys, the 11
        // calibration names and the 3 margin names are appended, and it is put back at the end,
        // which gives the order expected of the longer line.
        keys.pop_back();  // not_sampled
        for (const std::string_view name : CalibrationFieldNames()) keys.emplace_back(name);
        for (const std::string_view name : ExplicitMarginFieldNames()) keys.emplace_back(name);
        keys.emplace_back("not_sampled");
        EXPECT_EQ(Keys(lines[k]), keys) << k;
        // Looks each value up by its key, since the order was settled by the comparison above. The
        // added keys are not visited here.
        for (auto it = plain[k].begin(); it != plain[k].end(); ++it) EXPECT_EQ(lines[k][it.key()], it.value());
    }
    // A: agrees with the model; B: not sampled for TP; C: TP 60 against 18.35,
    // t = ln(60 / 18.349) ÷ 0.37656 = 3.146.
    EXPECT_NEAR(lines[0]["calibration_factor"].get<double>(), kWorkedFactor, 1e-6);
    EXPECT_NEAR(lines[0]["calibration_t"].get<double>(), kWorkedT, 1e-6);
    EXPECT_EQ(lines[0]["calibration_significant"], false);
    EXPECT_EQ(lines[0]["calibrated_target_message"], "");
    // Comparing with nullptr asks for a JSON null. The key is still there for a lake without the
    // observation, so every line has the same keys.
    EXPECT_EQ(lines[1]["calibration_factor"], nullptr);
    EXPECT_EQ(lines[1]["calibration_significant"], nullptr);
    EXPECT_EQ(lines[1]["calibrated_allowable_phos_load_kg_yr"], nullptr);
    EXPECT_EQ(lines[1]["calibrated_target_message"],
              "The lake was not sampled for TP, so there is no observation to calibrate the answer to.");
    EXPECT_NEAR(lines[2]["calibration_t"].get<double>(), 3.146273, 1e-6);
    EXPECT_EQ(lines[2]["calibration_significant"], true);
    // Lake C was observed at about 3.27 times its prediction (60 / 18.349). A lake that responds
    // so much more strongly than the model can take less phosphorus for the same goal, so its
    // calibrated load must be the smaller one.
    EXPECT_LT(lines[2]["calibrated_allowable_phos_load_kg_yr"].get<double>(),
              lines[2]["allowable_phos_load_kg_yr"].get<double>());
    // The explicit margin needs no observation: the same for the three.
    for (const auto& line : lines) {
        EXPECT_DOUBLE_EQ(line["allowable_phos_load_explicit_margin_kg_yr"].get<double>(),
                         0.9 * line["loading_capacity_kg_yr"].get<double>());
        // The three rows differ only in name and observed TP, and neither enters the loading
        // capacity, so it must be identical and not merely close.
        EXPECT_EQ(line["loading_capacity_kg_yr"], lines[0]["loading_capacity_kg_yr"]);
    }
    // The loading capacity is the target's answer at 50 %.
    const auto at50 = RunVorande(folder, "--target tp=15 --lakes lakes.csv").Json();
    // This run gives no --confidence and so answers at the default of 50 %, while the run above
    // asked for 90 %. Equality shows that the capacity does not follow the confidence given.
    EXPECT_EQ(lines[0]["loading_capacity_kg_yr"], at50[0]["allowable_phos_load_kg_yr"]);
}

TEST_F(VorandeRunCalibrate, AModelRunFileAndCsv)
{
    const CommandRun json = RunVorande(folder, "--target tp=15 --calibrate lake.vrd");
    ASSERT_EQ(json.status, 0) << json.err;
    // The copy is needed: Json returns a temporary vector, and a reference to its first element
    // would dangle after this statement.
    const auto line = json.Json().at(0);
    // Without --margin-pct its three keys are absent altogether, not null, so the last calibration
    // key ends the line.
    EXPECT_EQ(Keys(line).back(), "calibrated_allowable_pred_secchi_m");
    EXPECT_NEAR(line["calibrated_allowable_pred_tp_ug_l"].get<double>(), 15, 1e-9);

    // The margin is given before --calibrate on purpose: the columns keep their fixed order,
    // calibration first, whatever the order of the options.
    const CommandRun csv = RunVorande(folder, "--csv --target tp=15 --margin-pct 25 --calibrate lake.vrd");
    ASSERT_EQ(csv.status, 0) << csv.err;
    // CSV rows end in a carriage return and a line feed, so cutting at the pair keeps a stray
    // return out of the ends_with check.
    const std::string header = csv.out.substr(0, csv.out.find("\r\n"));
    EXPECT_TRUE(
        header.ends_with(",allowable_pred_secchi_m,calibration_factor,calibration_t,calibration_significant,"
                         "calibrated_allowable_avg_in_tp_ug_l,calibrated_allowable_phos_load_kg_yr,"
                         "calibrated_load_reduction_pct,calibrated_allowable_stream_p_ug_l,"
                         "calibrated_target_message,calibrated_allowable_pred_tp_ug_l,"
                         "calibrated_allowable_pred_chla_ug_l,calibrated_allowable_pred_secchi_m,"
                         "loading_capacity_kg_yr,allowable_phos_load_explicit_margin_kg_yr,"
                         "load_reduction_explicit_margin_pct"))
        << header;
    // The truth value as the Calculated column writes one.
    EXPECT_NE(csv.out.find(",FALSE,"), std::string::npos) << csv.out;
}

TEST_F(VorandeRunCalibrate, NeedsATargetAndAMarginFromZeroToFifty)
{
    // This table has no Target column, so --calibrate with it has no goal to work from. That can
    // be known only once the header is read, and the message then starts with the table's name.
    WriteBytes(folder.Path("depth.csv"), "LakeName,Depth\nA,5\n");
    const struct {
        // In the fourth case --margin-pct takes the argument after it as its value, so the file
        // name is reported as a bad number and not as a missing file.
        const char* arguments;
        const char* problem;
    } cases[] = {
        {"--calibrate lake.vrd", "--calibrate needs a target: --target, or a Target column in a lakes table"},
        {"--margin-pct 10 lake.vrd", "--margin-pct needs a target: --target, or a Target column in a lakes table"},
        {"--target tp=15 --margin-pct 60 lake.vrd", "--margin-pct \"60\" must lie from 0 to 50 (%)"},
        {"--target tp=15 --margin-pct lake.vrd", "--margin-pct \"lake.vrd\" is not a number"},
        {"--calibrate --lakes depth.csv",
         "depth.csv: --calibrate needs a target: --target, or a Target column in the table"},
    };
    for (const auto& c : cases) {
        const CommandRun run = RunVorande(folder, c.arguments);
        // Status 2 with empty standard output shows that the problem was found before any lake's
        // result was written.
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_EQ(run.out, "") << c.arguments;
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')), std::string("vorande-run: ") + c.problem) << c.arguments;
    }
}

}  // namespace
}  // namespace vorande
