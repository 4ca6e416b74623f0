/*
 * Names, composes and saves one SVG chart of the load response per lake. ResponsePictureOf gathers
 * what the chart shows; Save adds the title, builds the file name from the lake's number and
 * folded name, and writes the drawing. A failed save does not stop the run: its message is kept
 * under a mutex, and Failures hands the messages back sorted by number, since threads may add them
 * in another order.
 */
#include "batch/response_pictures.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "io/safe_save.h"
#include "table/shown_text.h"

namespace vorande {
namespace {

constexpr std::size_t kLongestName = 60;

// The letters U+00C0 to U+00FF as plain ASCII; "" for the two signs among
// them (× and ÷), which separate as punctuation does.
constexpr const char* kLatinLetters[64] = {
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",   // U+00C0
    "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "ss",  // U+00D0
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",   // U+00E0
    "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "y",   // U+00F0
};

// The lake's name in the letters and digits of a file name, words joined by hyphens.
std::string FoldedName(std::string_view name)
{
    // As an example, Lac d'Été (2) becomes lac-d-ete-2: the blank and the opening bracket together
    // give one hyphen, the closing bracket at the end none.
    std::string folded;
    bool gap = false;
    const auto add = [&](std::string_view letters) {
        if (letters.empty()) {
            gap = true;
            return;
        }
        // A gap is only remembered until the next letters come, so a run of separators gives one
        // hyphen and none stands at the start or the end.
        if (gap && !folded.empty()) folded += '-';
        gap = false;
        folded += letters;
    };
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto byte = static_cast<unsigned char>(name[i]);
        if (byte >= 'A' && byte <= 'Z') {
            add(std::string(1, static_cast<char>(byte - 'A' + 'a')));
        } else if ((byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9')) {
            add(name.substr(i, 1));
        } else if (byte == 0xC3 && i + 1 < name.size() && (static_cast<unsigned char>(name[i + 1]) & 0xC0) == 0x80) {
            // U+00C0 to U+00FF in UTF-8.
            add(kLatinLetters[static_cast<unsigned char>(name[i + 1]) & 0x3F]);
            // The second byte went with this letter: masked to 0 to 63 it was the table index, as
            // 0x89 gives 9, the e of É.
            ++i;
        } else {
            add("");
        }
    }
    // The cut can fall just behind a hyphen, which is then taken off. The text is plain ASCII by
    // now, so no character is split.
    if (folded.size() > kLongestName) folded.resize(kLongestName);
    while (!folded.empty() && folded.back() == '-') folded.pop_back();
    return folded;
}

}  // namespace

std::string ResponsePictureName(std::size_t number, std::string_view lakeName)
{
    char digits[24];
    // Four digits are the least, not the most: 7 gives 0007 and 12345 stays whole.
    std::snprintf(digits, sizeof digits, "%04zu", number);
    const std::string folded = FoldedName(lakeName);
    return std::string(digits) + (folded.empty() ? "" : "-" + folded) + ".svg";
}

Result CheckResponsePictureFolder(const std::string& folder)
{
    if (folder.empty()) return Result::Failure("--response-pictures needs the name of a folder");
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0)
        return Result::Failure("--response-pictures " + ShownQuoted(folder) + ": " + std::strerror(errno) +
                               "; give a folder that exists");
    if (!S_ISDIR(status.st_mode))
        return Result::Failure("--response-pictures " + ShownQuoted(folder) + " is not a folder");
    return {};
}

ResponseChartContent ResponsePictureOf(const ModelRun& run, const LoadResponse& response,
                                       const std::optional<LoadTarget>& target, double confidence,
                                       const CalibratedTargetResult* calibrated)
{
    ResponseChartContent content;
    content.response = response;
    content.kind = target ? target->kind : TargetKind::TP;
    content.confidence = confidence;
    // The kind's enum value is the index here, so the titles have to stand in the order of
    // TargetKind.
    content.quantityTitle = ResponseQuantityTitles()[static_cast<std::size_t>(content.kind)];
    if (target && ResponseGoalIsDrawn(target->kind, target->value)) content.goal = target->value;
    // As the window draws it: with the prediction calibrated to the lake
    // wherever the goal's quantity was observed.
    if (content.response.message.empty())
        AddCalibratedPrediction(run, target.value_or(LoadTarget{content.kind, 0, confidence}), target.has_value(),
                                content, calibrated);
    return content;
}

void ResponsePictures::Save(std::size_t number, std::string_view lakeName, const ResponseChartContent& content) const
{
    std::string path = folder_;
    // back() needs a folder name that is not empty, which CheckResponsePictureFolder demands.
    if (path.back() != '/') path += '/';
    path += ResponsePictureName(number, lakeName);
    // Titled with the lake, as the window's saved picture is.
    ResponseChartContent titled = content;
    titled.title = ResponsePictureTitle(std::string(lakeName), content.quantityTitle);
    const Result saved = SaveFileSafely(path, ResponsePictureSvg(titled));
    if (saved) return;
    // Only the list of failures is shared between threads, so the drawing and saving above run
    // without the lock.
    const std::lock_guard<std::mutex> lock(mutex_);
    failures_.emplace_back(number, saved.Error());
}

std::vector<std::string> ResponsePictures::Failures() const
{
    std::vector<std::pair<std::size_t, std::string>> failures;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        failures = failures_;
    }
    // Failures with the same number keep the order in which they were added.
    std::stable_sort(failures.begin(), failures.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> messages;
    for (auto& failure : failures) messages.push_back(std::move(failure.second));
    return messages;
}

}  // namespace vorande
