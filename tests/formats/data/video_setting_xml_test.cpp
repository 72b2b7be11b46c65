/*
 * Runs the queries of QVideoSettingXml against a small VideoSetting.xml written before each
 * fixture test. A query finds the DEVICE by its DevFormat and then one child element: choice
 * lists, a preset or the engine format. Texts are trimmed and given units on the way out, except
 * for the engine format. A null pointer means that the document, the format or the child element
 * was not found.
 */
#include "formats/data/video_setting_xml.h"

#include "resource_file.h"

#include <gtest/gtest.h>

namespace {

const QString kHigh = QStringLiteral("HIGH_QUALITY_VALUE");
const QString kStandard = QStringLiteral("STANDARD_QUALITY_VALUE");

// Phone appears twice and has two high presets, so taking the wrong one shows up as "MPEG-4" or
// "second". Song carries video encoders that must be dropped, and the last DEVICE has no name.
const QByteArray kDocument = R"(<VideoSetting>
  <!-- a comment between the formats -->
  <DEVICE DevFormat="Phone" OnlyAudio="yes">
    <ATTRIBUTE_VALUE V_Encoder="H264, MPEG-4" V_Resolution="Original,,1280*720," V_FrameRate="Original, 24 ,25,29.97"
        V_BitRate="Auto,1000" A_Encoder="AAC" A_Channel=" " A_SampleRate="Auto,auto,44100" A_BitRate="128 , 2 56"/>
    <HIGH_QUALITY_VALUE V_Encoder=" H264 " V_Resolution="1280*720" V_FrameRate="29.97" V_BitRate="1000"
        A_Encoder="AAC" A_Channel="2" A_SampleRate="44100" A_BitRate="128"/>
    <HIGH_QUALITY_VALUE V_Encoder="MPEG-4"/>
    <VIDIO_FOMAT_INFO V_Format=" mp4" V_Extend="mp4"/>
  </DEVICE>
  <DEVICE DevFormat="Phone" OnlyAudio="N"><HIGH_QUALITY_VALUE V_Encoder="second"/></DEVICE>
  <DEVICE DevFormat="Song" OnlyAudio="Y">
    <ATTRIBUTE_VALUE V_Encoder="H264" A_Encoder="MP3" A_Channel="1,2" A_SampleRate="44100" A_BitRate="192"/>
    <SMALL_QUALITY_VALUE V_Encoder="H264" A_Encoder="MP3" A_Channel="2" A_SampleRate="Original"/>
  </DEVICE>
  <DEVICE><STANDARD_QUALITY_VALUE A_Encoder="nameless"/></DEVICE>
</VideoSetting>)";

class EncoderSettings : public testing::Test
{
protected:
    void SetUp() override { m_file.write(kDocument); }
    ResourceFile m_file{QStringLiteral("/VideoSetting.xml")};
};

TEST_F(EncoderSettings, ChoiceListsAreSplitTrimmedAndGivenUnits)
{
    const FormatAllInfo* info = QVideoSettingXml::GetFormatAllInfo(QStringLiteral("Phone"));
    ASSERT_TRUE(info);
    EXPECT_FALSE(info->onlyAudio) << "only \"Y\" marks an audio format";
    EXPECT_EQ(info->V_Encoder, QStringList({"H264", "MPEG-4"}));
    EXPECT_EQ(info->V_Resolution, QStringList({"Original", "1280*720"}));
    // The text "Original, 24 ,25,29.97" is split at commas, each part is trimmed, and " fps" is
    // added to the numbers but not to "Original".
    EXPECT_EQ(info->V_FrameRate, QStringList({"Original", "24 fps", "25 fps", "29.97 fps"}));
    EXPECT_EQ(info->V_BitRate, QStringList({"Auto", "1000 kbps"}));
    // A list of blanks has no entries, rather than one empty entry.
    EXPECT_EQ(info->A_Channel, QStringList());
    // "Auto" is matched with its exact case, so "auto" is treated like a number and gets the unit.
    EXPECT_EQ(info->A_SampleRate, QStringList({"Auto", "auto HZ", "44100 HZ"}));
    // Blanks are cut at the ends of a part only, so "2 56" keeps its inner one.
    EXPECT_EQ(info->A_BitRate, QStringList({"128 kbps", "2 56 kbps"}));
}

TEST_F(EncoderSettings, AudioFormatsHaveNoVideoChoices)
{
    const FormatAllInfo* info = QVideoSettingXml::GetFormatAllInfo(QStringLiteral("Song"));
    ASSERT_TRUE(info);
    EXPECT_TRUE(info->onlyAudio);
    EXPECT_TRUE(info->V_Encoder.isEmpty());
    EXPECT_EQ(info->A_Channel, QStringList({"1", "2"}));

    const QualitySet* small =
        QVideoSettingXml::GetQuality(QStringLiteral("SMALL_QUALITY_VALUE"), QStringLiteral("Song"));
    ASSERT_TRUE(small);
    EXPECT_TRUE(small->onlyAudio);
    // The document gives H264 here, but the audio-only mark overrides it.
    EXPECT_EQ(small->V_Encoder, "");
    EXPECT_EQ(small->A_SampleRate, "Original");
    EXPECT_EQ(small->A_BitRate, " kbps") << "a missing value keeps its unit";
}

