// Playing a library record: a video in the player window, a music file in the music
// panel. The panel keeps plain pointers to the records of its play list, so the library
// holds them for it until the next hand.
#pragma once

#include "library/media_records.h"

// Plays `record` in the player window, titled with its name, and shows the window.
void playInVideoPlayer(const VideoRecord& record);

// Gives the panel `list` as its play list, then `chosen` to play, and shows it.
void playInMusicPanel(const QList<MusicRecord>& list, const MusicRecord& chosen);
