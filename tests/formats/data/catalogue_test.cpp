// The shipped format data: what the choosers list must be what the encoder settings
// document and the profiles can serve.
#include "formats/data/codec_analysis.h"
#include "formats/data/format_profile.h"
#include "formats/data/item_chunk.h"
#include "formats/data/video_setting_xml.h"
#include "formats/data/xml_file.h"

#include "foundation/util/zelo_util.h"

#include <QDomElement>
#include <QSet>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The order matters: the test of the default format takes index 1 as the standard preset.
const QStringList kPresets = {QStringLiteral("HIGH_QUALITY_VALUE"),
                              QStringLiteral("STANDARD_QUALITY_VALUE"),
                              QStringLiteral("SMALL_QUALITY_VALUE")};

// Filled by position in firstChooserEntries, so the order of the members must match the order of
// the attributes read there.
struct Entry
{
    QString imagename, itemname, relevantfile;
};

std::vector<Entry> firstChooserEntries(const QString& page)
{
    std::vector<Entry> entries;
    const formats::XmlFile file =
        formats::readXmlFile(QZeloUtil::getResourcePath() + QStringLiteral("/format/") + page);
    // Visits direct children named "item" and skips other elements. A document without a root
    // gives an empty list, because a null QDomElement has only null children; a missing attribute
    // reads as an empty string.
    for (QDomElement e = file.document.documentElement().firstChildElement(QStringLiteral("item"));
         !e.isNull(); e = e.nextSiblingElement(QStringLiteral("item")))
        entries.push_back({e.attribute(QStringLiteral("imagename")),
                           e.attribute(QStringLiteral("itemname")),
                           e.attribute(QStringLiteral("relevantfile"))});
    return entries;
}

std::vector<Entry> allFormats()
{
    // The page recent.xml is not part of this list; the test of the default format reads it on its
    // own.
    std::vector<Entry> all;
    for (const char* page : {"devices.xml", "video.xml", "webshare.xml", "hd3d.xml", "audio.xml"}) {
        const std::vector<Entry> entries = firstChooserEntries(QString::fromLatin1(page));
        all.insert(all.end(), entries.begin(), entries.end());
    }
    return all;
}

// A preset value must stand in its combo box, or the dialog could not show it.
void expectOffered(const QStringList& list, const QString& value, const QString& what)
{
    // The comparison is exact and includes the unit, so a preset of "25 fps" needs "25 fps" in the
    // list and neither "25" nor "25 FPS" would do.
    EXPECT_TRUE(list.contains(value)) << what.toStdString() << ": " << value.toStdString();
}

// Ties three sources together: the chooser pages name the formats, the profile files describe
// them, and the encoder settings document must agree with both. Each format is looked up by its
// shown name and by the name of its profile file, and both keys must lead to the same extension,
// engine format, audio-only mark and usable presets.
TEST(ShippedCatalogue, EveryFormatAnswersToBothKeys)
{
    const std::vector<Entry> formats = allFormats();
    // Without a lower bound, pages that could not be read would leave the loop empty and the test
    // would pass having checked nothing.
    EXPECT_GE(formats.size(), 60);
    QSet<QString> names;
    for (const Entry& entry : formats) {
        EXPECT_FALSE(names.contains(entry.itemname)) << entry.itemname.toStdString();
        names.insert(entry.itemname);
        // Cuts at the last dot, so "MP4 Video.xml" gives "MP4 Video" and earlier dots in a name
        // would stay.
        const QString profileName = entry.relevantfile.left(entry.relevantfile.lastIndexOf('.'));
        FormatProfile profile;
        // An assertion, not an expectation, because the checks below compare against this profile.
        ASSERT_TRUE(readFormatProfile(formatProfilePath(entry.relevantfile), profile))
            << entry.relevantfile.toStdString();
        for (const QString& key : {entry.itemname, profileName}) {
            const std::string what = key.toStdString();
            const FileFormatInfo* info = QVideoSettingXml::GetFormatInfo(key);
            ASSERT_TRUE(info) << what;
            EXPECT_EQ(info->V_Extend, profile.V_Extend) << what;
            EXPECT_EQ(info->V_Format, profile.V_Format) << what;
            const FormatAllInfo* choices = QVideoSettingXml::GetFormatAllInfo(key);
            ASSERT_TRUE(choices) << what;
            // The copy keeps the lists independent of whatever the later GetQuality calls do to
            // the storage behind the pointer.
            const FormatAllInfo lists = *choices;
            EXPECT_EQ(lists.onlyAudio, !profile.hasVideo) << what;
            // The lookup answers 0 for a name it does not know, so a choice giving 0 would be
            // offered but have no codec.
            for (const QString& encoder : lists.V_Encoder)
                EXPECT_NE(AVCodecAnalysis::GetVideoCodec(encoder), 0) << what;
            for (const QString& encoder : lists.A_Encoder)
                EXPECT_NE(AVCodecAnalysis::GetAudioCodec(encoder), 0) << what;
            for (const QString& tag : kPresets) {
                const QualitySet* preset = QVideoSettingXml::GetQuality(tag, key);
                ASSERT_TRUE(preset) << what << " " << tag.toStdString();
                const QString where = key + QLatin1Char(' ') + tag;
                // Audio formats have no video choices, so looking for a video preset value in
                // those lists would fail.
                if (!lists.onlyAudio) {
                    expectOffered(lists.V_Encoder, preset->V_Encoder, where);
                    expectOffered(lists.V_Resolution, preset->V_Resolution, where);
                    expectOffered(lists.V_FrameRate, preset->V_FrameRate, where);
                    expectOffered(lists.V_BitRate, preset->V_BitRate, where);
                }
                expectOffered(lists.A_Encoder, preset->A_Encoder, where);
                expectOffered(lists.A_Channel, preset->A_Channel, where);
                expectOffered(lists.A_SampleRate, preset->A_SampleRate, where);
                expectOffered(lists.A_BitRate, preset->A_BitRate, where);
            }
        }
    }
}

