// The usage text against the command it describes and the man page that
// says the same at length: every option of the command line, every column of
// a lakes table and every output key is in both.
#include "batch/run_usage.h"
#include "table/header_names.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "../io/file_test_support.h"
#include "batch/chance_fields.h"
#include "batch/command_line.h"
#include "batch/run_target.h"
#include "batch/run_values.h"
#include "input/input_sheet.h"

namespace vorande {
namespace {

using testing_support::ReadBytes;

std::string ManPage() { return ReadBytes(std::string(VORANDE_SOURCE_DIR) + "/resources/vorande-run.1"); }

// The name as the man page writes it in bold, its hyphens escaped.
std::string ManName(std::string_view name)
{
    std::string escaped;
    for (const char c : name) {
        if (c == '-') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

// Every option of the command line is in the usage's list of options and in
// the man page's, by its name.
TEST(RunUsage, ListsEveryOptionOfTheCommandLine)
{
    const std::string usage = kRunUsage;
    const std::string page = ManPage();
    ASSERT_FALSE(page.empty());
    for (const CommandOption& option : CommandOptions()) {
        const std::string name(option.name);
        EXPECT_NE(usage.find("\n  " + name + " "), std::string::npos) << name;
        EXPECT_TRUE(page.find("\n.B " + ManName(name) + "\n") != std::string::npos ||
                    page.find("\n.BI " + ManName(name) + " ") != std::string::npos)
            << name;
    }
}

// Every option the usage names anywhere is one the command line reads.
TEST(RunUsage, NamesNoOptionTheCommandLineDoesNotRead)
{
    const std::string usage = kRunUsage;
    const std::regex optionName("--[a-z][a-z-]*");
    std::size_t named = 0;
    for (auto found = std::sregex_iterator(usage.begin(), usage.end(), optionName); found != std::sregex_iterator();
         ++found, ++named) {
        bool read = false;
        for (const CommandOption& option : CommandOptions()) read = read || found->str() == option.name;
        EXPECT_TRUE(read) << found->str();
    }
    EXPECT_GT(named, CommandOptions().size());
}

// The usage names every input field as a column and every key of --values
// and of a target.
TEST(RunUsage, NamesEveryColumnAndKey)
{
    const std::string usage = kRunUsage;
    for (std::size_t k = 0; k < InputSheet::kFieldCount; ++k)
        EXPECT_NE(usage.find(" " + std::string(InputSheet::FieldName(k))), std::string::npos)
            << InputSheet::FieldName(k);
    for (const std::string_view name : kRunValueNames)
        EXPECT_NE(usage.find(" " + std::string(name)), std::string::npos) << name;
    for (const std::string_view name : kRunInputNames)
        EXPECT_NE(usage.find(" " + std::string(name)), std::string::npos) << name;
    for (const auto* names : {&LoadTargetFieldNames(), &CalibrationFieldNames(), &ExplicitMarginFieldNames()})
        for (const std::string_view name : *names)
            EXPECT_NE(usage.find(" " + std::string(name)), std::string::npos) << name;
    for (const std::string& name : ChanceFieldNames(TargetKind::TP))
        EXPECT_NE(usage.find(" " + name), std::string::npos) << name;
}

// The usage names every common header name of every field.
TEST(RunUsage, NamesEveryCommonHeaderName)
{
    const std::string usage = kRunUsage;
    for (std::size_t field = 0; field < InputSheet::kFieldCount; ++field)
        for (const std::string_view name : CommonHeaderNames(field)) {
            // A name may be broken over two lines of the usage.
            std::string spaced;
            for (const char c : usage) spaced += c == '\n' ? ' ' : c;
            std::string collapsed;
            for (const char c : spaced)
                if (!(c == ' ' && !collapsed.empty() && collapsed.back() == ' ')) collapsed += c;
            EXPECT_NE(collapsed.find(std::string(name)), std::string::npos) << name;
        }
}

// The man page names what --help names.
TEST(RunUsage, TheManPageNamesEveryColumnOptionAndKey)
{
    const std::string page = ManPage();
    ASSERT_FALSE(page.empty());
    for (std::size_t k = 0; k < InputSheet::kFieldCount; ++k)
        EXPECT_NE(page.find(std::string(InputSheet::FieldName(k))), std::string::npos) << InputSheet::FieldName(k);
    for (const char* word : {"\\-\\-csv",
                             "\\-\\-lakes",
                             "\\-\\-separator",
                             "\\-\\-decimal\\-comma",
                             "\\-\\-decimal\\-point",
                             "\\-\\-column",
                             "\\-\\-help",
                             "\\-\\-version",
                             ".B source",
                             ".B message",
                             ".B Calculated",
                             ".B line",
                             ".B LakeName",
                             ".B field",
                             ".B warnings",
                             ".B columns",
                             "EXIT STATUS",
                             "\\-\\-values",
                             "\\-\\-target",
                             "\\-\\-confidence",
                             ".B Target",
                             ".B Confidence"})
        EXPECT_NE(page.find(word), std::string::npos) << word;
    for (const std::string_view name : kRunValueNames)
        EXPECT_NE(page.find(std::string(name)), std::string::npos) << name;
    for (const std::string_view name : kRunInputNames)
        EXPECT_NE(page.find(std::string(name)), std::string::npos) << name;
    for (const auto* names : {&LoadTargetFieldNames(), &CalibrationFieldNames(), &ExplicitMarginFieldNames()})
        for (const std::string_view name : *names)
            EXPECT_NE(page.find(".B " + std::string(name)), std::string::npos) << name;
    for (const std::string& name : ChanceFieldNames(TargetKind::TP))
        EXPECT_NE(page.find(".B " + name), std::string::npos) << name;
}

}  // namespace
}  // namespace vorande
