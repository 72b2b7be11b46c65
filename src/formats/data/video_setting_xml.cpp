/*
 * Looks up one device format in the encoder settings document and turns its XML attributes into
 * records of display texts. The readers share one path: findDeviceFormat reads the document anew
 * on each call, child picks the wanted element, and a null element at either step ends in a null
 * result. Choices and presets get their units from the same addUnit, so a preset's text can be
 * found among the choices by exact comparison.
 */
#include "formats/data/video_setting_xml.h"

#include "formats/data/xml_file.h"
#include "formats/formats_log.h"

#include "foundation/util/zelo_util.h"

#include <QDomElement>

// One record per reader lets a GetFormatInfo call run while a QualitySet from GetQuality is still
// in use. Each pointer is null until its reader first runs.
std::unique_ptr<FormatAllInfo> QVideoSettingXml::m_formatInfo;
std::unique_ptr<QualitySet> QVideoSettingXml::m_highQualitySet;
std::unique_ptr<FileFormatInfo> QVideoSettingXml::m_fileFormatInfo;

namespace {

// These names serve twice: as the attributes to read and as the keys by which addUnit picks a
// unit.
const QString kVEncoder = QStringLiteral("V_Encoder");
const QString kVResolution = QStringLiteral("V_Resolution");
const QString kVFrameRate = QStringLiteral("V_FrameRate");
const QString kVBitRate = QStringLiteral("V_BitRate");
const QString kAEncoder = QStringLiteral("A_Encoder");
const QString kAChannel = QStringLiteral("A_Channel");
const QString kASampleRate = QStringLiteral("A_SampleRate");
const QString kABitRate = QStringLiteral("A_BitRate");

bool keepsSource(const QString& value)
{
    return value == QLatin1String("Original") || value == QLatin1String("Auto");
}

// The element of one device format, with the document that holds it.
struct DeviceFormat
{
    // Kept beside the element so that the tree it belongs to lives as long as the result.
    formats::XmlFile file;
    QDomElement element; // null when the document lists no such device format

    QDomElement child(const QString& tag) const
    {
        // firstChildElement with an empty tag would return the first child of whatever name, so an
        // empty tag has to yield null here. A null element has no children, so an unknown device
        // format also ends in null.
        return tag.isEmpty() ? QDomElement() : element.firstChildElement(tag);
    }
};

DeviceFormat findDeviceFormat(const QString& devFormat)
{
    DeviceFormat device{formats::readXmlFile(QVideoSettingXml::encoderSettingsPath()), {}};
    if (!device.file.opened)
        qCDebug(lcFormats) << "cannot open" << QVideoSettingXml::encoderSettingsPath();
    // When the file could not be opened, the root is null, the loop does not run and the element
    // stays null.
    const QDomElement root = device.file.document.documentElement();
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        // The tag name of the entry does not matter; the comparison is case-sensitive and the
        // first match wins.
        if (e.attribute(QStringLiteral("DevFormat")) == devFormat) {
            device.element = e;
            break;
        }
    }
    return device;
}

bool isOnlyAudio(const QDomElement& device)
{
    // A missing attribute reads as empty and therefore counts as a format with video.
    return device.attribute(QStringLiteral("OnlyAudio")) == QLatin1String("Y");
}

} // namespace

QString QVideoSettingXml::encoderSettingsPath()
{
    return QZeloUtil::getResourcePath() + QStringLiteral("/VideoSetting.xml");
}

QStringList QVideoSettingXml::analysisTextInfo(const QString& text)
{
    QStringList pieces;
    // "1280*720, ,640*480," gives "1280*720" and "640*480"; the blank piece and the one after the
    // last comma are dropped.
    for (const QString& piece : text.split(QLatin1Char(','))) {
        const QString trimmed = piece.trimmed();
        if (!trimmed.isEmpty())
            pieces.append(trimmed);
    }
    return pieces;
}

QStringList QVideoSettingXml::analysisTextInfo(const QString& text, const QString& key)
{
    QStringList pieces = analysisTextInfo(text);
    // With the key V_FrameRate, "Original,25" becomes "Original" and "25 fps".
    for (QString& piece : pieces)
        piece = addUnit(piece, key);
    return pieces;
}

