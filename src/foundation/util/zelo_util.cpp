/*
 * Finds the Resources folder, writes sizes and durations as text and sorts extensions into video
 * and audio. The folder and the list text are process-wide and live in function-local statics, so
 * they exist as soon as they are first asked for. One once-flag ties the two folder calls
 * together: whichever comes first spends it, and the folder is worked out from the application's
 * location only if that was getResourcePath().
 */
#include "foundation/util/zelo_util.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTime>

#include <mutex>

namespace {

// Written once: by the first getResourcePath() or by setResourcePath() before it.
QString& resourceFolder()
{
    static QString folder;
    return folder;
}

std::once_flag& resourceFolderKnown()
{
    static std::once_flag flag;
    return flag;
}

QString& listText()
{
    // Empty until setList() is first called; each call replaces the whole text.
    static QString text;
    return text;
}

// Only the extension is lower-cased, so entries in the lists have to be written in lower case to
// be found.
bool listed(const QStringList& list, const QString& extension)
{
    return list.contains(extension.toLower());
}

QString twoDecimals(double value, const char* unit)
{
    return QString::asprintf("%.2f%s", value, unit);
}

} // namespace

QString resourceFolderFor(const QString& applicationFolder)
{
    // "/opt/app/bin" gives "/opt/app/Resources", "/bin" gives "/Resources" and "bin" gives
    // "bin/Resources".
    const int slash = applicationFolder.lastIndexOf(QLatin1Char('/'));
    return (slash < 0 ? applicationFolder : applicationFolder.left(slash)) +
           QStringLiteral("/Resources");
}

// The object holds no data and belongs to the function, so callers must not delete it.
QZeloUtil* QZeloUtil::Instance()
{
    static QZeloUtil instance;
    return &instance;
}

QString QZeloUtil::getResourcePath()
{
    // Threads that arrive together wait here until one of them has filled in the folder. The
    // application object must exist by then, since its location is asked for.
    std::call_once(resourceFolderKnown(), [] {
        resourceFolder() = resourceFolderFor(QCoreApplication::applicationDirPath());
    });
    return resourceFolder();
}

void QZeloUtil::setResourcePath(const QString& folder)
{
    // Spends the flag without doing anything. Otherwise the first getResourcePath() afterwards
    // would overwrite the folder set here. If the flag is already spent, the new folder still
    // replaces the old one.
    std::call_once(resourceFolderKnown(), [] {});
    resourceFolder() = folder;
}

QString QZeloUtil::size2String(quint64 bytes)
{
    constexpr quint64 kb = 1024;
    constexpr quint64 mb = kb * 1024;
    constexpr quint64 gb = mb * 1024;
    const double b = static_cast<double>(bytes);
    // The comparisons are strict and go from the largest unit down: 1024 gives "1024.00B", 1025
    // gives "1.00KB" and 1536 gives "1.50KB".
    if (bytes > gb)
        return twoDecimals(b / gb, "GB");
    if (bytes > mb)
        return twoDecimals(b / mb, "MB");
    if (bytes > kb)
        return twoDecimals(b / kb, "KB");
    return twoDecimals(b, "B");
}

QString QZeloUtil::convertTime(quint64 milliseconds)
{
    const quint64 seconds = milliseconds / 1000;
    // QTime holds less than one day, so longer durations are turned away first. This also keeps
    // the seconds within an int.
    if (seconds >= 24 * 3600)
        return QString();
    const int s = static_cast<int>(seconds);
    // 3725000 ms are 3725 s, split into 1, 2 and 5 and shown as "01:02:05"; 65000 ms show as
    // "01:05". Milliseconds are passed on, but neither format shows them.
    const QTime time(s / 3600, (s / 60) % 60, s % 60, static_cast<int>(milliseconds % 1000));
    return time.toString(s < 3600 ? QStringLiteral("mm:ss") : QStringLiteral("hh:mm:ss"));
}

