// Which streams of an item are used: the program (a DVD title), its video stream, the
// audio track and the subtitle source.
#pragma once

#include <QString>

struct SubtitleValueInfo
{
    int program_index = 0;
    int video_index = 0;
    int audio_index = 0;
    // With n = subtitle_count: 0 none, 1..n embedded track 0..n-1, n+1 closed captions,
    // above that the file subtitle_path.
    int subtitle_index = 0;
    int subtitle_count = 0;
    QString subtitle_path;
};
