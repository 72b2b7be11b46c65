// The general preferences: ten values read from "Preferences.xml" in the Resources
// folder. Its "User" section holds the values in force, its "Default" section the
// factory values; saving writes the "User" values back.
#pragma once

#include <QString>

class Preferences
{
public:
    // The one store, which reads the document when first asked for.
    static Preferences* Instance();

    // Reads the document into the values; a missing or broken document changes nothing.
    static void Init();
    // Writes the "User" values into the document's "User" section; always 0.
    static int SavePreferences();

    // The document's path.
    static QString documentPath();

    static QString s_DownloadPath;
    static QString s_ConvertPath;
    static int s_MaxtaskNumber;
    static bool s_showDeleteWindow;
    static bool s_showCloseTipWindow;
    static bool s_showSucessWindow;
    static int s_updataTime;
    static bool s_closeToTray;
    static QString s_SanpshotPath;
    static QString s_imageFormat;

    static QString def_DownloadPath;
    static QString def_ConvertPath;
    static int def_MaxtaskNumber;
    static bool def_showDeleteWindow;
    static bool def_showCloseTipWindow;
    static bool def_showSucessWindow;
    static int def_updataTime;
    static bool def_closeToTray;
    static QString def_SanpshotPath;
    static QString def_imageFormat;

private:
    Preferences();
};
