#include "model/export_coefficients.h"

#include <cctype>

namespace vorande {

// Sources of the figures below, kg/ha/yr unless said otherwise:
//
// [R80] Reckhow, K.H., Beaulac, M.N. and Simpson, J.T. (1980). Modeling
//       phosphorus loading and lake response under uncertainty: a manual and
//       compilation of export coefficients. US EPA 440/5-80-011, Clean Lakes
//       Section, Washington, D.C. The figures used are those the US EPA's
//       ATtILA land-cover schemes take from it for the NLCD classes: forest
//       0.25, pasture/hay 0.9, cultivated crops 0.9, grassland 0.06, developed
//       land of low, medium and high intensity 1.2, wetlands 0, open water 0.
//       The manual's own tables of ranges were not available to us.
// [B82] Beaulac, M.N. and Reckhow, K.H. (1982). An examination of land
//       use - nutrient export relationships. Water Resources Bulletin 18(6):
//       1013-1024: row crops about 2, pasture about 1, forest about 0.2.
// [P86] Prairie, Y.T. and Kalff, J. (1986). Effect of catchment size on
//       phosphorus export. Water Resources Bulletin 22(3): 465-470: urban
//       land 2.75, wetlands 0.10, open water 0, crops at high intensity 2.24,
//       forest at high intensity 0.41, grassland at low intensity 0.26.
//
// The most likely figure is R80's where R80 gives the category a coefficient
// above 0, otherwise the figure of the compilation that names the category
// most closely; low and high are the lowest and the highest of the figures
// found. Where only one figure was found the three are the same, and the
// spread of the region must be typed.
const std::vector<LandUseCategory>& DefaultLandUseCategories()
{
    static const std::vector<LandUseCategory> categories = {
        {"Forest", "forest", {0.2, 0.25, 0.41}, false, "low B82, most likely R80, high P86 (forest at high intensity)"},
        {"Wetland", "wetland", {0, 0.10, 0.10}, false, "low R80 (wetlands 0), most likely and high P86"},
        {"Grassland", "grassland", {0.06, 0.06, 0.26}, true, "low and most likely R80, high P86 (low intensity)"},
        {"Pasture", "pasture", {0.9, 0.9, 1.0}, true, "low and most likely R80 (pasture/hay), high B82"},
        {"Row Crops",
         "row_crops",
         {0.9, 2.0, 2.24},
         true,
         "low R80 (cultivated crops), most likely B82 (row crops), high P86 (crops at high intensity)"},
        {"Mixed Agriculture",
         "mixed_agriculture",
         {0.9, 0.9, 2.0},
         true,
         "no figure found for mixed farming itself: low and most likely R80 (crops and pasture alike), high B82 "
         "(row crops)"},
        {"Low-Density Residential",
         "residential",
         {1.2, 1.2, 1.2},
         true,
         "R80 (developed land of low intensity); no range found"},
        {"Urban/Commercial",
         "urban",
         {1.2, 1.2, 2.75},
         true,
         "low and most likely R80 (developed land of high intensity), high P86 (urban land)"},
        {"Open Water", "open_water", {0, 0, 0}, false, "R80 and P86 (open water 0)"},
    };
    return categories;
}

std::string FoldedName(std::string_view text)
{
    std::string folded;
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '_') continue;
        folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return folded;
}

const LandUseCategory* FindLandUseCategory(const std::vector<LandUseCategory>& categories, const std::string& name)
{
    const std::string wanted = FoldedName(name);
    if (wanted.empty()) return nullptr;
    for (const LandUseCategory& category : categories) {
        if (FoldedName(category.name) == wanted || FoldedName(category.shortName) == wanted) return &category;
    }
    return nullptr;
}

// Septic systems.
// Coefficient, kg/capita-yr: the domestic load of one person, 0.65 kg for the
// human load alone and 1.16 kg with the detergent phosphorus of 1988
// (Saline Systems 2 (2006): 15, "Hindcasting of nutrient loadings from its
// catchment on a highly valuable coastal lagoon: the example of the Fleet,
// Dorset, UK, 1866-2004", table 13). Detergent phosphorus is banned or cut in
// most places since, so the most likely figure is the human load.
// Soil retention: a drain field kept over 95 % of the phosphorus of its first
// year (Lusk, Toor et al., fate, mass balance and transport of phosphorus in
// septic system drainfields) and over 97 % did not reach groundwater 3 m down
// (Mechtensimer and Toor 2017, PLoS ONE 12(1): e0170304); but the sorption
// is reversible, and over decades the phosphorus reaches the lake
// (Schellenger and Hellweger 2019, Lake and Reservoir Management 35: 90-101),
// so the low retention is none at all. No published lower figure was found.
const SepticDefaults& DefaultSepticCoefficients()
{
    static const SepticDefaults defaults = {
        {0.65, 0.65, 1.16},
        {0, 0.95, 0.97},
        "coefficient: the Fleet hindcast (Saline Systems 2006, 2:15); retention: Lusk and Toor, Mechtensimer and "
        "Toor 2017; none at all over decades, Schellenger and Hellweger 2019",
    };
    return defaults;
}

}  // namespace vorande
