#include "input/input_sheet.h"

#include <gtest/gtest.h>

#include <string>

#include "input/ecoregion_defaults.h"

namespace vorande {
namespace {

TEST(InputSheet, StartsWithTheInitialTextsInFileOrder)
{
    const InputSheet sheet;
    const char* expected[][2] = {
        {"LakeName", ""},        {"EcoRegion", "NLF"},   {"WatAreaText", ""},    {"WatAreaUnit", "HA"},
        {"SurfAreaText", ""},    {"SurfAreaUnit", "HA"}, {"MeanDepthText", ""},  {"MeanDepthUnit", "m"},
        {"ObsTPText", ""},       {"ObsTPUnit", "ug/L"},  {"ObsChlrAText", ""},   {"ObsChlrAUnit", "ug/L"},
        {"ObsSecchiText", ""},   {"ObsSecchiUnit", "m"}, {"AlkalinityText", ""}, {"AlkalinityUnit", "mg/L"},
        {"StreamPText", "52"},   {"PrecipText", "0.74"}, {"EvapText", "0.61"},   {"RunoffText", "0.23"},
        {"AtmosLoadText", "15"}, {"V1Text", "0.01"},     {"V2Text", "0.202"},    {"V3Text", "0.04"},
        {"V4Text", "0.126"},     {"V5Text", "0.038"},    {"V6Text", "0.027"},    {"V7Text", "0.071"},
        {"V8Text", "0.019"},     {"S1Text", "0.48"},     {"S2Text", "0.20"},
    };
    static_assert(std::size(expected) == InputSheet::kFieldCount);
    for (std::size_t k = 0; k < InputSheet::kFieldCount; ++k) {
        EXPECT_EQ(InputSheet::FieldName(k), expected[k][0]);
        EXPECT_EQ(sheet.Field(k), expected[k][1]) << expected[k][0];
        EXPECT_EQ(InputSheet::FieldIndex(expected[k][0]), k);
    }
    EXPECT_EQ(InputSheet::FieldIndex("Lakename"), InputSheet::kFieldCount);
}

TEST(InputSheet, FieldsAreTheNamedMembers)
{
    InputSheet sheet;
    sheet.Field(InputSheet::FieldIndex("ObsSecchiUnit")) = "ft";
    sheet.Field(SheetField::S2Text) = "0.3";
    EXPECT_EQ(sheet.ObsSecchiUnit, "ft");
    EXPECT_EQ(sheet.S2Text, "0.3");
}

TEST(InputSheet, EachFieldOfTheEnumIsTheFieldOfItsName)
{
    const struct {
        SheetField field;
        const char* name;
    } cases[] = {
        {SheetField::LakeName, "LakeName"},
        {SheetField::EcoRegion, "EcoRegion"},
        {SheetField::WatAreaText, "WatAreaText"},
        {SheetField::WatAreaUnit, "WatAreaUnit"},
        {SheetField::SurfAreaText, "SurfAreaText"},
        {SheetField::SurfAreaUnit, "SurfAreaUnit"},
        {SheetField::MeanDepthText, "MeanDepthText"},
        {SheetField::MeanDepthUnit, "MeanDepthUnit"},
        {SheetField::ObsTPText, "ObsTPText"},
        {SheetField::ObsTPUnit, "ObsTPUnit"},
        {SheetField::ObsChlrAText, "ObsChlrAText"},
        {SheetField::ObsChlrAUnit, "ObsChlrAUnit"},
        {SheetField::ObsSecchiText, "ObsSecchiText"},
        {SheetField::ObsSecchiUnit, "ObsSecchiUnit"},
        {SheetField::AlkalinityText, "AlkalinityText"},
        {SheetField::AlkalinityUnit, "AlkalinityUnit"},
        {SheetField::StreamPText, "StreamPText"},
        {SheetField::PrecipText, "PrecipText"},
        {SheetField::EvapText, "EvapText"},
        {SheetField::RunoffText, "RunoffText"},
        {SheetField::AtmosLoadText, "AtmosLoadText"},
        {SheetField::V1Text, "V1Text"},
        {SheetField::V2Text, "V2Text"},
        {SheetField::V3Text, "V3Text"},
        {SheetField::V4Text, "V4Text"},
        {SheetField::V5Text, "V5Text"},
        {SheetField::V6Text, "V6Text"},
        {SheetField::V7Text, "V7Text"},
        {SheetField::V8Text, "V8Text"},
        {SheetField::S1Text, "S1Text"},
        {SheetField::S2Text, "S2Text"},
    };
    static_assert(std::size(cases) == InputSheet::kFieldCount);
    for (const auto& c : cases) {
        EXPECT_EQ(InputSheet::FieldName(c.field), c.name);
        EXPECT_EQ(IndexOf(c.field), InputSheet::FieldIndex(c.name)) << c.name;
    }
}

TEST(CutToFieldLength, KeepsTheFirst255Characters)
{
    EXPECT_EQ(CutToFieldLength(std::string(300, 'a')), std::string(255, 'a'));
    EXPECT_EQ(CutToFieldLength("short"), "short");
    // "é" is two bytes and one character.
    const std::string accented = std::string(254, 'a') + "\xC3\xA9" + "b";
    EXPECT_EQ(CutToFieldLength(accented), std::string(254, 'a') + "\xC3\xA9");
}

struct RegionCase {
    const char* ecoRegion;
    const char* values[5];  // stream P, precipitation, evaporation, runoff, atmospheric load
};

const RegionCase kRegionCases[] = {
    {"NLF", {"52", "0.74", "0.61", "0.23", "15"}},  {"CHF", {"148", "0.75", "0.71", "0.13", "30"}},
    {"WCP", {"570", "0.80", "0.74", "0.13", "30"}}, {"NGP", {"1500", "0.64", "0.76", "0.05", "30"}},
    {"", {"1500", "0.64", "0.76", "0.05", "30"}},   {"nlf", {"1500", "0.64", "0.76", "0.05", "30"}},
    {"WC", {"1500", "0.64", "0.76", "0.05", "30"}}, {"NLF ", {"1500", "0.64", "0.76", "0.05", "30"}},
};

TEST(ApplyEcoRegionDefaults, SetsTheRegionalColumnAndTheErrorTerms)
{
    for (const RegionCase& c : kRegionCases) {
        InputSheet sheet;
        sheet.EcoRegion = c.ecoRegion;
        sheet.V1Text = sheet.V5Text = sheet.S2Text = "9";
        sheet.WatAreaText = "12";
        ApplyEcoRegionDefaults(sheet);
        const std::string* regional[] = {&sheet.StreamPText, &sheet.PrecipText, &sheet.EvapText, &sheet.RunoffText,
                                         &sheet.AtmosLoadText};
        for (int k = 0; k < 5; ++k) EXPECT_EQ(*regional[k], c.values[k]) << '"' << c.ecoRegion << '"';
        const InputSheet initial;
        for (std::size_t k = InputSheet::FieldIndex("V1Text"); k < InputSheet::kFieldCount; ++k)
            EXPECT_EQ(sheet.Field(k), initial.Field(k)) << '"' << c.ecoRegion << "\" " << InputSheet::FieldName(k);
        EXPECT_EQ(sheet.WatAreaText, "12");
        EXPECT_EQ(sheet.EcoRegion, c.ecoRegion);
    }
}

}  // namespace
}  // namespace vorande
