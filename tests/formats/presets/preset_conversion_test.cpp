// Every preset of every shipped format, converted through the media engine: the
// output must have the container, the codecs and the frame size that the preset asks.
#include "formats/data/video_setting_xml.h"
#include "formats/settings/attribute_setting.h"

#include "support/media_fixtures.h"
#include "support/test_environment.h"
#include "support/wait.h"

#include <strovex.h>

#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// One parameter of the suite. devFormat and presetTag are the two keys with which the test looks
// the preset up again through QVideoSettingXml, so they keep the spelling of the document.
struct PresetCase
{
    QString devFormat;
    QString presetTag;
    // Both the gtest case name and the base name of the output file, so it holds only characters
    // that suit the two.
    std::string name;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of PresetCase.
// Without it a failure would show the parameter as raw bytes.
void PrintTo(const PresetCase& c, std::ostream* out)
{
    *out << c.devFormat.toStdString() << " " << c.presetTag.toStdString();
}

// The presets of the staged document, each distinct one once: formats that share a
// container and values are one conversion.
std::vector<PresetCase> shippedPresets()
{
    std::vector<PresetCase> cases;
    QFile file(ombrix::test::stagedResourceFolder() + QStringLiteral("/VideoSetting.xml"));
    QDomDocument document;
    // A document that can't be opened or parsed gives an empty list, which leaves the
    // parameterised suite without cases; ShippedPresets.AreThere is the test that then fails.
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file))
        return cases;
    QSet<QString> seen;
    const QDomElement root = document.documentElement();
    for (QDomElement device = root.firstChildElement(); !device.isNull();
         device = device.nextSiblingElement()) {
        // A missing child is a null element in QDom, and its attribute reads as an empty string,
        // so no check is needed before the chained call.
        const QString container = device.firstChildElement(QStringLiteral("VIDIO_FOMAT_INFO"))
                                      .attribute(QStringLiteral("V_Format"));
        for (const char* tag :
             {"HIGH_QUALITY_VALUE", "STANDARD_QUALITY_VALUE", "SMALL_QUALITY_VALUE"}) {
            const QDomElement preset = device.firstChildElement(QLatin1String(tag));
            // The key is the container followed by the sorted attributes, for example mp4a=1;b=2
            // for a preset with b=2 and a=1 in mp4. The device name is left out on purpose of the
            // comparison: it alone doesn't make a new conversion.
            QString key = container;
            const QDomNamedNodeMap attributes = preset.attributes();
            QStringList values;
            for (int i = 0; i < attributes.count(); ++i)
                values.append(attributes.item(i).nodeName() + QLatin1Char('=') +
                              attributes.item(i).nodeValue());
            // QDomNamedNodeMap promises no order, so without the sort two equal presets could give
            // different keys and both be converted.
            values.sort();
            key += values.join(QLatin1Char(';'));
            // The first device in document order keeps the case; later ones with the same key are
            // dropped, so their names never show up in the test list.
            if (seen.contains(key))
                continue;
            seen.insert(key);
            // section() keeps what stands before the first underscore, so HIGH_QUALITY_VALUE of
            // "MP3 Audio" gives "MP3 Audio_HIGH", which the loop below turns into MP3_Audio_HIGH.
            std::string name =
                QString(device.attribute(QStringLiteral("DevFormat")) + QLatin1Char('_') +
                        QString::fromLatin1(tag).section(QLatin1Char('_'), 0, 0))
                    .toStdString();
            // gtest accepts only letters, digits and underscores in a case name. Two formats that
            // differ just in punctuation would end up with the same name, which gtest rejects, so
            // new device names must still differ after this step.
            for (char& c : name) {
                // The cast matters for UTF-8 bytes above 127: passing a negative char to isalnum
                // is undefined.
                if (!std::isalnum(static_cast<unsigned char>(c)))
                    c = '_';
            }
            cases.push_back(
                {device.attribute(QStringLiteral("DevFormat")), QString::fromLatin1(tag), name});
        }
    }
    return cases;
}

