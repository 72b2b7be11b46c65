/*
 * Steps through a list with wrap-around; an index past the end also wraps: 7 of 5 entries gives 0
 * as next and 4 as previous.
 */
#include "playback/music/play_list_rules.h"

namespace playback {

int nextSong(int current, int count)
{
    if (count <= 0)
        return -1;
    const int next = current + 1;
    return next >= count || next < 0 ? 0 : next;
}

int previousSong(int current, int count)
{
    if (count <= 0)
        return -1;
    const int previous = current - 1;
    return previous < 0 || previous >= count ? count - 1 : previous;
}

} // namespace playback
