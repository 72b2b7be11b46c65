// Deleting a library file from the disk after the user agreed, and telling the user
// when it could not be done.
#pragma once

#include <QString>

enum class DeleteOutcome { Cancelled, Deleted, Failed };

// Asks with the video or the music delete question; on OK removes `path`. A file that
// stays on the disk is a failure, which a warning box reports.
DeleteOutcome askAndDelete(bool music, const QString& path);
