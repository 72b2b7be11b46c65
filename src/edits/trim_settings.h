// Which sections of an item's timeline are kept, or deleted.
#pragma once

#include <vector>

struct TrimValue
{
    double start = 0; // fractions of the duration
    double end = 0;
};

struct TrimSettings
{
    bool keep = true; // true: the sections are kept; false: they are cut away
    std::vector<TrimValue> sections;
};
