// The request headers that a page's analysis asks its streams to be fetched with, and
// their text form "Name: value" a line.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

using RequestHeaders = QList<QPair<QByteArray, QByteArray>>;

namespace ombrix::download {

// Lines that are not "Name: value", names that are not plain tokens and values that
// hold control characters are left out.
RequestHeaders parseHeaderLines(const QByteArray& lines);

} // namespace ombrix::download
