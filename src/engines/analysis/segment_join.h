// Joining downloaded segments into one file: a remux through libavformat that streams
// packet by packet and keeps the timestamps unbroken from one segment to the next.
#pragma once

#include <string>
#include <vector>

namespace quavix {

// The paths of a join list: lines "file '<path>'", a single quote written as '\''.
std::vector<std::string> readJoinList(const std::string& listPath);

// True when the file at path is read as a join reads each of its files and holds a
// picture or a sound stream to join: one file that needs no join is checked by this.
bool isJoinable(const std::string& path);

// True when piece is a fragmented-MP4 piece (its boxes of samples) whose samples are read
// after init, the initialisation piece that holds the headers all pieces share and no
// sample of its own: a piece without its headers is no media alone, with them it is.
bool isJoinablePiece(const std::string& init, const std::string& piece);

// Writes output anew from files (in order); kind is the container of the first file, as
// fileType() tells it. Returns 0 on success; output appears only when whole.
int joinFiles(const std::string& output, const std::vector<std::string>& files, int kind);

} // namespace quavix
