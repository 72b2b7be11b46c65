/*
 * Builds the filter string for choosing media files from one table of kinds. mediaFileFilter goes
 * over the table twice: first to gather every extension for the combined entry, then to write one
 * entry per kind in table order. fileFilter turns each extension list into patterns, so the table
 * holds bare extensions in lower case.
 */
#include "foundation/desktop/media_file_filter.h"

#include "foundation/desktop/file_filters.h"

#include <QStringList>

namespace desktop {

namespace {

// The title is read as Latin-1 when the filter is built, so it must stay within that character
// set.
struct Kind
{
    const char* title;
    QStringList extensions;
};

const QList<Kind>& kinds()
{
    // Built on the first call and shared afterwards. The order here is the order of the entries in
    // the dialog.
    static const QList<Kind> list = {
        {"Apple Video files", {"m4v"}},
        {"Apple Music files", {"m4a", "m4b", "m4p", "m4r"}},
        {"AVI Video files", {"avi"}},
        {"Audible Audio", {"aa"}},
        {"Adaptive Multi-Rate file", {"amr"}},
        {"Audible Enhanced Format", {"aax"}},
        {"MOD File", {"mod"}},
        {"TOD File", {"tod"}},
        {"High-definition files", {"mts", "ts", "m2ts", "m2t", "tp", "trp"}},
        {"MPEG4 files", {"mp4", "m4v"}},
        {"MPEG files", {"mpg", "mpeg"}},
        {"3GP files", {"3gp", "3g2"}},
        {"Windows Media Video", {"wmv", "asf"}},
        {"Real Media files", {"rm", "rmvb"}},
        {"Video CD files", {"dat"}},
        {"Quick Time files", {"mov"}},
        {"Flash Video files", {"flv", "f4v"}},
        {"MKV files", {"mkv"}},
        {"Digital Video files", {"dv"}},
        {"Microsoft Digital Video Recorder", {"dvr-ms"}},
        {"Raw h.264 Video files", {"h.264"}},
        {"Nullsoft Stream Video", {"nsv"}},
        {"Unprotected VOB Files", {"vob"}},
        {"MPEG Audio Files", {"mp3", "m4a", "mp2", "mpa"}},
        {"Windows Media Audio Files", {"wma"}},
        {"Advanced Audio Coding Files", {"aac"}},
        {"Audio Code 3 Files", {"ac3"}},
        {"Matroska Audio Files", {"mka"}},
        {"OGG Vorbis Audio Files", {"ogg"}},
        {"Audio Interleave File Format", {"aif", "aiff"}},
        {"Real Audio Files", {"ra", "ram"}},
        {"Tivo File", {"tivo"}},
        {"Lossless Audio Files", {"wav", "ape", "flac"}},
        {"WEBM Files", {"webm"}},
        {"OGV Files", {"ogv"}},
        {"MXF Files", {"mxf"}},
        {"VRO Files", {"vro"}},
        {"WTV", {"wtv"}},
    };
    return list;
}

} // namespace

QString mediaFileFilter()
{
    QStringList all;
    for (const Kind& kind : kinds()) {
        for (const QString& extension : kind.extensions) {
            // Some extensions belong to two kinds, such as "m4v" under Apple Video and MPEG4; the
            // combined entry names them once.
            if (!all.contains(extension))
                all.append(extension);
        }
    }
    // A Qt file dialog starts with the first filter unless told otherwise, so the combined entry
    // leads.
    QStringList filters{fileFilter(QStringLiteral("All Supported Formats"), all)};
    for (const Kind& kind : kinds())
        filters << fileFilter(QLatin1String(kind.title), kind.extensions);
    // Written out because fileFilter would turn "*" into "*.*", which misses names without a dot.
    filters << QStringLiteral("All files (*)");
    return filters.join(QStringLiteral(";;"));
}

} // namespace desktop
