/*
 * Adds up the lakes run, those that did not complete and the warnings, and turns the totals into
 * an exit status and a closing line.
 */
#include "batch/lake_tally.h"

#include <string>
#include <string_view>

#include "batch/run_usage.h"
#include "table/shown_text.h"

namespace vorande {
namespace {

std::string Plural(std::size_t count, std::string_view one, std::string_view many)
{
    return GroupedCount(count) + " " + std::string(count == 1 ? one : many);
}

}  // namespace

void Tally::Add(const Tally& other)
{
    lakes += other.lakes;
    notCompleted += other.notCompleted;
    warnings += other.warnings;
}

// Warnings alone leave the status at kAllCompleted.
int Tally::Status() const { return notCompleted == 0 ? kAllCompleted : kSomeNotCompleted; }

void Tally::Summarise(std::ostream& err) const
{
    // A run with nothing to report stays silent.
    if (notCompleted == 0 && warnings == 0) return;
    err << "vorande-run: ";
    if (notCompleted == 0) {
        err << (lakes == 1 ? "the lake completed" : "all " + GroupedCount(lakes) + " lakes completed");
    } else {
        // Two failures among five lakes with one warning read "2 of 5 lakes did not complete; 1
        // warning".
        err << GroupedCount(notCompleted) << " of " << Plural(lakes, "lake", "lakes") << " did not complete";
    }
    err << "; " << (warnings == 0 ? "no warnings" : Plural(warnings, "warning", "warnings")) << "\n";
}

}  // namespace vorande
