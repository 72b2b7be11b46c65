#include "conversion/media_file_dialog.h"

#include "foundation/desktop/file_filters.h"

#include <QFileDialog>
#include <QFileInfo>

namespace conversion {

namespace {

QString s_lastChosen = QStringLiteral(".");

struct Kind
{
    const char* title;
    QStringList extensions;
};

const QList<Kind>& kinds()
{
    static const QList<Kind> list = {
        {"MPEG4 files", {"mp4", "m4v"}},
        {"Quick Time files", {"mov"}},
        {"AVI Video files", {"avi"}},
        {"MKV files", {"mkv"}},
        {"WEBM Files", {"webm"}},
        {"Windows Media Video", {"wmv", "asf"}},
        {"Flash Video files", {"flv", "f4v"}},
        {"MPEG files", {"mpg", "mpeg", "dat", "vob", "vro"}},
        {"High-definition files", {"mts", "ts", "m2ts", "m2t", "tp", "trp", "mod", "tod"}},
        {"3GP files", {"3gp", "3g2"}},
        {"Real Media files", {"rm", "rmvb"}},
        {"Digital Video files", {"dv", "mxf", "dvr-ms", "wtv", "nsv", "ogv", "h264"}},
        {"MPEG Audio Files", {"mp3", "m4a", "m4b", "m4r", "mp2", "mpa", "aac"}},
        {"Windows Media Audio Files", {"wma"}},
        {"Lossless Audio Files", {"wav", "flac", "ape", "aif", "aiff"}},
        {"Other Audio Files", {"ogg", "mka", "ac3", "amr", "ra", "ram"}},
    };
    return list;
}

} // namespace

QString mediaFileFilters()
{
    QStringList all;
    for (const Kind& k : kinds())
        all += k.extensions;
    QStringList filters{desktop::fileFilter(QStringLiteral("All Supported Formats"), all)};
    for (const Kind& k : kinds())
        filters << desktop::fileFilter(QLatin1String(k.title), k.extensions);
    filters << QStringLiteral("All files (*)");
    return filters.join(QStringLiteral(";;"));
}

QStringList chooseMediaFiles(QWidget* parent)
{
    const QStringList chosen = QFileDialog::getOpenFileNames(
        parent, QString(), s_lastChosen, mediaFileFilters(), nullptr, QFileDialog::ReadOnly);
    if (!chosen.isEmpty())
        s_lastChosen = QFileInfo(chosen.first()).filePath();
    return chosen;
}

QString lastChosenFile()
{
    return s_lastChosen;
}

} // namespace conversion
