// The names people give the columns of a lakes table. Each input field is
// found under the sheet's own name and under the names spreadsheets,
// monitoring databases and limnology programmes commonly use for it ("Lake
// Name", "Watershed Area", "TP", "Chl a", "Secchi Depth", ...), all kept in
// the one table of header_names.cpp. Names are compared after folding case,
// blanks (also no-break spaces), punctuation and underscores, so "Chl-a",
// "chl_a" and "CHL A" are one name. A unit may stand in the header:
// "Watershed Area (km2)", "TP [ug/L]", "Secchi, m", "SurfArea_ha".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vorande {

// The name as names are compared: ASCII letters in lower case and digits;
// blanks, no-break spaces, punctuation and underscores dropped; other
// characters kept.
std::string FoldedHeaderName(std::string_view name);

// What a header cell names.
struct HeaderMatch {
    std::size_t field;      // InputSheet index, or InputSheet::kFieldCount for none
    std::string unit;       // the unit written in the header, as written; "" for none
    std::string ambiguity;  // for a name that could mean more than one field: the fields, "WatAreaText or SurfAreaText"
    std::string suggestion;  // for a name that resembles a field's: that name, for a "did you mean"
};
HeaderMatch MatchHeader(std::string_view header);

// Every name of the table for the field (InputSheet index), as written there.
std::vector<std::string_view> CommonHeaderNames(std::size_t field);

}  // namespace vorande