// What ffprobe calls the codec behind each engine codec id.
QString probeCodecName(int codecId)
{
    switch (codecId) {
    case STROVEX_CODEC_MPEG1VIDEO:
        return QStringLiteral("mpeg1video");
    case STROVEX_CODEC_MPEG2VIDEO:
        return QStringLiteral("mpeg2video");
    case STROVEX_CODEC_H263:
        return QStringLiteral("h263");
    case STROVEX_CODEC_MJPEG:
        return QStringLiteral("mjpeg");
    case STROVEX_CODEC_MPEG4:
    // Xvid is an encoder for MPEG-4 video, so the stream it writes is probed under the same name
    // as the engine's other MPEG-4 id.
    case STROVEX_CODEC_XVID:
        return QStringLiteral("mpeg4");
    case STROVEX_CODEC_MSMPEG4V3:
        return QStringLiteral("msmpeg4v3");
    case STROVEX_CODEC_WMV1:
        return QStringLiteral("wmv1");
    case STROVEX_CODEC_WMV2:
        return QStringLiteral("wmv2");
    case STROVEX_CODEC_FLV1:
        return QStringLiteral("flv1");
    case STROVEX_CODEC_DVVIDEO:
        return QStringLiteral("dvvideo");
    case STROVEX_CODEC_H264:
        return QStringLiteral("h264");
    case STROVEX_CODEC_VP8:
        return QStringLiteral("vp8");
    case STROVEX_CODEC_PCM_S16LE:
        return QStringLiteral("pcm_s16le");
    case STROVEX_CODEC_PCM_S24BE:
        return QStringLiteral("pcm_s24be");
    case STROVEX_CODEC_AMR_NB:
        return QStringLiteral("amr_nb");
    case STROVEX_CODEC_MP2:
        return QStringLiteral("mp2");
    case STROVEX_CODEC_MP3:
        return QStringLiteral("mp3");
    case STROVEX_CODEC_AAC:
        return QStringLiteral("aac");
    case STROVEX_CODEC_AC3:
        return QStringLiteral("ac3");
    case STROVEX_CODEC_VORBIS:
        return QStringLiteral("vorbis");
    case STROVEX_CODEC_WMAV1:
        return QStringLiteral("wmav1");
    case STROVEX_CODEC_WMAV2:
        return QStringLiteral("wmav2");
    case STROVEX_CODEC_FLAC:
        return QStringLiteral("flac");
    default:
        // An id without a case above has no name to compare with, so a codec that is new to the
        // presets needs its own line here.
        return QString();
    }
}

// The demuxer by which ffprobe knows each engine container.
QString probeFormatName(const QString& container)
{
    // Only containers whose muxer and demuxer names differ strictly need an entry: ipod output is
    // read by the mp4 demuxer, vob by mpeg, adts by aac, and mp2 by mp3.
    static const QHash<QString, QString> names = {
        {QStringLiteral("mp4"), QStringLiteral("mp4")},
        {QStringLiteral("mov"), QStringLiteral("mov")},
        {QStringLiteral("ipod"), QStringLiteral("mp4")},
        {QStringLiteral("3gp"), QStringLiteral("3gp")},
        {QStringLiteral("3g2"), QStringLiteral("3g2")},
        {QStringLiteral("matroska"), QStringLiteral("matroska")},
        {QStringLiteral("webm"), QStringLiteral("webm")},
        {QStringLiteral("vob"), QStringLiteral("mpeg")},
        {QStringLiteral("mpeg"), QStringLiteral("mpeg")},
        {QStringLiteral("adts"), QStringLiteral("aac")},
        {QStringLiteral("mp2"), QStringLiteral("mp3")},
    };
    // A container that isn't in the table is looked for under its own name, so avi stays avi.
    return names.value(container, container);
}

