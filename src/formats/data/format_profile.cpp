/*
 * Reads output format profiles, either all encoding values or just the file extension. Both
 * readers accept a document by the same root test before they touch the caller's variables, so a
 * rejected profile changes nothing.
 */
#include "formats/data/format_profile.h"

#include "formats/data/xml_file.h"

#include "foundation/util/zelo_util.h"

#include <QDomElement>

namespace {

// The root of a usable profile: one that parses and has a child element.
QDomElement profileRoot(const formats::XmlFile& file)
{
    // A null element is the signal for an unusable profile, and both readers turn it into false.
    if (!file.parsed)
        return {};
    QDomElement root = file.document.documentElement();
    if (root.isNull() || root.firstChildElement().isNull())
        return {};
    return root;
}

} // namespace

QString formatProfilePath(const QString& relevantFile)
{
    return QZeloUtil::getResourcePath() + QStringLiteral("/format/XML/") + relevantFile;
}

bool readFormatProfile(const QString& path, FormatProfile& profile)
{
    const formats::XmlFile file = formats::readXmlFile(path);
    const QDomElement root = profileRoot(file);
    if (root.isNull())
        return false;
    // Only an exact "Y" marks a profile as audio only; a missing attribute, "N" or "y" leaves
    // hasVideo true.
    profile.hasVideo = root.attribute(QStringLiteral("OnlyAudio")) != QLatin1String("Y");
    // Elements may come in any order, and a repeated one overwrites the earlier values. A missing
    // attribute clears its field, but if a whole element is absent its fields keep what the caller
    // had in them.
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.tagName() == QLatin1String("STANDARD_QUALITY_VALUE")) {
            profile.V_Encoder = e.attribute(QStringLiteral("V_Encoder"));
            profile.V_Resolution = e.attribute(QStringLiteral("V_Resolution"));
            profile.V_FrameRate = e.attribute(QStringLiteral("V_FrameRate"));
            profile.V_BitRate = e.attribute(QStringLiteral("V_BitRate"));
            profile.A_Encoder = e.attribute(QStringLiteral("A_Encoder"));
            profile.A_Channel = e.attribute(QStringLiteral("A_Channel"));
            profile.A_SampleRate = e.attribute(QStringLiteral("A_SampleRate"));
            profile.A_BitRate = e.attribute(QStringLiteral("A_BitRate"));
        } else if (e.tagName() == QLatin1String("VIDIO_FOMAT_INFO")) {
            profile.V_Format = e.attribute(QStringLiteral("V_Format"));
            profile.V_Extend = e.attribute(QStringLiteral("V_Extend"));
        }
    }
    return true;
}

bool readProfileExtension(const QString& path, QString& extension)
{
    const formats::XmlFile file = formats::readXmlFile(path);
    const QDomElement root = profileRoot(file);
    if (root.isNull())
        return false;
    // Runs to the end so that the last element wins, as in readFormatProfile: "avi" followed by
    // "mp4" gives "mp4". An element without the attribute sets an empty extension.
    for (QDomElement e = root.firstChildElement(QStringLiteral("VIDIO_FOMAT_INFO")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("VIDIO_FOMAT_INFO")))
        extension = e.attribute(QStringLiteral("V_Extend"));
    return true;
}
