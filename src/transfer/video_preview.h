// Plays a listed file for the user, as every page does: in the application's video
// player window, titled with the file's name.
#pragma once

#include <QString>

#include <functional>

void playTransferVideo(const QString& path);

// Puts another player in place, for a test; an empty function restores the usual one.
void setTransferVideoPlayer(std::function<void(const QString& path, const QString& title)> player);
