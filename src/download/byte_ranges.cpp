/*
 * Computes the part boundaries, from which the request headers are built, and parses the ranges
 * that servers answer with.
 */
#include "download/byte_ranges.h"

#include <QList>

namespace ombrix::download {

ByteRange partRange(qint64 fileLength, int part)
{
    // Integer division: 103 bytes give p = 20, so the parts are 0-20, 21-40, 41-60, 61-80 and
    // 81-102, the last taking the remainder.
    const qint64 p = fileLength / kPartCount;
    if (part == 0)
        return {0, p + 1};
    if (part < kPartCount - 1)
        return {part * p + 1, p};
    return {part * p + 1, fileLength - part * p - 1};
}

QByteArray rangeHeader(qint64 fileLength, int part, qint64 held)
{
    const ByteRange r = partRange(fileLength, part);
    // With 103 bytes, part 1 and 5 held, this asks for "bytes=26-40".
    QByteArray value = "bytes=" + QByteArray::number(r.first + held) + '-';
    if (part < kPartCount - 1)
        value += QByteArray::number(r.last());
    return value;
}

bool parseContentRange(const QByteArray& value, ContentRange& out)
{
    const QByteArray v = value.trimmed();
    if (!v.startsWith("bytes "))
        return false;
    const int dash = v.indexOf('-');
    const int slash = v.indexOf('/');
    // A missing slash is -1 and fails here too.
    if (dash < 0 || slash < dash)
        return false;
    bool a = false, b = false, c = false;
    // `out` is overwritten even when the result is false.
    out.first = v.mid(6, dash - 6).trimmed().toLongLong(&a);
    out.last = v.mid(dash + 1, slash - dash - 1).trimmed().toLongLong(&b);
    out.total = v.mid(slash + 1).trimmed().toLongLong(&c);
    return a && b && c && out.first >= 0 && out.last >= out.first && out.total > out.last;
}

} // namespace ombrix::download
