// What vorande-run's command line asks of the chance of meeting the goal:
// --chance, and the options that shape it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "model/goal_chance.h"

namespace vorande {

struct ChanceRequest {
    bool asked = false;                        // --chance
    double levelPct = kDefaultChanceLevelPct;  // --chance-level P, %
    std::size_t draws = kDefaultChanceDraws;   // --draws N
    std::uint64_t seed = kDefaultChanceSeed;   // --seed S
    bool firstOrder = false;                   // --first-order: the first-order answer in place of Monte Carlo's
    // Which of the options were given, for the command line's checks.
    bool levelGiven = false, drawsGiven = false, seedGiven = false;
};

// The draws a run may ask for.
inline constexpr std::size_t kFewestChanceDraws = 100;
// At most, as each draw holds some 56 bytes while its lake is screened, on every
// processor at once.
inline constexpr std::size_t kMostChanceDraws = 100000;

}  // namespace vorande
