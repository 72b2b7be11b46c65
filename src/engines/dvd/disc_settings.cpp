/*
 * Turns the chosen settings into numbers, names and messages for the disc. The rate functions
 * share one capacity model: kDiscBytes times kUsable is filled by video plus kAudioKbps of audio,
 * so a change to one constant moves the rate, the size estimate and the longest duration together.
 * The path functions look at the file system but create nothing. nextOutputPath reduces a used
 * path to its base and hands it to freeOutputPath for the search.
 */
#include "disc_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace nebrisk {
namespace {

// Of the disc, the part that the title data may fill: the rest goes to navigation
// packets, multiplexing and the file system.
constexpr double kUsable = 0.95;

} // namespace

FrameFormat frameFormat(Standard standard)
{
    // The rate is a fraction, so that NTSC's 30000/1001 (about 29.97) stays exact.
    return standard == Standard::Pal ? FrameFormat{720, 576, 25, 1}
                                     : FrameFormat{720, 480, 30000, 1001};
}

int64_t estimatedBytes(int64_t totalDuration, int videoKbps)
{
    const double seconds = static_cast<double>(totalDuration) / 1e6;
    // Dividing by kUsable adds the overhead back: an hour at 4900 gives 3600 * 5092 * 125 / 0.95,
    // about 2.41 GB.
    return static_cast<int64_t>(seconds * (videoKbps + kAudioKbps) * 1000.0 / 8.0 / kUsable);
}

int videoBitRate(int64_t totalDuration)
{
    // An empty list has no duration to divide by, and the top rate suits it.
    if (totalDuration <= 0)
        return kMaxVideoKbps;
    const double seconds = static_cast<double>(totalDuration) / 1e6;
    // Two hours give 4.465e9 usable bytes * 8 / 1000 / 7200, about 4961 kbit/s; less 192 for
    // audio, 4769 is left for video. One hour would leave 9730, which is cut to 4900.
    const double kbps = static_cast<double>(kDiscBytes) * kUsable * 8.0 / 1000.0 / seconds;
    const int video = static_cast<int>(kbps) - kAudioKbps;
    if (video < kMinVideoKbps)
        return 0;
    return video > kMaxVideoKbps ? kMaxVideoKbps : video;
}

int64_t longestFit()
{
    const double kbps = kMinVideoKbps + kAudioKbps;
    // videoBitRate solved for time at the lowest rate: 35720000 kbit / 1692 is about 21111 s, or
    // 5:51:51.
    return static_cast<int64_t>(static_cast<double>(kDiscBytes) * kUsable * 8.0 / 1000.0 / kbps *
                                1e6);
}

QString volumeLabel(const QString& text)
{
    QString label;
    for (const QChar c : text.trimmed()) {
        if (label.size() == 32)
            break;
        const QChar u = c.toUpper();
        label += (u >= QLatin1Char('A') && u <= QLatin1Char('Z')) ||
                         (u >= QLatin1Char('0') && u <= QLatin1Char('9'))
                     ? u
                     : QLatin1Char('_');
    }
    return label.isEmpty() ? QStringLiteral("DVD") : label;
}

QString outputProblem(const QString& path, OutputKind kind)
{
    if (path.trimmed().isEmpty())
        return QStringLiteral("Choose where to save the disc.");
    const QFileInfo info(path);
    if (!info.isAbsolute())
        return QStringLiteral("Choose where to save the disc.");
    // exists() follows links, so a link with a missing target is caught only by isSymLink().
    if (info.exists() || info.isSymLink())
        return QStringLiteral("\"%1\" already exists. Choose a new name.").arg(info.fileName());
    if (!info.dir().exists())
        return QStringLiteral("The folder \"%1\" does not exist.").arg(info.path());
    // compare() returns 0 for equal text, so a true result means that the suffix differs.
    if (kind == OutputKind::Iso && info.suffix().compare(QLatin1String("iso"), Qt::CaseInsensitive))
        return QStringLiteral("A disc image is saved as a file ending in .iso.");
    return QString();
}

QString freeOutputPath(const QString& folder, const QString& base, OutputKind kind)
{
    const QDir dir(folder);
    auto taken = [&dir](const QString& name) {
        const QFileInfo folderForm(dir.filePath(name));
        const QFileInfo imageForm(dir.filePath(name + QStringLiteral(".iso")));
        return folderForm.exists() || folderForm.isSymLink() || imageForm.exists() ||
               imageForm.isSymLink();
    };
    QString name = base;
    // The number is always put on the original base, giving "DVD(2)" and not "DVD(1)(2)".
    for (int n = 1; taken(name); ++n)
        name = QStringLiteral("%1(%2)").arg(base).arg(n);
    return dir.filePath(kind == OutputKind::Iso ? name + QStringLiteral(".iso") : name);
}

QString nextOutputPath(const QString& path, OutputKind kind)
{
    const QFileInfo info(path);
    QString base = info.fileName();
    if (base.endsWith(QLatin1String(".iso"), Qt::CaseInsensitive))
        base.chop(4);
    // Only one number at the very end goes: "Trip(2)(3)" becomes "Trip(2)". A name such as
    // "(1).iso" leaves nothing, hence the fallback below.
    static const QRegularExpression copyNumber(QStringLiteral("\\(\\d+\\)$"));
    base.remove(copyNumber);
    if (base.isEmpty())
        base = QStringLiteral("DVD");
    return freeOutputPath(info.path(), base, kind);
}

QString durationText(int64_t microseconds)
{
    // Part seconds are dropped: 59.9 s shows as "0:59".
    const int64_t total = microseconds / 1000000;
    const int64_t h = total / 3600, m = total / 60 % 60, s = total % 60;
    if (h > 0)
        return QStringLiteral("%1:%2:%3")
            .arg(h)
            .arg(m, 2, 10, QLatin1Char('0'))
            .arg(s, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(m).arg(s, 2, 10, QLatin1Char('0'));
}

} // namespace nebrisk
