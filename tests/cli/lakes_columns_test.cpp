// The columns of a lakes table, and number cells with a decimal comma.
#include "cli/lakes_columns.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace vorande {
namespace {

struct NameCase {
    const char* header;
    const char* field;  // the field it names, or "" when it names none
};

TEST(TableColumns, NamesMatchWithoutCaseBlanksSpacesOrUnderscores)
{
    for (const NameCase& c :
         {NameCase{"LakeName", "LakeName"}, NameCase{"lake name", "LakeName"}, NameCase{"LAKE_NAME", "LakeName"},
          NameCase{" LakeName\t", "LakeName"}, NameCase{"Obs_TP_Text", "ObsTPText"}, NameCase{"s2text", "S2Text"},
          NameCase{"LakeID", ""}, NameCase{"Lake-Name", ""}, NameCase{"ObsTP", ""}}) {
        const std::vector<std::string> cells = {c.header, "WatAreaText"};
        TableColumns table;
        ASSERT_EQ(ReadTableColumns(cells, {}, table).Error(), "") << c.header;
        const TableColumn& column = table.columns[0];
        if (*c.field == '\0') {
            EXPECT_EQ(column.role, ColumnRole::PassThrough) << c.header;
            EXPECT_EQ(table.passThroughNames, std::vector<std::string>{c.header});
        } else {
            EXPECT_EQ(column.role, ColumnRole::Field) << c.header;
            EXPECT_EQ(InputSheet::FieldName(column.index), c.field) << c.header;
        }
    }
}

TEST(TableColumns, KeepsTheTablesOwnColumnsInOrder)
{
    const std::vector<std::string> cells = {"LakeID", "lake name", "County", "", "eco region", "Target"};
    const std::vector<std::string_view> options = {"Target"};
    TableColumns table;
    ASSERT_EQ(ReadTableColumns(cells, options, table).Error(), "");
    EXPECT_EQ(table.passThroughNames, (std::vector<std::string>{"LakeID", "County", "column 4"}));
    EXPECT_EQ(table.lakeNameColumn, 1u);
    EXPECT_EQ(table.ecoRegionColumn, 4u);
    EXPECT_EQ(table.fieldColumns, 2u);
    EXPECT_EQ(table.columns[5].role, ColumnRole::Option);
}

TEST(TableColumns, RefusesTwiceTheSameAndNoFieldAtAll)
{
    TableColumns table;
    EXPECT_EQ(ReadTableColumns(std::vector<std::string>{"LakeName", "lake_name"}, {}, table).Error(),
              "column \"lake_name\" appears twice");
    EXPECT_EQ(ReadTableColumns(std::vector<std::string>{"LakeName", "ID", "ID"}, {}, table).Error(),
              "column \"ID\" appears twice");
    EXPECT_EQ(ReadTableColumns(std::vector<std::string>{"LakeName;WatAreaText"}, {}, table).Error(),
              "no column names an input field");
    EXPECT_EQ(ReadTableColumns(std::vector<std::string>{"LakeName", "", ""}, {}, table).Error(), "");
}

struct CommaCase {
    const char* cell;
    const char* read;  // what the number reader is given
    bool warned;
};

TEST(DecimalComma, ACommaIsAPointUnlessItCouldGroupThousands)
{
    for (const CommaCase& c :
         {CommaCase{"2,5", "2.5", false}, CommaCase{"0,045", "0.045", false}, CommaCase{" -12,75", " -12.75", false},
          CommaCase{"1234,567", "1234.567", false}, CommaCase{"2,45e3", "2.45e3", false}, CommaCase{"58", "58", false},
          CommaCase{",5", ".5", false}, CommaCase{"2,450", "2,450", true}, CommaCase{"999,999", "999,999", true},
          CommaCase{"2.450,5", "2.450,5", true}, CommaCase{"1,234,5", "1,234,5", true}}) {
        std::string text = c.cell;
        EXPECT_EQ(DecimalCommaCell(text), c.warned) << c.cell;
        EXPECT_EQ(text, c.read) << c.cell;
    }
}

}  // namespace
}  // namespace vorande
