// Reads the encoder settings document "VideoSetting.xml" (choices, presets and engine
// format of each device format) and reads and writes the settings document
// "VideoCaptureSetting.xml" (snapshot format and folder, output folder, last format).
#pragma once

#include <QDomDocument>
#include <QString>
#include <QStringList>

#include <memory>

// The choices of one device format, one list per encoder attribute.
struct FormatAllInfo
{
    bool onlyAudio = false;
    QStringList V_Encoder;
    QStringList V_Resolution;
    QStringList V_FrameRate;
    QStringList V_BitRate;
    QStringList A_Encoder;
    QStringList A_Channel;
    QStringList A_SampleRate;
    QStringList A_BitRate;
};

// One quality preset of one device format, with unit texts (" fps", " kbps", " HZ").
struct QualitySet
{
    bool onlyAudio = false;
    QString V_Encoder;
    QString V_Resolution;
    QString V_FrameRate;
    QString V_BitRate;
    QString A_Encoder;
    QString A_Channel;
    QString A_SampleRate;
    QString A_BitRate;
};

// The media engine's container name and the file extension of a device format.
struct FileFormatInfo
{
    QString V_Format;
    QString V_Extend;
};

class QVideoSettingXml
{
public:
    QVideoSettingXml() = delete;

    // Each reader replaces its record and returns it, or null when the document, the
    // device format or the wanted element is missing. A returned pointer is valid
    // until the next call of the same reader.
    static FormatAllInfo* GetFormatAllInfo(const QString& devFormat);
    static QualitySet* GetQuality(const QString& presetTag, const QString& devFormat);
    static FileFormatInfo* GetFormatInfo(const QString& devFormat);

    // The comma-separated pieces of `text`, trimmed, empty pieces dropped; the second
    // form gives each piece the unit of the attribute `key`.
    static QStringList analysisTextInfo(const QString& text);
    static QStringList analysisTextInfo(const QString& text, const QString& key);
    // `value` trimmed, with the unit of the attribute `key`; "Original" and "Auto" take none.
    static QString addUnit(const QString& value, const QString& key);

    // "VideoCaptureSetting.xml". The getters create the document and the element they
    // need with the default; the setters store only into an element that exists.
    static QString getCaptureImgSuffix();
    static void setCaptureImgSuffix(const QString& suffix);
    static QString getCaptrueImaSavePath();
    static void setCaptrueImaPath(const QString& path);
    static QString GetItemValue(const QString& element, const QString& attribute,
                                const QString& defaultValue);
    static void SetItemValue(const QString& element, const QString& attribute,
                             const QString& value);
    static bool SaveXml(const QString& path, const QDomDocument& doc);

    static QString encoderSettingsPath();
    static QString captureSettingsPath();

    static std::unique_ptr<FormatAllInfo> m_formatInfo;
    static std::unique_ptr<QualitySet> m_highQualitySet;
    static std::unique_ptr<FileFormatInfo> m_fileFormatInfo;
};
