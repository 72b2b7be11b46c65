#include "engine_test_support.h"

#include "support/test_environment.h"

#include <QFile>

namespace ombrix::test {

Colour meanColour(const unsigned char* bitmap, int width, int x, int y, int w, int h)
{
    long long b = 0, g = 0, r = 0;
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) {
            const unsigned char* p = bitmap + 54 + (static_cast<long long>(j) * width + i) * 4;
            b += p[0];
            g += p[1];
            r += p[2];
        }
    const long long n = static_cast<long long>(w) * h;
    return {static_cast<int>(b / n), static_cast<int>(g / n), static_cast<int>(r / n)};
}

QString freshPath(const QString& name)
{
    static int serial = 0;
    const QString path = scratchFolder() + QStringLiteral("/out%1_").arg(++serial) + name;
    QFile::remove(path);
    return path;
}

} // namespace ombrix::test

#include "support/media_fixtures.h"

namespace ombrix::test {

QString rotatedCopy(const QString& source, const QString& name, int degrees)
{
    const QString path = scratchFolder() + QLatin1Char('/') + name;
    if (!QFile::exists(path))
        runProgram(QStringLiteral("ffmpeg"),
                   {"-nostdin", "-v", "error", "-y", "-i", source, "-c", "copy", "-metadata:s:v:0",
                    QStringLiteral("rotate=%1").arg(degrees), path});
    return path;
}

} // namespace ombrix::test
