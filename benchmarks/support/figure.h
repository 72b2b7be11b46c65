// One measured figure of a benchmark, printed in the one line format that scripts/bench
// gathers into its summary: what was measured, our figure, the peer's (the same job done
// by a well-known program) where there is one, their ratio, the target and whether it
// was met.
#pragma once

#include <string>

namespace ombrix::bench {

// Which side of its target a value must stay on.
enum class Bound { AtMost, AtLeast };

struct Target
{
    Bound bound;
    double value;
    // For a range ("0.95 to 1.05"), `value` is its lower end and this its upper one.
    double upper = 0;
    bool range = false;

    static Target atMost(double v) { return {Bound::AtMost, v}; }
    static Target atLeast(double v) { return {Bound::AtLeast, v}; }
    static Target within(double low, double high) { return {Bound::AtLeast, low, high, true}; }
    bool met(double measured) const;
    std::string text() const;
};

struct Peer
{
    std::string name; // as "ffmpeg -preset veryfast"
    double value = 0;
};

// Judges the ratio of our figure to the peer's against `target`, and prints the line.
// Returns whether the target was met.
bool ratioFigure(const std::string& area, const std::string& what, double ours,
                 const std::string& unit, const Peer& peer, Target target);

// Judges our figure itself against `target` (a peer, when given, is printed beside it).
bool plainFigure(const std::string& area, const std::string& what, double ours,
                 const std::string& unit, Target target, const Peer* peer = nullptr);

// Judges the difference of our figure from the peer's (ours - peer) against `target`.
bool differenceFigure(const std::string& area, const std::string& what, double ours,
                      const std::string& unit, const Peer& peer, Target target);

// A line of context (the load, what was made) that is no figure.
void note(const std::string& text);

} // namespace ombrix::bench
