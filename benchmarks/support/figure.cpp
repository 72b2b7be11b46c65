/*
 * Turns measured values into single text lines on stdout and hands the verdict back to the caller.
 * The three figure functions differ in what they judge: the ratio to the peer, the value itself,
 * or the difference from the peer. Each passes that number to Target::met and the formatted texts
 * to print, which returns the verdict unchanged.
 */
#include "support/figure.h"

#include <cmath>
#include <cstdio>

namespace ombrix::bench {
namespace {

std::string number(double v)
{
    char text[32];
    const double a = std::fabs(v);
    // Small values get more decimals: 0.0042 prints as "0.0042", 3.14159 as "3.142" and 12.34 as
    // "12.3". Zero is kept out of the first case and prints as "0.000".
    std::snprintf(text, sizeof text, a != 0 && a < 0.01 ? "%.4f" : a < 10 ? "%.3f" : "%.1f", v);
    return text;
}

std::string withUnit(double v, const std::string& unit)
{
    return unit.empty() ? number(v) : number(v) + " " + unit;
}

// figure | area | what | ours | peer | ratio | target | pass or miss
bool print(const std::string& area, const std::string& what, const std::string& ours,
           const std::string& peer, const std::string& ratio, const std::string& target, bool met)
{
    std::printf("figure | %s | %s | %s | %s | %s | %s | %s\n", area.c_str(), what.c_str(),
                ours.c_str(), peer.empty() ? "-" : peer.c_str(),
                ratio.empty() ? "-" : ratio.c_str(), target.c_str(), met ? "pass" : "MISS");
    // Flushed line by line, because stdout is fully buffered when it goes to a pipe or file.
    std::fflush(stdout);
    return met;
}

std::string peerText(const Peer& peer, const std::string& unit)
{
    return peer.name + " " + withUnit(peer.value, unit);
}

} // namespace

bool Target::met(double measured) const
{
    // Without this an infinite value would meet any at-least target.
    if (!std::isfinite(measured))
        return false;
    // For a range both ends count as met, and `bound` plays no part.
    if (range)
        return measured >= value && measured <= upper;
    return bound == Bound::AtMost ? measured <= value : measured >= value;
}

std::string Target::text() const
{
    if (range)
        return number(value) + " to " + number(upper);
    return (bound == Bound::AtMost ? "<= " : ">= ") + number(value);
}

bool ratioFigure(const std::string& area, const std::string& what, double ours,
                 const std::string& unit, const Peer& peer, Target target)
{
    // A peer value of zero gives NAN, which Target::met turns into a miss.
    const double ratio = peer.value != 0 ? ours / peer.value : NAN;
    return print(area, what, withUnit(ours, unit), peerText(peer, unit), number(ratio),
                 "ratio " + target.text(), target.met(ratio));
}

bool plainFigure(const std::string& area, const std::string& what, double ours,
                 const std::string& unit, Target target, const Peer* peer)
{
    std::string peerLine, ratio;
    if (peer) {
        peerLine = peerText(*peer, unit);
        // An empty ratio is printed as "-"; the verdict rests on `ours` alone, so a zero peer does
        // not change it.
        ratio = peer->value != 0 ? number(ours / peer->value) : std::string();
    }
    return print(area, what, withUnit(ours, unit), peerLine, ratio,
                 target.text() + (unit.empty() ? "" : " " + unit), target.met(ours));
}

bool differenceFigure(const std::string& area, const std::string& what, double ours,
                      const std::string& unit, const Peer& peer, Target target)
{
    const double difference = ours - peer.value;
    return print(area, what, withUnit(ours, unit), peerText(peer, unit),
                 "diff " + number(difference), "diff " + target.text(), target.met(difference));
}

void note(const std::string& text)
{
    std::printf("  %s\n", text.c_str());
    std::fflush(stdout);
}

} // namespace ombrix::bench
