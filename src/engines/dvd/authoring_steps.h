// The programs that turn encoded titles into a disc, as argument lists: no path or
// label ever passes through a shell.
#pragma once

#include "disc_settings.h"

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace nebrisk {

struct ToolRun
{
    QString program;
    QStringList arguments;
    QProcessEnvironment environment;
};

// The titles, one a file in order, into the titleset of the DVD folder `discFolder`.
ToolRun titlesetRun(const QStringList& titleFiles, const QString& discFolder,
                    const DiscSettings& settings);
// The table of contents that makes `discFolder` a playable disc.
ToolRun tableOfContentsRun(const QString& discFolder, const DiscSettings& settings);
// The ISO image `imageFile` of `discFolder`, with the disc's volume label.
ToolRun imageRun(const QString& discFolder, const QString& imageFile, const DiscSettings& settings);

} // namespace nebrisk
