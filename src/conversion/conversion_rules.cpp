/*
 * Pure functions work out a row's names, size estimate, progress and shown frame. None of them
 * keeps state, and freeOutputPath learns what exists only by asking the callback it is given.
 */
#include "conversion/conversion_rules.h"

#include <algorithm>

namespace conversion {

QString nameWithExtension(const QString& name, const QString& extension)
{
    if (extension.isEmpty())
        return name;
    return baseOf(name) + QLatin1Char('.') + extension;
}

QString baseOf(const QString& name)
{
    // Only the last dot counts, so "a.b.mp4" gives "a.b".
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

namespace {

QString single(QString path)
{
    // One pass can leave pairs behind ("////" becomes "//"), so it repeats until none is left.
    while (path.contains(QLatin1String("//")))
        path.replace(QLatin1String("//"), QLatin1String("/"));
    return path;
}

} // namespace

QString freeOutputPath(const QString& folder, const QString& title, const QString& extension,
                       const PathTaken& taken)
{
    const QString base = baseOf(title);
    QString candidate = single(folder + QLatin1Char('/') + base + QLatin1Char('.') + extension);
    // The number always goes on the bare base, so "movie2" follows "movie1", not "movie12".
    for (int n = 1; taken(candidate); ++n) {
        candidate = single(folder + QLatin1Char('/') + base + QString::number(n) +
                           QLatin1Char('.') + extension);
    }
    return candidate;
}

QString estimatedSize(int64_t lengthUs, unsigned videoKbps, unsigned audioKbps, bool audioOnly)
{
    // 60 s at 1000 + 128 kbit/s is 141000 bytes a second, 8460000 bytes, and with the 2% "8.23MB".
    const uint64_t bytesPerSecond = (uint64_t(audioKbps) + videoKbps) * 1000 / 8;
    const uint64_t bytes = uint64_t(std::max<int64_t>(0, lengthUs)) * bytesPerSecond / 1000000;
    const double megabytes = (audioOnly ? double(bytes) : double(bytes) * 1.02) / 1048576.0;
    return QStringLiteral("%1MB").arg(megabytes, 0, 'f', 2);
}

QString remainingText(int64_t duration, int64_t position, uint64_t elapsedSeconds)
{
    uint64_t remaining = 0;
    // Extrapolates at the average speed so far: 25 of 100 after 10 s leaves 75 * 10 / 25 = 30 s.
    // The guard prevents division by zero and unsigned wrap.
    if (position > 0 && position < duration)
        remaining = uint64_t(duration - position) * elapsedSeconds / uint64_t(position);
    auto two = [](uint64_t v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    return QStringLiteral("Remaining:%1:%2:%3")
        .arg(two(remaining / 3600), two(remaining % 3600 / 60), two(remaining % 60));
}

int percentOf(int64_t duration, int64_t position)
{
    if (duration <= 0 || position <= 0)
        return 0;
    return std::min(100, int(double(position) / double(duration) * 100));
}

QSize displayedFrame(unsigned width, unsigned height, int aspectX, int aspectY)
{
    QSize size{int(width), int(height)};
    if (aspectX <= 0 || aspectY <= 0)
        return size;
    // One side grows and neither shrinks. For 720 x 576 at 16:9, 6480 < 9216 widens to 9216 / 9 =
    // 1024; for 720 x 480 at 4:3 the height becomes 2160 / 4 = 540.
    const uint64_t ax = uint64_t(aspectX), ay = uint64_t(aspectY);
    if (ay * width < ax * height)
        size.setWidth(int(ax * height / ay));
    else
        size.setHeight(int(ay * width / ax));
    return size;
}

} // namespace conversion