TEST(ShippedCatalogue, DefaultIsMp4KeepingTheSource)
{
    // Init() is not called, so itemname is the built-in default and not the format remembered in
    // default.xml.
    const GobelItemChunk chunk;
    const QualitySet* standard = QVideoSettingXml::GetQuality(kPresets[1], chunk.itemname);
    ASSERT_TRUE(standard);
    EXPECT_EQ(standard->V_Encoder, "H264");
    EXPECT_EQ(standard->A_Encoder, "AAC");
    for (const QString& value : {standard->V_Resolution, standard->V_FrameRate, standard->A_Channel,
                                 standard->A_SampleRate})
        EXPECT_EQ(value, "Original");
    EXPECT_EQ(standard->V_BitRate, "Auto");
    EXPECT_EQ(standard->A_BitRate, "Auto");

    const std::vector<Entry> recent = firstChooserEntries(QStringLiteral("recent.xml"));
    // Must stop the test if it fails, since back() on an empty vector is undefined.
    ASSERT_GE(recent.size(), 3);
    EXPECT_EQ(recent.back().itemname, chunk.itemname) << "the newest, shown first, is the default";
}

TEST(ShippedCatalogue, SecondChooserListsKnownFormatsInEveryCategory)
{
    QSet<QString> icons;
    // The pages hold bare file names while format.xml holds resource paths, so the prefix is added
    // before comparing: "MP4.png" becomes "/format/image/MP4.png".
    for (const Entry& entry : allFormats())
        icons.insert(QStringLiteral("/format/image/") + entry.imagename);
    const formats::XmlFile file =
        formats::readXmlFile(QZeloUtil::getResourcePath() + QStringLiteral("/format.xml"));
    ASSERT_TRUE(file.parsed);
    const QDomElement root = file.document.documentElement();
    for (const char* category :
         {"Video", "Audio", "HD", "Web", "Apple", "Archos", "BlackBerry", "Game", "HTC", "LG",
          "Motorola", "Nokia", "Others", "Samsung", "Sony", "TV"}) {
        const QDomElement element = root.firstChildElement(QString::fromLatin1(category));
        // Also fails when the category itself is missing, as a null element has no children.
        ASSERT_FALSE(element.firstChildElement().isNull()) << category;
        int children = 0;
        for (QDomElement e = element.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            // Children come in threes: icon, name, favourite flag. The remainder tells which one
            // this is, so child 4 (4 % 3 = 1) is the name in the second group.
            if (children % 3 == 0) {
                EXPECT_TRUE(icons.contains(e.text())) << category << " " << e.text().toStdString();
            }
            if (children % 3 == 1) {
                // Takes the part before the first "---", so "A Video---mp4" gives "A Video"; a
                // name without the mark is used whole.
                const QString name = e.text().section(QStringLiteral("---"), 0, 0);
                EXPECT_TRUE(QVideoSettingXml::GetFormatInfo(name)) << name.toStdString();
            }
            ++children;
        }
        // A remainder means a group is cut short, which would also shift the roles of the children
        // after it.
        EXPECT_EQ(children % 3, 0) << category;
    }
    EXPECT_EQ(root.lastChildElement().tagName(), "Favorite");
    EXPECT_FALSE(root.lastChildElement().firstChildElement().isNull())
        << "some formats ship starred";
}

} // namespace
