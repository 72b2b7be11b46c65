// Playing a library record: a video in the player window, a music file in the music
// panel. The panel keeps plain pointers to the records of its play list, so the library
// holds them for it until the next hand.
#pragma once

#include "library/media_records.h"

class QObject;

// Plays `record` in the player window, titled with its name, and shows the window.
void playInVideoPlayer(const VideoRecord& record);

// Gives the panel `list` as its play list, then `chosen` to play, and shows it; `view`
// is the view whose tiles the list is, in the order they stand.
void playInMusicPanel(const QObject* view, const QList<MusicRecord>& list,
                      const MusicRecord& chosen);
// When the panel plays from `view`, takes `list` as its play list in place of the one
// it had, the song played staying: for the tiles stood in another order or searched.
void followInMusicPanel(const QObject* view, const QList<MusicRecord>& list);
