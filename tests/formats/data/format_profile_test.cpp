/*
 * Feeds small documents to the profile readers and checks which elements and attributes reach the
 * FormatProfile record. read() writes the text to a temporary profile, parses it and returns the
 * record; further tests cover readProfileExtension, which reads just the extension, and the
 * profile that a remembered format leads to. Unlike the encoder settings, profile values stay
 * bare, such as "29.97" without a unit.
 */
#include "formats/data/format_profile.h"
#include "formats/data/item_chunk.h"

#include "resource_file.h"

#include <gtest/gtest.h>

namespace {

const QString kProfile = QStringLiteral("/format/XML/Test Profile.xml");

FormatProfile read(const QByteArray& document)
{
    ResourceFile file(kProfile);
    file.write(document);
    FormatProfile profile;
    // The marker shows whether the reader wrote to the record at all. The reader's result is
    // dropped here, so failures are seen through the record alone.
    profile.V_Extend = QStringLiteral("untouched");
    readFormatProfile(file.file(), profile);
    return profile;
}

TEST(FormatProfile, ReadsBothElementsInAnyOrder)
{
    const FormatProfile profile = read(R"(<PROFILE>
        <VIDIO_FOMAT_INFO V_Format="mp4" V_Extend="mp4"/>
        <OTHER V_Encoder="ignored"/>
        <STANDARD_QUALITY_VALUE V_Encoder="H264" V_Resolution="1280*720" V_FrameRate="29.97"
            V_BitRate="3000" A_Encoder="AAC" A_Channel="2" A_SampleRate="44100" A_BitRate="128"/>
        </PROFILE>)");
    EXPECT_TRUE(profile.hasVideo);
    EXPECT_EQ(profile.V_Encoder, "H264");
    EXPECT_EQ(profile.V_Resolution, "1280*720");
    EXPECT_EQ(profile.V_FrameRate, "29.97");
    EXPECT_EQ(profile.V_BitRate, "3000");
    EXPECT_EQ(profile.A_Encoder, "AAC");
    EXPECT_EQ(profile.A_Channel, "2");
    EXPECT_EQ(profile.A_SampleRate, "44100");
    EXPECT_EQ(profile.A_BitRate, "128");
    EXPECT_EQ(profile.V_Format, "mp4");
    EXPECT_EQ(profile.V_Extend, "mp4");
}

TEST(FormatProfile, LaterElementOverwritesWithItsGaps)
{
    const FormatProfile profile = read(R"(<PROFILE OnlyAudio="Y">
        <STANDARD_QUALITY_VALUE A_Encoder="MP3" A_BitRate="192"/>
        <STANDARD_QUALITY_VALUE A_Encoder="AAC"/></PROFILE>)");
    EXPECT_FALSE(profile.hasVideo);
    EXPECT_EQ(profile.A_Encoder, "AAC");
    EXPECT_EQ(profile.A_BitRate, "");
}

TEST(FormatProfile, OnlyUpperCaseYMarksAudio)
{
    // The child <X/> is needed, because a root without any child element counts as unusable and
    // would leave hasVideo false in both cases.
    EXPECT_TRUE(read(R"(<P OnlyAudio="y"><X/></P>)").hasVideo);
    EXPECT_FALSE(read(R"(<P OnlyAudio="Y"><X/></P>)").hasVideo);
}

TEST(FormatProfile, UnusableDocumentsLeaveTheRecord)
{
    // With OnlyAudio="N" a usable document would set hasVideo, so false shows that the childless
    // root was rejected before the mark was applied.
    for (const QByteArray& document :
         {QByteArray(R"(<P OnlyAudio="N"/>)"), QByteArray("<P><broken"), QByteArray()}) {
        const FormatProfile profile = read(document);
        EXPECT_FALSE(profile.hasVideo) << document.constData();
        EXPECT_EQ(profile.V_Extend, "untouched") << document.constData();
    }
    FormatProfile profile;
    EXPECT_FALSE(readFormatProfile(formatProfilePath(QStringLiteral("none.xml")), profile));
}

TEST(FormatProfile, ExtensionOfTheLastFormatElement)
{
    ResourceFile file(kProfile);
    file.write(R"(<P><VIDIO_FOMAT_INFO V_Extend="avi"/><VIDIO_FOMAT_INFO V_Extend="mkv"/></P>)");
    QString extension = QStringLiteral("before");
    ASSERT_TRUE(readProfileExtension(file.file(), extension));
    EXPECT_EQ(extension, "mkv");

    // The variable still holds "mkv" from the first read. A profile without a format element is a
    // success that leaves it alone, so a caller must set its own starting value.
    file.write(R"(<P><STANDARD_QUALITY_VALUE/></P>)");
    ASSERT_TRUE(readProfileExtension(file.file(), extension));
    EXPECT_EQ(extension, "mkv") << "a profile without a format keeps the earlier extension";
}

TEST(FormatProfile, RememberedFormatReadsItsProfile)
{
    GobelItemChunk chunk;
    // Init() is not called, so the built-in profile name is used and the shipped MP4 profile must
    // exist.
    chunk.getConvertXMLInfo();
    EXPECT_TRUE(chunk.profile.hasVideo);
    EXPECT_EQ(chunk.profile.V_Encoder, "H264");
    EXPECT_EQ(chunk.profile.A_Encoder, "AAC");
    EXPECT_EQ(chunk.profile.V_Format, "mp4");
    EXPECT_EQ(chunk.profile.V_Extend, "mp4");
}

} // namespace
