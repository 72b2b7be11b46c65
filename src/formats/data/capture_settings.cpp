// The settings document "VideoCaptureSetting.xml" of QVideoSettingXml.
#include "formats/data/video_setting_xml.h"
#include "foundation/documents/xml_document.h"

#include "formats/data/xml_file.h"
#include "formats/formats_log.h"

#include "foundation/util/zelo_util.h"

#include <QDomElement>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Both screenshot settings are attributes of one element, so whichever getter runs first creates
// it with its own attribute, and the other getter later adds its default beside it.
const QString kScreenshots = QStringLiteral("Screenshots");
const QString kImageSuffix = QStringLiteral("IMG_SUFFIX");
const QString kImageFolder = QStringLiteral("IMG_Folder");

// Only a default: once a getter has stored this folder, the stored path is returned even if the
// desktop location changes later.
QString desktopFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

// Decides what happens when the element exists but its attribute is missing or empty. Both values
// return the default; only StoreDefault also writes it into the document.
enum class EmptyValue { Keep, StoreDefault };

// The getters' rule: the stored text, or `defaultValue` when there is none. A missing
// document or element is created with the default; a document that cannot be read is
// left alone.
QString readSetting(const QString& element, const QString& attribute, const QString& defaultValue,
                    EmptyValue empty)
{
    const QString path = QVideoSettingXml::captureSettingsPath();
    formats::XmlFile file;
    if (QFileInfo::exists(path)) {
        file = formats::readXmlFile(path);
        if (!file.parsed)
            return defaultValue;
    } else {
        // The new document needs a root first, because appending the setting to a null element
        // would add nothing and the default would be lost.
        file.document.appendChild(file.document.createElement(QStringLiteral("ROOTITEM")));
    }
    QDomElement root = file.document.documentElement();
    QDomElement setting = root.firstChildElement(element);
    QString result = defaultValue;
    bool changed = false;
    // A missing element is created whatever `empty` says, so even a Keep getter can write the
    // file. With no file, reading element A, attribute B, default 5 saves a ROOTITEM holding A
    // with B="5" and returns 5.
    if (setting.isNull()) {
        setting = file.document.createElement(element);
        setting.setAttribute(attribute, defaultValue);
        root.appendChild(setting);
        changed = true;
    } else if (const QString stored = setting.attribute(attribute); !stored.isEmpty()) {
        result = stored;
    } else if (empty == EmptyValue::StoreDefault) {
        setting.setAttribute(attribute, defaultValue);
        changed = true;
    }
    if (changed || !file.opened)
        QVideoSettingXml::SaveXml(path, file.document);
    // The value is returned whether or not the save succeeded.
    return result;
}

// The setters' rule: stores into an element that the document already holds.
void writeSetting(const QString& element, const QString& attribute, const QString& value)
{
    const QString path = QVideoSettingXml::captureSettingsPath();
    formats::XmlFile file = formats::readXmlFile(path);
    if (!file.parsed)
        return;
    QDomElement setting = file.document.documentElement().firstChildElement(element);
    // Setters don't create elements. A value for an element that no getter has created yet is
    // dropped, so read a setting once before storing it.
    if (setting.isNull())
        return;
    // Other attributes of the same element stay as they are, so changing the suffix keeps the
    // folder.
    setting.setAttribute(attribute, value);
    QVideoSettingXml::SaveXml(path, file.document);
}

} // namespace

QString QVideoSettingXml::captureSettingsPath()
{
    return QZeloUtil::getResourcePath() + QStringLiteral("/VideoCaptureSetting.xml");
}

QString QVideoSettingXml::getCaptureImgSuffix()
{
    return readSetting(kScreenshots, kImageSuffix, QStringLiteral("JPEG"),
                       EmptyValue::StoreDefault);
}

void QVideoSettingXml::setCaptureImgSuffix(const QString& suffix)
{
    writeSetting(kScreenshots, kImageSuffix, suffix);
}

QString QVideoSettingXml::getCaptrueImaSavePath()
{
    return readSetting(kScreenshots, kImageFolder, desktopFolder(), EmptyValue::StoreDefault);
}

void QVideoSettingXml::setCaptrueImaPath(const QString& path)
{
    writeSetting(kScreenshots, kImageFolder, path);
}

QString QVideoSettingXml::GetItemValue(const QString& element, const QString& attribute,
                                       const QString& defaultValue)
{
    // With Keep, an attribute deliberately stored as empty stays empty in the document, though the
    // caller receives `defaultValue` for it.
    const QString value = readSetting(element, attribute, defaultValue, EmptyValue::Keep);
    qCDebug(lcFormats) << "setting" << element << attribute << value;
    return value;
}

void QVideoSettingXml::SetItemValue(const QString& element, const QString& attribute,
                                    const QString& value)
{
    qCDebug(lcFormats) << "store" << element << attribute << value;
    writeSetting(element, attribute, value);
}

bool QVideoSettingXml::SaveXml(const QString& path, const QDomDocument& doc)
{
    return saveXmlDocument(doc, path,
                           QStringLiteral("error::ParserXML->writeOperateXml->file.open\n"));
}
