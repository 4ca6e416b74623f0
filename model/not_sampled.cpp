#include "model/not_sampled.h"

#include <vector>

namespace vorande {

bool IsBlankText(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

std::string NotSampledNote(const NotSampledMarks& marks)
{
    std::vector<const char*> names;
    if (marks.ObsTP) names.push_back("total phosphorus");
    if (marks.ObsChlrA) names.push_back("chlorophyll a");
    if (marks.ObsSecchi) names.push_back("Secchi depth");
    if (names.empty()) return "";
    std::string note = "The lake was not sampled for ";
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (k > 0) note += k + 1 == names.size() ? " and " : ", ";
        note += names[k];
    }
    return note + ".";
}

}  // namespace vorande
