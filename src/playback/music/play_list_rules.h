// Which song of a play list comes next, before, or by chance.
#pragma once

namespace playback {

// The entry after `current` of `count`, wrapping to the first; -1 for an empty list.
// A current of -1 (not in the list) gives the first.
int nextSong(int current, int count);
// The entry before, wrapping to the last; -1 (not in the list) gives the last.
int previousSong(int current, int count);

} // namespace playback
