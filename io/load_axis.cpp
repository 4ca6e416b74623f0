#include "io/load_axis.h"

#include <algorithm>
#include <cmath>

#include "io/text_width.h"

namespace vorande {

double NiceStep(double rough)
{
    if (!(rough > 0) || !std::isfinite(rough)) return 1;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 5.0})
        if (factor * power >= rough * (1 - 1e-12)) return factor * power;
    return 10 * power;
}

std::string StepPicture(double step)
{
    const int decimals = std::clamp(static_cast<int>(std::ceil(-std::log10(step) - 1e-9)), 0, 6);
    return decimals == 0 ? "#,##0" : "#,##0." + std::string(static_cast<std::size_t>(decimals), '0');
}

LoadAxisSteps ChooseLoadAxis(double loadEnd, const LoadAxisSpacing& spacing, const Separators& separators)
{
    LoadAxisSteps axis;
    axis.step = NiceStep(loadEnd / std::clamp(spacing.widthPoints / spacing.pointsPerStep, 2.0, spacing.maxSteps));
    for (int widened = 0; widened < 8; ++widened) {
        axis.max = std::ceil(loadEnd / axis.step * (1 - 1e-12)) * axis.step;
        axis.lastNumber = FormatNumber(axis.max, StepPicture(axis.step), separators);
        const double stepPoints = spacing.widthPoints * axis.step / axis.max;
        if (TextWidthPoints(axis.lastNumber, spacing.tickPoints) + spacing.gapPoints <= stepPoints) break;
        axis.step = NiceStep(axis.step * 1.5);
    }
    return axis;
}

}  // namespace vorande