// A two-second clip with 5.1 sound at 29.97 frames a second.
QString surroundClip()
{
    // The sine source is mono, so the pan filter copies its one channel into all six. A preset
    // with fewer channels therefore has to mix down, and one with another frame size or rate has
    // to convert the 640x360 picture at 30000/1001.
    return ombrix::test::generatedClip(
        QStringLiteral("surround.mkv"),
        {QStringLiteral("-f"),
         QStringLiteral("lavfi"),
         QStringLiteral("-i"),
         QStringLiteral("testsrc2=size=640x360:rate=30000/1001:duration=2"),
         QStringLiteral("-f"),
         QStringLiteral("lavfi"),
         QStringLiteral("-i"),
         QStringLiteral("sine=frequency=440:sample_rate=48000:duration=2"),
         QStringLiteral("-filter_complex"),
         QStringLiteral("[1:a]pan=5.1|c0=c0|c1=c0|c2=c0|c3=c0|c4=c0|c5=c0[a]"),
         QStringLiteral("-map"),
         QStringLiteral("0:v"),
         QStringLiteral("-map"),
         QStringLiteral("[a]"),
         QStringLiteral("-c:v"),
         QStringLiteral("libx264"),
         QStringLiteral("-preset"),
         QStringLiteral("ultrafast"),
         QStringLiteral("-c:a"),
         QStringLiteral("flac")});
}

// Turns the record into an engine configuration that the caller must release. A zero field means
// that the preset names no value, so its setter isn't called and the choice stays with the engine.
void* configFor(const AttributeSetting& s)
{
    void* config = Config_Create();
    // Audio formats pass -1 in place of a codec id, whatever videoCodecId holds.
    Config_SetVideoFormat(config, s.onlyAudio ? -1 : s.videoCodecId);
    // The size is set only as a pair; one zero side leaves both unset.
    if (s.width && s.height)
        Config_SetVideoSize(config, int(s.width), int(s.height));
    if (s.frameRateNum)
        Config_SetVideoFrameRate(config, int(s.frameRateNum), int(s.frameRateDen));
    if (s.videoBitRate)
        Config_SetVideoBitRate(config, int(s.videoBitRate));
    Config_SetAudioFormat(config, s.audioCodecId);
    if (s.channels)
        Config_SetAudioChannels(config, int(s.channels));
    if (s.sampleRate)
        Config_SetAudioSampleRate(config, int(s.sampleRate));
    if (s.audioBitRate)
        Config_SetAudioBitRate(config, int(s.audioBitRate));
    return config;
}

// Returns the first stream of the given codec_type, or an empty object. Reading a key of the empty
// object gives an empty string or 0, so callers can compare without checking first.
QJsonObject firstStream(const QJsonObject& probe, const QString& type)
{
    for (const QJsonValue stream : probe.value(QStringLiteral("streams")).toArray()) {
        if (stream.toObject().value(QStringLiteral("codec_type")).toString() == type)
            return stream.toObject();
    }
    return {};
}

// The fixture has no state of its own; it only carries the parameter, and each case creates and
// releases its own converter.
class ShippedPreset : public testing::TestWithParam<PresetCase>
{};