TEST_F(EncoderSettings, PresetOfTheFirstMatchingFormat)
{
    const QualitySet* high = QVideoSettingXml::GetQuality(kHigh, QStringLiteral("Phone"));
    ASSERT_TRUE(high);
    // The first high preset wins over the later "MPEG-4" one, whereas in a profile file a later
    // element overwrites an earlier one.
    EXPECT_EQ(high->V_Encoder, "H264");
    EXPECT_EQ(high->V_Resolution, "1280*720");
    EXPECT_EQ(high->V_FrameRate, "29.97 fps");
    EXPECT_EQ(high->V_BitRate, "1000 kbps");
    EXPECT_EQ(high->A_Channel, "2");
    EXPECT_EQ(high->A_SampleRate, "44100 HZ");
    EXPECT_EQ(high->A_BitRate, "128 kbps");

    EXPECT_FALSE(QVideoSettingXml::GetQuality(kStandard, QStringLiteral("Phone")))
        << "the other presets do not stand in for a missing one";
    EXPECT_FALSE(QVideoSettingXml::GetQuality(QString(), QStringLiteral("Phone")));
    // A missing DevFormat reads as an empty text and so equals the empty name.
    const QualitySet* nameless = QVideoSettingXml::GetQuality(kStandard, QString());
    ASSERT_TRUE(nameless) << "an empty name finds the format without a name";
    EXPECT_EQ(nameless->A_Encoder, "nameless");
}

TEST_F(EncoderSettings, EngineFormatIsTakenAsWritten)
{
    const FileFormatInfo* info = QVideoSettingXml::GetFormatInfo(QStringLiteral("Phone"));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->V_Format, " mp4");
    EXPECT_EQ(info->V_Extend, "mp4");
    // Song has no VIDIO_FOMAT_INFO, and neither has the nameless format found by the empty name;
    // finding the DEVICE alone is not enough.
    EXPECT_FALSE(QVideoSettingXml::GetFormatInfo(QStringLiteral("Song")));
    EXPECT_FALSE(QVideoSettingXml::GetFormatInfo(QString()));
}

TEST_F(EncoderSettings, UnknownNamesAndUnreadableDocumentsGiveNull)
{
    EXPECT_FALSE(QVideoSettingXml::GetFormatAllInfo(QStringLiteral("phone")));
    // The empty name does match the nameless format, which has no ATTRIBUTE_VALUE, so the answer
    // is still null.
    EXPECT_FALSE(QVideoSettingXml::GetFormatAllInfo(QString()));
    for (const QByteArray& broken : {QByteArray("<VideoSetting><DEVICE"), QByteArray()}) {
        // The intact document was read just above, so null for "Phone" also shows that the file is
        // read again and not answered from an earlier parse.
        m_file.write(broken);
        EXPECT_FALSE(QVideoSettingXml::GetFormatAllInfo(QStringLiteral("Phone")));
        EXPECT_FALSE(QVideoSettingXml::GetQuality(kHigh, QStringLiteral("Phone")));
        EXPECT_FALSE(QVideoSettingXml::GetFormatInfo(QStringLiteral("Phone")));
    }
    m_file.remove();
    EXPECT_FALSE(QVideoSettingXml::GetQuality(kHigh, QStringLiteral("Phone")));
}

TEST(EncoderSettingsText, SplittingAndUnits)
{
    EXPECT_EQ(QVideoSettingXml::analysisTextInfo(QStringLiteral("a,,b,")), QStringList({"a", "b"}));
    EXPECT_EQ(QVideoSettingXml::analysisTextInfo(QStringLiteral("  ,  ")), QStringList());
    EXPECT_EQ(QVideoSettingXml::analysisTextInfo(QStringLiteral(" x y ,z")),
              QStringList({"x y", "z"}));
    // The attribute name picks the unit, and the value is trimmed before the unit is added: " 25 "
    // gives "25 fps".
    EXPECT_EQ(QVideoSettingXml::addUnit(QStringLiteral(" 25 "), QStringLiteral("V_FrameRate")),
              "25 fps");
    EXPECT_EQ(QVideoSettingXml::addUnit(QStringLiteral("Auto"), QStringLiteral("A_SampleRate")),
              "Auto");
    EXPECT_EQ(QVideoSettingXml::addUnit(QStringLiteral("original"), QStringLiteral("V_BitRate")),
              "original kbps");
    // A channel count has no unit and passes through unchanged.
    EXPECT_EQ(QVideoSettingXml::addUnit(QStringLiteral("2"), QStringLiteral("A_Channel")), "2");
}

} // namespace