// fillAttributeSetting later cuts the number off at the first letter of the unit ('f', 'k' or
// 'H'), so a change of these units, even of their case, has to be made there too.
QString QVideoSettingXml::addUnit(const QString& value, const QString& key)
{
    const QString trimmed = value.trimmed();
    if (keepsSource(trimmed))
        return trimmed;
    if (key == kVFrameRate)
        return trimmed + QStringLiteral(" fps");
    if (key == kVBitRate || key == kABitRate)
        return trimmed + QStringLiteral(" kbps");
    if (key == kASampleRate)
        return trimmed + QStringLiteral(" HZ");
    return trimmed;
}

FormatAllInfo* QVideoSettingXml::GetFormatAllInfo(const QString& devFormat)
{
    // Replaced before the first check, so a pointer from an earlier call becomes invalid even when
    // this call returns null.
    m_formatInfo = std::make_unique<FormatAllInfo>();
    // An element without a DevFormat attribute reads as empty and would match an empty name.
    if (devFormat.isEmpty())
        return nullptr;
    const DeviceFormat device = findDeviceFormat(devFormat);
    const QDomElement values = device.child(QStringLiteral("ATTRIBUTE_VALUE"));
    if (values.isNull())
        return nullptr;
    FormatAllInfo& info = *m_formatInfo;
    info.onlyAudio = isOnlyAudio(device.element);
    // For an audio format the four video lists stay empty, which also empties the video combo
    // boxes of the dialog.
    if (!info.onlyAudio) {
        info.V_Encoder = analysisTextInfo(values.attribute(kVEncoder));
        info.V_Resolution = analysisTextInfo(values.attribute(kVResolution));
        info.V_FrameRate = analysisTextInfo(values.attribute(kVFrameRate), kVFrameRate);
        info.V_BitRate = analysisTextInfo(values.attribute(kVBitRate), kVBitRate);
    }
    info.A_Encoder = analysisTextInfo(values.attribute(kAEncoder));
    info.A_Channel = analysisTextInfo(values.attribute(kAChannel));
    info.A_SampleRate = analysisTextInfo(values.attribute(kASampleRate), kASampleRate);
    info.A_BitRate = analysisTextInfo(values.attribute(kABitRate), kABitRate);
    return m_formatInfo.get();
}

QualitySet* QVideoSettingXml::GetQuality(const QString& presetTag, const QString& devFormat)
{
    m_highQualitySet = std::make_unique<QualitySet>();
    const DeviceFormat device = findDeviceFormat(devFormat);
    const QDomElement preset = device.child(presetTag);
    if (preset.isNull())
        return nullptr;
    QualitySet& set = *m_highQualitySet;
    set.onlyAudio = isOnlyAudio(device.element);
    if (!set.onlyAudio) {
        // Trimmed like the pieces of the choice lists, because the dialog compares the two texts
        // exactly.
        set.V_Encoder = preset.attribute(kVEncoder).trimmed();
        set.V_Resolution = preset.attribute(kVResolution).trimmed();
        set.V_FrameRate = addUnit(preset.attribute(kVFrameRate), kVFrameRate);
        set.V_BitRate = addUnit(preset.attribute(kVBitRate), kVBitRate);
    }
    set.A_Encoder = preset.attribute(kAEncoder).trimmed();
    set.A_Channel = preset.attribute(kAChannel).trimmed();
    set.A_SampleRate = addUnit(preset.attribute(kASampleRate), kASampleRate);
    set.A_BitRate = addUnit(preset.attribute(kABitRate), kABitRate);
    return m_highQualitySet.get();
}

FileFormatInfo* QVideoSettingXml::GetFormatInfo(const QString& devFormat)
{
    m_fileFormatInfo = std::make_unique<FileFormatInfo>();
    if (devFormat.isEmpty())
        return nullptr;
    const DeviceFormat device = findDeviceFormat(devFormat);
    // The tag is matched literally, so this spelling has to agree with the document.
    const QDomElement info = device.child(QStringLiteral("VIDIO_FOMAT_INFO"));
    if (info.isNull())
        return nullptr;
    m_fileFormatInfo->V_Format = info.attribute(QStringLiteral("V_Format"));
    m_fileFormatInfo->V_Extend = info.attribute(QStringLiteral("V_Extend"));
    return m_fileFormatInfo.get();
}
