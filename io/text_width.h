// How wide a text of the pictures' face (Arial) is, estimated without a font:
// the core lays out its pictures before any device measures them.
#pragma once

#include <string>

namespace vorande {

// Points. The digits of the face are all 0.556 em wide, so numbers come out
// exact; letters are estimated by their class of widths.
double TextWidthPoints(const std::string& text, int points);

}  // namespace vorande
