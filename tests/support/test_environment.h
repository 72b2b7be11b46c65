// A throw-away home and Resources folder for one test process, so that tests may run
// side by side.
#pragma once

#include <QString>

namespace ombrix::test {

// The private home of this test process; HOME and the XDG folders point into it.
QString homeFolder();

// A private copy of the staged Resources folder, made on first use.
QString resourceFolder();

// The staged Resources folder of the build, read-only for tests.
QString stagedResourceFolder();

// A folder for scratch files of this process; removed at exit.
QString scratchFolder();

// Copies every file below `from`, hidden ones too, to the same place below `to`.
void copyTree(const QString& from, const QString& to);

} // namespace ombrix::test
