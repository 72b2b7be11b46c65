// One step of a window's fade-out: what the next opacity is and what the timer does.
#pragma once

struct FadeStep
{
    double opacity = 1.0;      // the opacity to set
    bool setOpacity = true;    // false: leave the opacity as it is
    int restartIntervalMs = 0; // above 0: restart the fade timer with this interval
    bool finished = false;     // the fade has ended: stop the timer
};

// The first step after the opaque pause switches to quick steps of 200 ms; each step
// takes a tenth off. Below a tenth the fade ends; a box that closes at the end leaves
// the opacity, a dialog that stays takes its last tenth off.
FadeStep fadeStep(double opacity, bool closesAtEnd);
