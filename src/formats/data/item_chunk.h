// The remembered output format: the last format picked in the chooser, kept for the
// whole run in g_itemChunk and across runs in "/format/default.xml".
#pragma once

#include "formats/data/format_profile.h"

#include <QString>

class GobelItemChunk
{
public:
    GobelItemChunk();

    // Loads the three texts from the document; a document that is missing or cannot
    // be used is replaced by one holding the current values.
    void Init();
    // Rewrites the document from imagename, itemname and relevantfile.
    bool saveDefaultXML() const;
    // Back to the MP4 defaults, without writing.
    void setDefaultinfo();
    // Reads the profile document of relevantfile into `profile`.
    void getConvertXMLInfo();

    static QString documentPath();

    QString imagename;
    QString itemname;
    QString relevantfile;
    FormatProfile profile;
};

// The one remembered output format of the process.
extern GobelItemChunk g_itemChunk;
