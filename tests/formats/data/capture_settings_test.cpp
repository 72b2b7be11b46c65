/*
 * Exercises the getters and setters of QVideoSettingXml that work on VideoCaptureSetting.xml,
 * comparing what they return with what is then on disk. A getter may create the document or fill
 * in a default, while a setter changes just elements that are already there, so the order of calls
 * in a test matters. The fixture's ResourceFile lets a test delete or replace the document freely,
 * and stored() reads it back without going through the class under test.
 */
#include "formats/data/video_setting_xml.h"

#include "resource_file.h"

#include <QDomDocument>
#include <QDomElement>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

// The expected folder is asked of Qt, since it differs between accounts and platforms.
QString desktop()
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

class CaptureSettings : public testing::Test
{
protected:
    // One attribute of the first element `tag` of the stored document, or "(none)".
    QString stored(const QString& tag, const QString& attribute) const
    {
        // Parsing the file again shows what reached the disk, not what a getter answers. "(none)"
        // keeps a missing element or attribute apart from one that is stored empty.
        QDomDocument document;
        document.setContent(m_file.read());
        const QDomElement element = document.documentElement().firstChildElement(tag);
        return element.isNull() || !element.hasAttribute(attribute) ? QStringLiteral("(none)")
                                                                    : element.attribute(attribute);
    }

    ResourceFile m_file{QStringLiteral("/VideoCaptureSetting.xml")};
};

TEST_F(CaptureSettings, FirstStartCreatesTheDocumentWithDefaults)
{
    m_file.remove();
    // This must run before the first getter, which would create the document and hide whether a
    // setter can.
    QVideoSettingXml::setCaptrueImaPath(QStringLiteral("/nowhere"));
    EXPECT_FALSE(m_file.exists()) << "a setter creates nothing";

    EXPECT_EQ(QVideoSettingXml::getCaptureImgSuffix(), "JPEG");
    EXPECT_EQ(QVideoSettingXml::getCaptrueImaSavePath(), desktop());
    // The fallback "/out" is known to the test alone, so finding it in the document below proves
    // that this getter stores its fallback when the element is missing.
    EXPECT_EQ(QVideoSettingXml::GetItemValue(QStringLiteral("OutPut_path"),
                                             QStringLiteral("path_value"), QStringLiteral("/out")),
              "/out");
    const QString text = QString::fromUtf8(m_file.read());
    EXPECT_TRUE(text.startsWith(QLatin1String("<ROOTITEM>"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("\n    <Screenshots"))) << "an indent of 4";
    EXPECT_EQ(stored(QStringLiteral("Screenshots"), QStringLiteral("IMG_SUFFIX")), "JPEG");
    EXPECT_EQ(stored(QStringLiteral("Screenshots"), QStringLiteral("IMG_Folder")), desktop());
    EXPECT_EQ(stored(QStringLiteral("OutPut_path"), QStringLiteral("path_value")), "/out");

    // The elements exist by now, so the same setter that did nothing above takes effect. The
    // "/out" passed below must lose to the stored "/movies".
    QVideoSettingXml::setCaptureImgSuffix(QStringLiteral("PNG"));
    QVideoSettingXml::setCaptrueImaPath(QStringLiteral("/shots"));
    QVideoSettingXml::SetItemValue(QStringLiteral("OutPut_path"), QStringLiteral("path_value"),
                                   QStringLiteral("/movies"));
    EXPECT_EQ(QVideoSettingXml::getCaptureImgSuffix(), "PNG");
    EXPECT_EQ(QVideoSettingXml::getCaptrueImaSavePath(), "/shots");
    EXPECT_EQ(QVideoSettingXml::GetItemValue(QStringLiteral("OutPut_path"),
                                             QStringLiteral("path_value"), QStringLiteral("/out")),
              "/movies");
}

TEST_F(CaptureSettings, EmptyValuesGiveTheDefault)
{
    m_file.write(R"(<Other><Screenshots IMG_SUFFIX=""/><OutPut_path path_value=""/></Other>)");
    EXPECT_EQ(QVideoSettingXml::getCaptureImgSuffix(), "JPEG");
    EXPECT_EQ(QVideoSettingXml::GetItemValue(QStringLiteral("OutPut_path"),
                                             QStringLiteral("path_value"), QStringLiteral("/d")),
              "/d");
    EXPECT_EQ(stored(QStringLiteral("Screenshots"), QStringLiteral("IMG_SUFFIX")), "JPEG")
        << "the snapshot getter stores it";
    // An empty result here, not "(none)", means the attribute is still present and still empty.
    // The general getter therefore stores its fallback for a missing element but not for an empty
    // value.
    EXPECT_EQ(stored(QStringLiteral("OutPut_path"), QStringLiteral("path_value")), "")
        << "the general one does not";
    EXPECT_TRUE(m_file.read().startsWith("<Other>")) << "a root of another name is kept";
}

TEST_F(CaptureSettings, SettersStoreOnlyIntoElementsThatExist)
{
    m_file.write(R"(<ROOTITEM><screenshots IMG_SUFFIX="BMP"/></ROOTITEM>)");
    QVideoSettingXml::SetItemValue(QStringLiteral("FormatSet"), QStringLiteral("Dev_Format"),
                                   QStringLiteral("MP4"));
    QVideoSettingXml::setCaptureImgSuffix(QStringLiteral("PNG"));
    EXPECT_FALSE(m_file.read().contains("FormatSet"));
    EXPECT_FALSE(m_file.read().contains("PNG")) << "names are case-sensitive";

    // FormatSet exists but has no FormatImg, so the second call below shows that a setter may add
    // an attribute to an existing element, though not the element itself.
    m_file.write(R"(<ROOTITEM><FormatSet Dev_Format="AVI"/></ROOTITEM>)");
    QVideoSettingXml::SetItemValue(QStringLiteral("FormatSet"), QStringLiteral("Dev_Format"),
                                   QStringLiteral("MP4 Video"));
    QVideoSettingXml::SetItemValue(QStringLiteral("FormatSet"), QStringLiteral("FormatImg"),
                                   QStringLiteral("/format/image/MP4.png"));
    EXPECT_EQ(stored(QStringLiteral("FormatSet"), QStringLiteral("Dev_Format")), "MP4 Video");
    EXPECT_EQ(stored(QStringLiteral("FormatSet"), QStringLiteral("FormatImg")),
              "/format/image/MP4.png");
}

TEST_F(CaptureSettings, DamagedDocumentIsLeftAlone)
{
    // An empty file counts as damaged, unlike a missing one, which a getter replaces with a new
    // document. Two getters and a setter run before the bytes are compared, so none of them may
    // write.
    for (const QByteArray& damaged : {QByteArray(""), QByteArray("<ROOTITEM><Screenshots")}) {
        m_file.write(damaged);
        EXPECT_EQ(QVideoSettingXml::getCaptureImgSuffix(), "JPEG");
        EXPECT_EQ(QVideoSettingXml::GetItemValue(QStringLiteral("OutPut_path"),
                                                 QStringLiteral("path_value"),
                                                 QStringLiteral("/d")),
                  "/d");
        QVideoSettingXml::setCaptureImgSuffix(QStringLiteral("PNG"));
        EXPECT_EQ(m_file.read(), damaged);
    }
}

} // namespace
