/*
 * Turns header text into name and value pairs in line order, dropping a line that fails a check
 * instead of refusing the whole text.
 */
#include "download/request_headers.h"

#include <algorithm>

namespace ombrix::download {

RequestHeaders parseHeaderLines(const QByteArray& lines)
{
    RequestHeaders out;
    for (QByteArray line : lines.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        const int colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed();
        // Only the first colon splits the line, so "a: b:c" gives the value "b:c".
        const QByteArray value = line.mid(colon + 1).trimmed();
        const bool token = std::all_of(name.begin(), name.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                   c == '-' || c == '_';
        });
        // Where char is signed, bytes from 0x80 up are negative and would count as control
        // characters without the cast.
        const bool plain = std::none_of(value.begin(), value.end(), [](char c) {
            return (static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7f;
        });
        if (token && plain)
            out.append({name, value});
    }
    return out;
}

} // namespace ombrix::download
