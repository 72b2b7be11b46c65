// Finds the picture paths that source code names, and the pieces of paths that it
// glues together (which a scan cannot follow).
#pragma once

#include <QString>
#include <QVector>

namespace ombrix::test {

struct SourceLiteral
{
    QString file;
    int line = 0;
    QString text; // adjacent literals ("a" "b") joined
};

// The string literals of C++ source text, comments skipped.
QVector<SourceLiteral> stringLiterals(const QString& source, const QString& file = QString());

struct PictureScan
{
    QVector<SourceLiteral> paths;     // whole picture paths: "/images/x.png"
    QVector<SourceLiteral> fragments; // "/images/" + name + ".png" and the like
};

// Scans one literal list, or every .cpp and .h below `folder`.
PictureScan scanLiterals(const QVector<SourceLiteral>& literals);
PictureScan scanSources(const QString& folder);

} // namespace ombrix::test
