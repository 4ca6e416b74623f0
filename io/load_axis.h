// The load axis of the load-response and the chance pictures: its step, 1,
// 2 or 5 times a power of ten, and its end, chosen for the width it is drawn
// across and the numbers under its ticks.
#pragma once

#include <string>

#include "model/number_text.h"

namespace vorande {

// The steps of an axis: 1, 2 or 5 times a power of ten, the smallest at
// least `rough`; and the picture of a tick's number, with as many decimals
// as the step needs.
double NiceStep(double rough);
std::string StepPicture(double step);

// How a load axis is to be spaced: a step about every pointsPerStep of
// widthPoints (at least 2, at most maxSteps steps), and the space of
// gapPoints to keep after the last number, drawn in tickPoints.
struct LoadAxisSpacing {
    double widthPoints = 0;
    double pointsPerStep = 0;
    double maxSteps = 0;
    int tickPoints = 0;
    double gapPoints = 0;
};

// A load axis from 0 past loadEnd spaced so, the step widened while the last
// number would not keep its gap to the next.
struct LoadAxisSteps {
    double step = 1;
    double max = 1;
    std::string lastNumber;  // the last tick's number, as drawn
};
LoadAxisSteps ChooseLoadAxis(double loadEnd, const LoadAxisSpacing& spacing, const Separators& separators);

}  // namespace vorande
