#include "table/header_names.h"

#include <algorithm>

#include "input/input_sheet.h"
#include "table/unit_spellings.h"

namespace vorande {
namespace {

struct CommonName {
    std::string_view name;
    SheetField field;
};

// The names under which the fields appear in lake sheets, survey exports and
// the tables of other limnology programmes, in English, then in French,
// German and Spanish as the programmes of those countries head their
// columns (written with their accents: a header without them, "Alcalinite",
// "Seeflaeche", folds to the same name). Besides these, every field is
// found under its sheet name with or without "Text" (WatAreaText, WatArea),
// and a unit column under its field's names followed by "Unit" or "Units"
// ("Watershed Area Unit", "TP Units").
constexpr CommonName kCommonNames[] = {
    {"Lake", SheetField::LakeName},
    {"Lake Name", SheetField::LakeName},
    {"Name", SheetField::LakeName},
    {"Name of Lake", SheetField::LakeName},
    {"Waterbody", SheetField::LakeName},
    {"Waterbody Name", SheetField::LakeName},
    {"Water Body Name", SheetField::LakeName},
    {"Lac", SheetField::LakeName},
    {"Nom du lac", SheetField::LakeName},
    {"Nom", SheetField::LakeName},
    {"Plan d'eau", SheetField::LakeName},
    {"Nom du plan d'eau", SheetField::LakeName},
    {"See", SheetField::LakeName},
    {"Seename", SheetField::LakeName},
    {"Name des Sees", SheetField::LakeName},
    {"Gewässer", SheetField::LakeName},
    {"Gewässername", SheetField::LakeName},
    {"Lago", SheetField::LakeName},
    {"Nombre del lago", SheetField::LakeName},
    {"Nombre", SheetField::LakeName},
    {"Ecoregion", SheetField::EcoRegion},
    {"Ecoregion Code", SheetField::EcoRegion},
    {"Eco", SheetField::EcoRegion},
    {"Ökoregion", SheetField::EcoRegion},
    {"Ecorregión", SheetField::EcoRegion},
    {"Watershed Area", SheetField::WatAreaText},
    {"Drainage Area", SheetField::WatAreaText},
    {"Catchment Area", SheetField::WatAreaText},
    {"Drainage Basin Area", SheetField::WatAreaText},
    {"Basin Area", SheetField::WatAreaText},
    {"Watershed", SheetField::WatAreaText},
    {"Catchment", SheetField::WatAreaText},
    {"Watershed Size", SheetField::WatAreaText},
    {"Superficie du bassin versant", SheetField::WatAreaText},
    {"Surface du bassin versant", SheetField::WatAreaText},
    {"Aire du bassin versant", SheetField::WatAreaText},
    {"Bassin versant", SheetField::WatAreaText},
    {"Einzugsgebietsfläche", SheetField::WatAreaText},
    {"Fläche des Einzugsgebiets", SheetField::WatAreaText},
    {"Einzugsgebiet", SheetField::WatAreaText},
    {"Área de la cuenca", SheetField::WatAreaText},
    {"Superficie de la cuenca", SheetField::WatAreaText},
    {"Área de cuenca", SheetField::WatAreaText},
    {"Cuenca", SheetField::WatAreaText},
    {"Surface Area", SheetField::SurfAreaText},
    {"Lake Area", SheetField::SurfAreaText},
    {"Lake Surface Area", SheetField::SurfAreaText},
    {"Water Surface Area", SheetField::SurfAreaText},
    {"Surf Area", SheetField::SurfAreaText},
    {"Lake Size", SheetField::SurfAreaText},
    {"Surface du lac", SheetField::SurfAreaText},
    {"Superficie du lac", SheetField::SurfAreaText},
    {"Aire du lac", SheetField::SurfAreaText},
    {"Seefläche", SheetField::SurfAreaText},
    {"Seeoberfläche", SheetField::SurfAreaText},
    {"Oberfläche", SheetField::SurfAreaText},
    {"Wasserfläche", SheetField::SurfAreaText},
    {"Fläche des Sees", SheetField::SurfAreaText},
    {"Superficie del lago", SheetField::SurfAreaText},
    {"Área del lago", SheetField::SurfAreaText},
    {"Área superficial", SheetField::SurfAreaText},
    {"Mean Depth", SheetField::MeanDepthText},
    {"Average Depth", SheetField::MeanDepthText},
    {"Avg Depth", SheetField::MeanDepthText},
    {"Zmean", SheetField::MeanDepthText},
    {"Zavg", SheetField::MeanDepthText},
    {"Mean Z", SheetField::MeanDepthText},
    {"Depth Mean", SheetField::MeanDepthText},
    {"Profondeur moyenne", SheetField::MeanDepthText},
    {"Mittlere Tiefe", SheetField::MeanDepthText},
    {"Durchschnittliche Tiefe", SheetField::MeanDepthText},
    {"Profundidad media", SheetField::MeanDepthText},
    {"Profundidad promedio", SheetField::MeanDepthText},
    {"TP", SheetField::ObsTPText},
    {"Total Phosphorus", SheetField::ObsTPText},
    {"Total Phosphorous", SheetField::ObsTPText},
    {"Total P", SheetField::ObsTPText},
    {"Lake TP", SheetField::ObsTPText},
    {"In-lake TP", SheetField::ObsTPText},
    {"Obs TP", SheetField::ObsTPText},
    {"Observed TP", SheetField::ObsTPText},
    {"Mean TP", SheetField::ObsTPText},
    {"TP Mean", SheetField::ObsTPText},
    {"Phosphore total", SheetField::ObsTPText},
    {"P total", SheetField::ObsTPText},
    {"PT", SheetField::ObsTPText},
    {"Gesamtphosphor", SheetField::ObsTPText},
    {"Gesamt-P", SheetField::ObsTPText},
    {"Fósforo total", SheetField::ObsTPText},
    {"Chl a", SheetField::ObsChlrAText},
    {"Chla", SheetField::ObsChlrAText},
    {"Chl", SheetField::ObsChlrAText},
    {"Chlor a", SheetField::ObsChlrAText},
    {"Chlorophyll a", SheetField::ObsChlrAText},
    {"Chlorophyll", SheetField::ObsChlrAText},
    {"Obs Chl a", SheetField::ObsChlrAText},
    {"Observed Chlorophyll a", SheetField::ObsChlrAText},
    {"Mean Chl a", SheetField::ObsChlrAText},
    {"Chlorophylle a", SheetField::ObsChlrAText},
    {"Chlorophylle", SheetField::ObsChlrAText},
    {"Clorofila a", SheetField::ObsChlrAText},
    {"Clorofila", SheetField::ObsChlrAText},
    {"Secchi", SheetField::ObsSecchiText},
    {"Secchi Depth", SheetField::ObsSecchiText},
    {"Secchi Disk", SheetField::ObsSecchiText},
    {"Secchi Disc", SheetField::ObsSecchiText},
    {"Secchi Disk Depth", SheetField::ObsSecchiText},
    {"Secchi Disc Depth", SheetField::ObsSecchiText},
    {"Transparency", SheetField::ObsSecchiText},
    {"Secchi Transparency", SheetField::ObsSecchiText},
    {"Obs Secchi", SheetField::ObsSecchiText},
    {"Observed Secchi", SheetField::ObsSecchiText},
    {"Mean Secchi", SheetField::ObsSecchiText},
    {"Profondeur de Secchi", SheetField::ObsSecchiText},
    {"Disque de Secchi", SheetField::ObsSecchiText},
    {"Transparence", SheetField::ObsSecchiText},
    {"Sichttiefe", SheetField::ObsSecchiText},
    {"Secchi-Tiefe", SheetField::ObsSecchiText},
    {"Profundidad de Secchi", SheetField::ObsSecchiText},
    {"Disco de Secchi", SheetField::ObsSecchiText},
    {"Transparencia", SheetField::ObsSecchiText},
    {"Alkalinity", SheetField::AlkalinityText},
    {"Alk", SheetField::AlkalinityText},
    {"Total Alkalinity", SheetField::AlkalinityText},
    {"Alcalinité", SheetField::AlkalinityText},
    {"Alcalinité totale", SheetField::AlkalinityText},
    {"Alkalinität", SheetField::AlkalinityText},
    {"Gesamtalkalinität", SheetField::AlkalinityText},
    {"Alcalinidad", SheetField::AlkalinityText},
    {"Alcalinidad total", SheetField::AlkalinityText},
    {"Stream P", SheetField::StreamPText},
    {"Stream TP", SheetField::StreamPText},
    {"Stream Phosphorus", SheetField::StreamPText},
    {"Inflow TP", SheetField::StreamPText},
    {"Inflow P", SheetField::StreamPText},
    {"Inflow Phosphorus", SheetField::StreamPText},
    {"Tributary TP", SheetField::StreamPText},
    {"Tributary P", SheetField::StreamPText},
    {"Phosphore des affluents", SheetField::StreamPText},
    {"P des affluents", SheetField::StreamPText},
    {"PT des affluents", SheetField::StreamPText},
    {"Zuflussphosphor", SheetField::StreamPText},
    {"Zufluss-P", SheetField::StreamPText},
    {"Zufluss-TP", SheetField::StreamPText},
    {"Fósforo del afluente", SheetField::StreamPText},
    {"P del afluente", SheetField::StreamPText},
    {"PT del afluente", SheetField::StreamPText},
    {"Precipitation", SheetField::PrecipText},
    {"Precip", SheetField::PrecipText},
    {"Annual Precipitation", SheetField::PrecipText},
    {"Rainfall", SheetField::PrecipText},
    {"Précipitations", SheetField::PrecipText},
    {"Niederschlag", SheetField::PrecipText},
    {"Precipitación", SheetField::PrecipText},
    {"Evaporation", SheetField::EvapText},
    {"Evap", SheetField::EvapText},
    {"Lake Evaporation", SheetField::EvapText},
    {"Annual Evaporation", SheetField::EvapText},
    {"Verdunstung", SheetField::EvapText},
    {"Evaporación", SheetField::EvapText},
    {"Runoff", SheetField::RunoffText},
    {"Annual Runoff", SheetField::RunoffText},
    {"Ruissellement", SheetField::RunoffText},
    {"Lame d'eau écoulée", SheetField::RunoffText},
    {"Abflusshöhe", SheetField::RunoffText},
    {"Escorrentía", SheetField::RunoffText},
    {"Atmospheric Load", SheetField::AtmosLoadText},
    {"Atmospheric P Load", SheetField::AtmosLoadText},
    {"Atmospheric Phosphorus Load", SheetField::AtmosLoadText},
    {"Atmospheric Deposition", SheetField::AtmosLoadText},
    {"Atmospheric P Deposition", SheetField::AtmosLoadText},
    {"Atmos Load", SheetField::AtmosLoadText},
    {"Atm Load", SheetField::AtmosLoadText},
    {"Atmospheric", SheetField::AtmosLoadText},
    {"P Deposition", SheetField::AtmosLoadText},
    {"Charge atmosphérique", SheetField::AtmosLoadText},
    {"Dépôt atmosphérique", SheetField::AtmosLoadText},
    {"Apport atmosphérique", SheetField::AtmosLoadText},
    {"Atmosphärische Last", SheetField::AtmosLoadText},
    {"Atmosphärischer Eintrag", SheetField::AtmosLoadText},
    {"Atmosphärische Deposition", SheetField::AtmosLoadText},
    {"Carga atmosférica", SheetField::AtmosLoadText},
    {"Deposición atmosférica", SheetField::AtmosLoadText},
    {"Aporte atmosférico", SheetField::AtmosLoadText},
};

// Names that could mean more than one field: never guessed.
struct AmbiguousName {
    std::string_view name;
    std::string_view fields;
};
constexpr AmbiguousName kAmbiguousNames[] = {
    {"Area", "WatAreaText or SurfAreaText"},
    {"Depth", "MeanDepthText or ObsSecchiText"},
    {"P", "ObsTPText or StreamPText"},
    {"Phosphorus", "ObsTPText or StreamPText"},
    {"Conc", "ObsTPText, ObsChlrAText or StreamPText"},
    {"Concentration", "ObsTPText, ObsChlrAText or StreamPText"},
    {"Load", "AtmosLoadText (the atmospheric load) or the phosphorus load, a result"},
    {"Unit", "one of the unit columns"},
    {"Units", "one of the unit columns"},
    {"Region", "EcoRegion or a region of your own"},
    {"Surface", "WatAreaText or SurfAreaText"},
    {"Superficie", "WatAreaText or SurfAreaText"},
    {"Aire", "WatAreaText or SurfAreaText"},
    {"Fläche", "WatAreaText or SurfAreaText"},
    {"Profondeur", "MeanDepthText or ObsSecchiText"},
    {"Tiefe", "MeanDepthText or ObsSecchiText"},
    {"Profundidad", "MeanDepthText or ObsSecchiText"},
    {"Phosphore", "ObsTPText or StreamPText"},
    {"Phosphor", "ObsTPText or StreamPText"},
    {"Fósforo", "ObsTPText or StreamPText"},
    {"Unité", "one of the unit columns"},
    {"Einheit", "one of the unit columns"},
    {"Unidad", "one of the unit columns"},
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trimmed(std::string_view text)
{
    for (;;) {
        if (!text.empty() && IsBlank(text.front())) {
            text.remove_prefix(1);
        } else if (text.starts_with("\xC2\xA0")) {
            text.remove_prefix(2);
        } else if (!text.empty() && IsBlank(text.back())) {
            text.remove_suffix(1);
        } else if (text.ends_with("\xC2\xA0")) {
            text.remove_suffix(2);
        } else {
            return text;
        }
    }
}

// One folded name and the field it names.
struct KnownName {
    std::string folded;
    std::size_t field;
    bool own;  // the sheet's own name
};

const std::vector<KnownName>& KnownNames()
{
    static const std::vector<KnownName> names = [] {
        std::vector<KnownName> all;
        auto add = [&](std::string_view name, std::size_t field, bool own = false) {
            std::string folded = FoldedHeaderName(name);
            const bool known =
                std::any_of(all.begin(), all.end(), [&](const KnownName& k) { return k.folded == folded; });
            if (!known) all.push_back({std::move(folded), field, own});
        };
        for (std::size_t field = 0; field < InputSheet::kFieldCount; ++field) {
            const std::string_view name = InputSheet::FieldName(field);
            add(name, field, true);
            if (name.ends_with("Text")) add(name.substr(0, name.size() - 4), field, true);
            if (name.ends_with("Unit")) add(std::string(name) + "s", field, true);
        }
        for (const CommonName& common : kCommonNames) add(common.name, IndexOf(common.field));
        // Unit columns under every name of their field.
        for (const CommonName& common : kCommonNames) {
            const std::size_t unitField = UnitFieldOf(IndexOf(common.field));
            if (unitField == InputSheet::kFieldCount) continue;
            add(std::string(common.name) + " Unit", unitField);
            add(std::string(common.name) + " Units", unitField);
        }
        return all;
    }();
    return names;
}

const KnownName* FieldNamed(std::string_view folded)
{
    for (const KnownName& known : KnownNames())
        if (known.folded == folded) return &known;
    return nullptr;
}

std::string AmbiguityOf(std::string_view folded)
{
    for (const AmbiguousName& name : kAmbiguousNames)
        if (FoldedHeaderName(name.name) == folded) return std::string(name.fields);
    return "";
}

// The letters a Latin-1 letter with a diacritic (U+00C0 to U+00FF, two
// bytes in UTF-8) is written with when the keyboard has none: é as e, ñ as
// n, and German's umlauts and ß as ae, oe, ue and ss, as German writes them
// without the dots; a multiplication or division sign as a blank (" ", no
// letter). "" for any other character.
std::string_view LatinLetters(unsigned char lead, char next)
{
    static constexpr std::string_view kLetters[64] = {
        "a", "a", "a", "a", "ae", "a", "ae", "c", "e", "e", "e", "e", "i",  "i", "i",  "i",   // U+00C0
        "d", "n", "o", "o", "o",  "o", "oe", " ", "o", "u", "u", "u", "ue", "y", "th", "ss",  // U+00D0
        "a", "a", "a", "a", "ae", "a", "ae", "c", "e", "e", "e", "e", "i",  "i", "i",  "i",   // U+00E0
        "d", "n", "o", "o", "o",  "o", "oe", " ", "o", "u", "u", "u", "ue", "y", "th", "y",   // U+00F0
    };
    const auto second = static_cast<unsigned char>(next);
    if (lead != 0xC3 || second < 0x80 || second > 0xBF) return "";
    return kLetters[second - 0x80];
}

}  // namespace

bool SplitHeaderUnit(std::string_view header, std::string_view& name, std::string_view& unit)
{
    header = Trimmed(header);
    if (header.ends_with(')') || header.ends_with(']')) {
        const char open = header.back() == ')' ? '(' : '[';
        const std::size_t start = header.rfind(open);
        if (start == std::string_view::npos || start == 0) return false;
        name = Trimmed(header.substr(0, start));
        unit = Trimmed(header.substr(start + 1, header.size() - start - 2));
        return true;
    }
    const std::size_t comma = header.rfind(',');
    if (comma != std::string_view::npos && comma > 0) {
        name = Trimmed(header.substr(0, comma));
        unit = Trimmed(header.substr(comma + 1));
        return true;
    }
    // "SurfArea_ha", "Mean Depth m": only when the last word is a unit.
    const std::size_t last = header.find_last_of("_ ");
    if (last == std::string_view::npos || last == 0) return false;
    unit = Trimmed(header.substr(last + 1));
    name = Trimmed(header.substr(0, last));
    return IsUnitSpelling(unit);
}

namespace {

// Whether at most limit edits turn one name into the other (their
// Levenshtein distance). Only the band of the table within limit of its
// diagonal can hold a path of at most limit edits (Ukkonen 1985, Algorithms
// for approximate string matching, Information and Control 64), and the
// work stops at the first row whose band holds none: a pair of names costs
// their length times the limit at most, and far less when they differ early.
bool WithinEdits(std::string_view a, std::string_view b, std::size_t limit, std::vector<std::size_t>& row)
{
    if ((a.size() > b.size() ? a.size() - b.size() : b.size() - a.size()) > limit) return false;
    // Cells outside the band count as more than the limit.
    const std::size_t over = limit + 1;
    row.assign(b.size() + 1, over);
    for (std::size_t j = 0; j <= std::min(b.size(), limit); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        const std::size_t from = i > limit ? i - limit : 1;
        const std::size_t to = std::min(b.size(), i + limit);
        std::size_t diagonal = row[from - 1];
        row[from - 1] = from == 1 ? std::min(i, over) : over;
        std::size_t least = row[from - 1];
        for (std::size_t j = from; j <= to; ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({above + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
            least = std::min(least, row[j]);
        }
        if (least > limit) return false;
    }
    return row[b.size()] <= limit;
}

// The name a header resembles: a letter off in every five, or the start of it.
// The edits are at least the difference in length, so a name whose length
// differs by more than a fifth of the shorter one is never close: a header
// far longer than any known name (a note of thousands of letters) costs a
// glance at each name's length, not the product of the two lengths.
std::string SuggestionFor(std::string_view folded)
{
    if (folded.size() < 4) return "";
    std::vector<std::size_t> row;
    for (const KnownName& known : KnownNames()) {
        const std::size_t limit = std::min(folded.size(), known.folded.size()) / 5;
        const bool close = WithinEdits(folded, known.folded, limit, row);
        const bool start = known.folded.size() > folded.size() && known.folded.starts_with(folded);
        if (close || start) return std::string(InputSheet::FieldName(known.field));
    }
    return "";
}

}  // namespace

std::string FoldedHeaderName(std::string_view name)
{
    // Written in place: the folded name is never longer (a letter of two
    // bytes folds to at most two).
    std::string folded(name.size(), '\0');
    std::size_t length = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c == 0xC2 && i + 1 < name.size() && static_cast<unsigned char>(name[i + 1]) == 0xA0) {
            ++i;  // a no-break space
        } else if (const std::string_view letters = i + 1 < name.size() ? LatinLetters(c, name[i + 1]) : "";
                   !letters.empty()) {
            for (const char letter : letters)
                if (letter != ' ') folded[length++] = letter;
            ++i;
        } else if (c >= 'A' && c <= 'Z') {
            folded[length++] = static_cast<char>(c - 'A' + 'a');
        } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c >= 0x80) {
            folded[length++] = static_cast<char>(c);
        }
    }
    folded.resize(length);
    return folded;
}

HeaderMatch MatchHeader(std::string_view header)
{
    HeaderMatch match;
    const std::string folded = FoldedHeaderName(header);
    if (folded.empty()) return match;
    if (const KnownName* known = FieldNamed(folded)) {
        match.field = known->field;
        match.ownName = known->own;
        return match;
    }
    std::string_view name;
    std::string_view unit;
    std::string foldedName = folded;
    if (SplitHeaderUnit(header, name, unit)) {
        foldedName = FoldedHeaderName(name);
        const KnownName* known = FieldNamed(foldedName);
        // Only a field whose numbers have a unit takes one from its header;
        // "Lake Name (official)" is no lake name with a unit.
        if (known != nullptr && FieldHasUnit(known->field)) {
            match.field = known->field;
            match.ownName = known->own;
            match.unit = unit;
            return match;
        }
    }
    match.ambiguity = AmbiguityOf(foldedName);
    if (match.ambiguity.empty()) match.suggestion = SuggestionFor(foldedName);
    return match;
}

std::vector<std::string_view> CommonHeaderNames(std::size_t field)
{
    std::vector<std::string_view> names;
    for (const CommonName& common : kCommonNames)
        if (IndexOf(common.field) == field) names.push_back(common.name);
    return names;
}

}  // namespace vorande
