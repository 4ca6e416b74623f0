// The input sheet: everything the user typed or picked for one lake, held as
// text exactly as typed, in the order the model-run file stores it.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace vorande {

// A field holds at most this many characters wherever it is read.
inline constexpr std::size_t kMaxFieldLength = 255;

// The sheet's fields in file order, for code that picks one: a misspelt
// field does not compile, where a misspelt name would only find none. Their
// names (InputSheet::FieldName) stay for headers, messages and the file.
enum class SheetField : std::size_t {
    LakeName,
    EcoRegion,
    WatAreaText,
    WatAreaUnit,
    SurfAreaText,
    SurfAreaUnit,
    MeanDepthText,
    MeanDepthUnit,
    ObsTPText,
    ObsTPUnit,
    ObsChlrAText,
    ObsChlrAUnit,
    ObsSecchiText,
    ObsSecchiUnit,
    AlkalinityText,
    AlkalinityUnit,
    StreamPText,
    PrecipText,
    EvapText,
    RunoffText,
    AtmosLoadText,
    V1Text,
    V2Text,
    V3Text,
    V4Text,
    V5Text,
    V6Text,
    V7Text,
    V8Text,
    S1Text,
    S2Text,
};

// The index of the field (0-based, file order), as InputSheet::Field takes it.
constexpr std::size_t IndexOf(SheetField field) { return static_cast<std::size_t>(field); }

struct InputSheet {
    std::string LakeName;
    std::string EcoRegion = "NLF";
    std::string WatAreaText;
    std::string WatAreaUnit = "HA";
    std::string SurfAreaText;
    std::string SurfAreaUnit = "HA";
    std::string MeanDepthText;
    std::string MeanDepthUnit = "m";
    std::string ObsTPText;
    std::string ObsTPUnit = "ug/L";
    std::string ObsChlrAText;
    std::string ObsChlrAUnit = "ug/L";
    std::string ObsSecchiText;
    std::string ObsSecchiUnit = "m";
    std::string AlkalinityText;
    std::string AlkalinityUnit = "mg/L";
    // The calibration dialog's fifteen texts; the regional values start as the
    // "NLF" defaults, the error terms as theirs.
    std::string StreamPText = "52";
    std::string PrecipText = "0.74";
    std::string EvapText = "0.61";
    std::string RunoffText = "0.23";
    std::string AtmosLoadText = "15";
    std::string V1Text = "0.01";
    std::string V2Text = "0.202";
    std::string V3Text = "0.04";
    std::string V4Text = "0.126";
    std::string V5Text = "0.038";
    std::string V6Text = "0.027";
    std::string V7Text = "0.071";
    std::string V8Text = "0.019";
    std::string S1Text = "0.48";
    std::string S2Text = "0.20";

    static constexpr std::size_t kFieldCount = 31;
    static_assert(IndexOf(SheetField::S2Text) + 1 == kFieldCount);

    // Field k (0-based, file order) and its name.
    std::string& Field(std::size_t k);
    const std::string& Field(std::size_t k) const;
    static std::string_view FieldName(std::size_t k);
    static std::string_view FieldName(SheetField field) { return FieldName(IndexOf(field)); }
    std::string& Field(SheetField field) { return Field(IndexOf(field)); }
    const std::string& Field(SheetField field) const { return Field(IndexOf(field)); }
    // The index of the field with that name, or kFieldCount when there is none.
    static std::size_t FieldIndex(std::string_view name);

    bool operator==(const InputSheet&) const = default;
};

// The first 255 characters of a text (UTF-8; a character is never split).
std::string CutToFieldLength(std::string_view text);
// The same characters as a view into the text.
std::string_view FieldLengthPrefix(std::string_view text);

// The choice lists of the sheet's drop-downs, in list order.
inline constexpr std::array<const char*, 4> kEcoRegionChoices = {"NLF", "CHF", "WCP", "NGP"};
inline constexpr std::array<const char*, 4> kAreaUnitChoices = {"HA", "Acres", "km2", "mi2"};
inline constexpr std::array<const char*, 2> kDepthUnitChoices = {"m", "ft"};
inline constexpr std::array<const char*, 2> kConcentrationUnitChoices = {"mg/L", "ug/L"};
inline constexpr std::array<const char*, 2> kAlkalinityUnitChoices = {"mg/L", "meq/L"};

}  // namespace vorande