bool QZeloUtil::IsVideo(const QString& extension)
{
    // Built on the first call and kept. "wma" and "aiff" are in the audio list as well, so for
    // these both IsVideo() and IsMusic() answer true, and a caller that asks both decides by its
    // order.
    static const QStringList video = {
        QStringLiteral("asf"),  QStringLiteral("wm"),      QStringLiteral("wmp"),
        QStringLiteral("wmv"),  QStringLiteral("wma"),     QStringLiteral("ram"),
        QStringLiteral("rm"),   QStringLiteral("rmvb"),    QStringLiteral("rpm"),
        QStringLiteral("scm"),  QStringLiteral("realpix"), QStringLiteral("dat"),
        QStringLiteral("evo"),  QStringLiteral("mov"),     QStringLiteral("qt"),
        QStringLiteral("air"),  QStringLiteral("aiff"),    QStringLiteral("3g2"),
        QStringLiteral("3gp"),  QStringLiteral("3gp2"),    QStringLiteral("3gpp"),
        QStringLiteral("amr"),  QStringLiteral("amv"),     QStringLiteral("avi"),
        QStringLiteral("bik"),  QStringLiteral("csf"),     QStringLiteral("d2v"),
        QStringLiteral("dsm"),  QStringLiteral("dsv"),     QStringLiteral("ivf"),
        QStringLiteral("f4v"),  QStringLiteral("m1v"),     QStringLiteral("m2p"),
        QStringLiteral("m2ts"), QStringLiteral("m2v"),     QStringLiteral("m4b"),
        QStringLiteral("m4p"),  QStringLiteral("m4v"),     QStringLiteral("mkv"),
        QStringLiteral("mp4"),  QStringLiteral("mqv"),     QStringLiteral("mpe"),
        QStringLiteral("mpeg"), QStringLiteral("mpg"),     QStringLiteral("mts"),
        QStringLiteral("ogm"),  QStringLiteral("pmp"),     QStringLiteral("pmp2"),
        QStringLiteral("pss"),  QStringLiteral("pva"),     QStringLiteral("ratdvd"),
        QStringLiteral("smk"),  QStringLiteral("tp"),      QStringLiteral("tpr"),
        QStringLiteral("ts"),   QStringLiteral("vg2"),     QStringLiteral("vid"),
        QStringLiteral("vob"),  QStringLiteral("vp6"),     QStringLiteral("wv"),
        QStringLiteral("asm"),  QStringLiteral("avsts"),   QStringLiteral("divx"),
        QStringLiteral("dv"),   QStringLiteral("moi"),     QStringLiteral("swf"),
        QStringLiteral("flv"),  QStringLiteral("flic"),    QStringLiteral("fli"),
        QStringLiteral("flc"),
    };
    return listed(video, extension);
}

bool QZeloUtil::IsMusic(const QString& extension)
{
    static const QStringList audio = {
        QStringLiteral("mp1"),
        QStringLiteral("mp2"),
        QStringLiteral("mp3"),
        QStringLiteral("wma"),
        QStringLiteral("wav"),
        QStringLiteral("ogg"),
        QStringLiteral("m4a"),
        QStringLiteral("m4r"),
        QStringLiteral("aac"),
        QStringLiteral("aa"),
        QStringLiteral("ape"),
        QStringLiteral("flac"),
        QStringLiteral("fla"),
        QStringLiteral("mpc"),
        QStringLiteral("mp"),
        QStringLiteral("aif"),
        QStringLiteral("aifc"),
        QStringLiteral("aiff"),
        QStringLiteral("mid"),
        QStringLiteral("midi"),
        QStringLiteral("rmi"),
        QStringLiteral("snd"),
        QStringLiteral("au"),
        QStringLiteral("ra"),
        QStringLiteral("ac3"),
        QStringLiteral("a52"),
        QStringLiteral("dts"),
        QStringLiteral("dtswav"),
        QStringLiteral("apple lossless"),
    };
    return listed(audio, extension);
}

void QZeloUtil::setList(const QString& text)
{
    listText() = text;
}

QString QZeloUtil::getList()
{
    return listText();
}