TEST_P(ShippedPreset, ConvertsToWhatItAsks)
{
    void* converter = Converter_Create(0);
    ASSERT_TRUE(converter);
    const PresetCase& c = GetParam();
    const QualitySet* preset = QVideoSettingXml::GetQuality(c.presetTag, c.devFormat);
    ASSERT_TRUE(preset);
    // A copy by value, so that the rest of the test doesn't depend on the pointer that GetQuality
    // returned.
    const QualitySet texts = *preset;
    AttributeSetting setting;
    fillAttributeSetting(setting, texts, texts.onlyAudio,
                         QVideoSettingXml::GetFormatInfo(c.devFormat));

    const QString input = surroundClip();
    // The case name keeps the outputs of different presets apart in the shared scratch folder, and
    // the extension comes from the format's own settings.
    const QString output = ombrix::test::scratchFolder() + QLatin1Char('/') +
                           QString::fromStdString(c.name) + QLatin1Char('.') + setting.extension;
    // Takes away what an aborted run may have left, so that the probe below can't read an old
    // result.
    QFile::remove(output);
    void* config = configFor(setting);
    // The UTF-8 arrays are temporaries that live until the end of this statement, so their
    // pointers are valid only during the call.
    const int opened =
        Converter_Open(converter, input.toUtf8().constData(), output.toUtf8().constData(),
                       setting.format.toUtf8().constData(), config);
    // Released ahead of the assertion, because a failing ASSERT leaves the test body at once.
    Config_Release(config);
    ASSERT_NE(opened, 0) << "the engine refused the preset";
    ASSERT_NE(Converter_Start(converter), 0);
    // Ends on success or failure alike. The result of the wait isn't used: a conversion that runs
    // into the limit is simply not completed in the next step.
    ombrix::test::waitFor(
        [converter] { return Converter_IsCompleted(converter) || Converter_HasFailed(converter); },
        240000);
    // The state has to be read while the handle still exists. The assertion on it waits until the
    // converter is closed and released, so a failed conversion doesn't leave it open.
    const bool completed = Converter_IsCompleted(converter);
    Converter_Close(converter);
    Converter_Release(converter);
    ASSERT_TRUE(completed) << "the conversion failed";

    // Output that isn't JSON gives an empty object, and the checks on the format and codecs then
    // report the mismatch.
    const QJsonObject probe =
        QJsonDocument::fromJson(ombrix::test::probeJson(output).toUtf8()).object();
    const QString formatName = probe.value(QStringLiteral("format"))
                                   .toObject()
                                   .value(QStringLiteral("format_name"))
                                   .toString();
    // ffprobe lists all names of a demuxer in one string, such as mov,mp4,m4a,3gp,3g2,mj2.
    // Splitting it compares whole names, where a substring search could match part of another one.
    EXPECT_TRUE(formatName.split(QLatin1Char(',')).contains(probeFormatName(setting.format)))
        << formatName.toStdString();
    const QJsonObject video = firstStream(probe, QStringLiteral("video"));
    if (setting.onlyAudio) {
        EXPECT_TRUE(video.isEmpty()) << "a picture in an audio format";
    } else {
        EXPECT_EQ(video.value(QStringLiteral("codec_name")).toString(),
                  probeCodecName(setting.videoCodecId));
        // Width 0 means that the preset keeps the size of the source, so there is nothing to
        // compare.
        if (setting.width) {
            EXPECT_EQ(video.value(QStringLiteral("width")).toInt(), int(setting.width));
            EXPECT_EQ(video.value(QStringLiteral("height")).toInt(), int(setting.height));
        }
    }
    const QJsonObject audio = firstStream(probe, QStringLiteral("audio"));
    EXPECT_EQ(audio.value(QStringLiteral("codec_name")).toString(),
              probeCodecName(setting.audioCodecId));
    if (setting.channels) {
        EXPECT_EQ(audio.value(QStringLiteral("channels")).toInt(), int(setting.channels));
    }
    // Reached after failed EXPECTs too, but not after a failed ASSERT; the removal at the start
    // covers that case.
    QFile::remove(output);
}

std::string caseName(const testing::TestParamInfo<PresetCase>& param)
{
    return param.param.name;
}

// gtest calls shippedPresets() while it registers the tests, before a test body runs, so the
// staged document must be in place by then.
INSTANTIATE_TEST_SUITE_P(Formats, ShippedPreset, testing::ValuesIn(shippedPresets()), caseName);

TEST(ShippedPresets, AreThere)
{
    // A floor and not an exact count: presets may be added freely, while an unreadable document or
    // a loop that finds too little fails here.
    EXPECT_GE(shippedPresets().size(), 100u);
}

} // namespace
