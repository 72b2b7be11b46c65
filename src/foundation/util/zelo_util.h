// The application-wide helpers: the Resources folder, size and duration texts, and
// telling video and audio files apart by their extension.
#pragma once

#include <QString>
#include <QtGlobal>

// The Resources folder that belongs to an application in `applicationFolder`: its
// parent's "Resources" (a folder name without "/" is taken whole).
QString resourceFolderFor(const QString& applicationFolder);

class QZeloUtil
{
public:
    static QZeloUtil* Instance();

    // The Resources folder beside the application's folder, without a trailing "/".
    // Every resource path is this plus a path that begins with "/".
    static QString getResourcePath();
    // Puts the Resources folder somewhere else, for a test process of its own.
    static void setResourcePath(const QString& folder);

    // "1.50KB": two decimals, units of 1024; a count at a boundary keeps the smaller unit.
    static QString size2String(quint64 bytes);
    // "mm:ss" below an hour, else "hh:mm:ss"; empty from 24 hours on.
    static QString convertTime(quint64 milliseconds);

    // `extension` as QFileInfo::suffix() gives it, in any case, without the dot.
    static bool IsVideo(const QString& extension);
    static bool IsMusic(const QString& extension);

    // The folder segment between the Resources folder and a dialog's background path.
    static QString Update() { return QString(); }

    static void setList(const QString& text);
    static QString getList();

private:
    QZeloUtil() = default;
};
