// Checks the number texts on millions of values, beyond what the test suite
// can afford: every text against the plain reference of
// tests/model/number_text_reference.h (printf's correctly rounded digits,
// rounded by hand), and the 18 digits against printf's.
//   number_text_check [VALUES] [THREADS]
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "model/number_text.h"
#include "tests/model/number_text_reference.h"

namespace {

using vorande::Extended;

std::atomic<long> texts{0};
std::atomic<long> digitSets{0};
std::atomic<long> differences{0};
std::mutex reportLock;

void Report(const std::string& what)
{
    const std::lock_guard<std::mutex> lock(reportLock);
    if (differences++ < 20) std::fprintf(stderr, "%s\n", what.c_str());
}

void Check(std::uint64_t seed, long count)
{
    const vorande::Separators separatorSets[] = {{".", ","}, {",", "."}, {",", "\xC2\xA0"}};
    vorande::reference::ValueSource values(seed);
    for (long i = 0; i < count; ++i) {
        const Extended value = values.Next();
        const vorande::Separators& separators = separatorSets[i % 3];
        for (const vorande::reference::PictureParts& picture : vorande::reference::Pictures()) {
            const std::string expected = vorande::reference::Text(value, picture, separators);
            const std::string text = vorande::FormatNumber(value, picture.picture, separators);
            if (text != expected) {
                char printed[64];
                std::snprintf(printed, sizeof printed, "%.21Lg", value);
                Report(std::string(printed) + " " + picture.picture + ": " + text + " instead of " + expected);
            }
            ++texts;
        }
        if (value != 0) {
            const Extended magnitude = value < 0 ? -value : value;
            char digits[18];
            const int exponent = vorande::SignificantDigits(magnitude, digits);
            char printed[64];
            std::snprintf(printed, sizeof printed, "%.17Le", magnitude);
            std::string expected;
            const char* p = printed;
            for (; *p != 'e'; ++p)
                if (*p >= '0' && *p <= '9') expected.push_back(*p);
            if (std::string(digits, 18) != expected || exponent != std::atoi(p + 1))
                Report(std::string("digits of ") + printed + ": " + std::string(digits, 18));
            ++digitSets;
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    const long values = argc > 1 ? std::atol(argv[1]) : 2000000;
    const long threads = argc > 2 ? std::atol(argv[2]) : std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> workers;
    for (long t = 0; t < threads; ++t)
        workers.emplace_back(Check, 1000 + t, values / threads + (t < values % threads ? 1 : 0));
    for (std::thread& worker : workers) worker.join();
    std::printf("%ld texts and %ld sets of 18 digits compared, %ld differ\n", texts.load(), digitSets.load(),
                differences.load());
    return differences == 0 ? 0 : 1;
}
