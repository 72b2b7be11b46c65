/*
 * Builds the commands that turn title files into a DVD image; nothing is run here. Each function
 * returns a program, its arguments and its environment. They are meant to run in order: the
 * titleset, the table of contents over it, then the image of the finished folder.
 */
#include "authoring_steps.h"

namespace nebrisk {
namespace {

// Gives for example "pal+16:9" or "ntsc+4:3", the form dvdauthor's -v takes.
QString videoOption(const DiscSettings& settings)
{
    return QLatin1String(settings.standard == Standard::Pal ? "pal" : "ntsc") +
           QLatin1String(settings.aspect == Aspect::Wide16x9 ? "+16:9" : "+4:3");
}

// Starts from the system's environment so that PATH and the like remain; an inherited VIDEO_FORMAT
// is replaced.
QProcessEnvironment toolEnvironment(const DiscSettings& settings)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // dvdauthor reads the standard of the menus' table from here.
    env.insert(QStringLiteral("VIDEO_FORMAT"),
               QLatin1String(settings.standard == Standard::Pal ? "PAL" : "NTSC"));
    return env;
}

} // namespace

// Each file becomes a title of its own. For a.mpg and b.mpg: -t -v pal+16:9 -a ac3+en -f a.mpg -t
// -f b.mpg.
ToolRun titlesetRun(const QStringList& titleFiles, const QString& discFolder,
                    const DiscSettings& settings)
{
    QStringList args{QStringLiteral("-o"), discFolder};
    bool first = true;
    for (const QString& file : titleFiles) {
        args << QStringLiteral("-t");
        if (first) {
            // The titleset's attributes, given once for all its titles.
            args << QStringLiteral("-v") << videoOption(settings) << QStringLiteral("-a")
                 << QStringLiteral("ac3+en");
            first = false;
        }
        args << QStringLiteral("-f") << file;
    }
    return {QStringLiteral("dvdauthor"), args, toolEnvironment(settings)};
}

ToolRun tableOfContentsRun(const QString& discFolder, const DiscSettings& settings)
{
    return {QStringLiteral("dvdauthor"),
            {QStringLiteral("-o"), discFolder, QStringLiteral("-T")},
            toolEnvironment(settings)};
}

ToolRun imageRun(const QString& discFolder, const QString& imageFile, const DiscSettings& settings)
{
    // The "--" ends the options, so a folder name beginning with "-" is still read as a path.
    return {QStringLiteral("genisoimage"),
            {QStringLiteral("-dvd-video"), QStringLiteral("-quiet"), QStringLiteral("-V"),
             volumeLabel(settings.label), QStringLiteral("-o"), imageFile, QStringLiteral("--"),
             discFolder},
            toolEnvironment(settings)};
}

} // namespace nebrisk
