/*
 * Takes a tenth off the opacity, stopping at zero: 0.95 gives 0.85 and a timer restart, 0.05 gives
 * 0 and the end.
 */
#include "foundation/widgets/fade_step.h"

#include <algorithm>

FadeStep fadeStep(double opacity, bool closesAtEnd)
{
    FadeStep step;
    if (opacity > 0.9)
        step.restartIntervalMs = 200;
    if (opacity < 0.1) {
        step.finished = true;
        step.setOpacity = !closesAtEnd;
    }
    step.opacity = std::max(0.0, opacity - 0.1);
    return step;
}
