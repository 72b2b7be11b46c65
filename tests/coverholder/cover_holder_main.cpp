// ombrix-cover-holder PICTURE: holds the cover file of PICTURE's bytes as a music record
// of the Library does, prints the cover file's path and waits until it is killed.
#include "library/cover_files.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: ombrix-cover-holder PICTURE\n");
        return 2;
    }
    QCoreApplication app(argc, argv);
    QFile picture(QString::fromLocal8Bit(argv[1]));
    if (!picture.open(QIODevice::ReadOnly))
        return 2;
    const QString cover = holdCoverFile(coverFolder(), picture.readAll());
    if (cover.isEmpty())
        return 1;
    std::printf("%s\n", QFile::encodeName(cover).constData());
    std::fflush(stdout);
    return QCoreApplication::exec();
}
