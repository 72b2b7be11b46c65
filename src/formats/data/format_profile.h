// The encoding values of one output format, as its profile document under
// "/format/XML/" gives them: encoders, size, rates, engine format and file extension.
#pragma once

#include <QString>

struct FormatProfile
{
    bool hasVideo = false; // false for a profile whose root says OnlyAudio="Y"
    QString V_Encoder;
    QString V_Resolution;
    QString V_FrameRate;
    QString V_BitRate;
    QString A_Encoder;
    QString A_Channel;
    QString A_SampleRate;
    QString A_BitRate;
    QString V_Format;
    QString V_Extend;
};

// The profile document of a format's relevantfile, under the Resources folder.
QString formatProfilePath(const QString& relevantFile);

// Fills `profile` from the document at `path`. A document that cannot be read or
// parsed, or whose root has no child element, leaves `profile` as it was and
// returns false.
bool readFormatProfile(const QString& path, FormatProfile& profile);

// Sets `extension` to the V_Extend of the profile's last "VIDIO_FOMAT_INFO" and leaves
// it as it was when there is none. Returns false, as readFormatProfile, for a document
// that cannot be used.
bool readProfileExtension(const QString& path, QString& extension);
