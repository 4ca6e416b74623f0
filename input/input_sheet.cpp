#include "input/input_sheet.h"

namespace vorande {
namespace {

using Member = std::string InputSheet::*;

struct FieldEntry {
    Member member;
    std::string_view name;
};

constexpr std::array<FieldEntry, InputSheet::kFieldCount> kFields = {{
    {&InputSheet::LakeName, "LakeName"},
    {&InputSheet::EcoRegion, "EcoRegion"},
    {&InputSheet::WatAreaText, "WatAreaText"},
    {&InputSheet::WatAreaUnit, "WatAreaUnit"},
    {&InputSheet::SurfAreaText, "SurfAreaText"},
    {&InputSheet::SurfAreaUnit, "SurfAreaUnit"},
    {&InputSheet::MeanDepthText, "MeanDepthText"},
    {&InputSheet::MeanDepthUnit, "MeanDepthUnit"},
    {&InputSheet::ObsTPText, "ObsTPText"},
    {&InputSheet::ObsTPUnit, "ObsTPUnit"},
    {&InputSheet::ObsChlrAText, "ObsChlrAText"},
    {&InputSheet::ObsChlrAUnit, "ObsChlrAUnit"},
    {&InputSheet::ObsSecchiText, "ObsSecchiText"},
    {&InputSheet::ObsSecchiUnit, "ObsSecchiUnit"},
    {&InputSheet::AlkalinityText, "AlkalinityText"},
    {&InputSheet::AlkalinityUnit, "AlkalinityUnit"},
    {&InputSheet::StreamPText, "StreamPText"},
    {&InputSheet::PrecipText, "PrecipText"},
    {&InputSheet::EvapText, "EvapText"},
    {&InputSheet::RunoffText, "RunoffText"},
    {&InputSheet::AtmosLoadText, "AtmosLoadText"},
    {&InputSheet::V1Text, "V1Text"},
    {&InputSheet::V2Text, "V2Text"},
    {&InputSheet::V3Text, "V3Text"},
    {&InputSheet::V4Text, "V4Text"},
    {&InputSheet::V5Text, "V5Text"},
    {&InputSheet::V6Text, "V6Text"},
    {&InputSheet::V7Text, "V7Text"},
    {&InputSheet::V8Text, "V8Text"},
    {&InputSheet::S1Text, "S1Text"},
    {&InputSheet::S2Text, "S2Text"},
}};

}  // namespace

std::string& InputSheet::Field(std::size_t k) { return this->*kFields.at(k).member; }
const std::string& InputSheet::Field(std::size_t k) const { return this->*kFields.at(k).member; }
std::string_view InputSheet::FieldName(std::size_t k) { return kFields.at(k).name; }

std::size_t InputSheet::FieldIndex(std::string_view name)
{
    for (std::size_t k = 0; k < kFieldCount; ++k)
        if (kFields[k].name == name) return k;
    return kFieldCount;
}

std::string CutToFieldLength(std::string_view text) { return std::string(FieldLengthPrefix(text)); }

std::string_view FieldLengthPrefix(std::string_view text)
{
    // A text of no more bytes than the limit has no more characters either.
    if (text.size() <= kMaxFieldLength) return text;
    std::size_t characters = 0;
    std::size_t i = 0;
    while (i < text.size() && characters < kMaxFieldLength) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        ++i;
        // Continuation bytes belong to the character they follow.
        for (std::size_t k = 1; k < length && i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
             ++k)
            ++i;
        ++characters;
    }
    return text.substr(0, i);
}

}  // namespace vorande
