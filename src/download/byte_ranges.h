// The five byte ranges a file is fetched in, and the checks of what a server answers
// for one of them.
#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace ombrix::download {

constexpr int kPartCount = 5;

// Part i of a file of `length` bytes: the first is one byte longer than length / 5,
// the last takes the rest, and together they tile the file.
struct ByteRange
{
    qint64 first = 0;  // first byte of the part in the file
    qint64 length = 0; // bytes in the part

    qint64 last() const { return first + length - 1; }
};

ByteRange partRange(qint64 fileLength, int part);

// The Range header value asking for the rest of `part` when its file already holds
// `held` bytes; the last part asks with an open end.
QByteArray rangeHeader(qint64 fileLength, int part, qint64 held);

// A Content-Range value "bytes first-last/total" taken apart; false for anything else
// (an unknown total included).
struct ContentRange
{
    qint64 first = -1;
    qint64 last = -1;
    qint64 total = -1;
};
bool parseContentRange(const QByteArray& value, ContentRange& out);

} // namespace ombrix::download
