/*
 * Keeps the general preferences in static fields and moves them between memory and an XML
 * document. A table ties each element name to one user field and one factory field, so loading and
 * saving walk the document's elements and look them up there instead of naming fields. The first
 * call of Instance() loads the document through the constructor; a later Init() reads it again
 * over the current values. SavePreferences() edits a freshly read copy of the document, so
 * whatever the table does not know is carried over.
 */
#include "foundation/documents/preferences.h"

#include "foundation/documents/documents_log.h"
#include "foundation/documents/xml_document.h"
#include "foundation/util/zelo_util.h"

#include <variant>

// Loading assigns a field only where it finds its element, so these initial values stay in force
// for each name that the document lacks.
QString Preferences::s_DownloadPath;
QString Preferences::s_ConvertPath;
int Preferences::s_MaxtaskNumber = 5;
bool Preferences::s_showDeleteWindow = true;
bool Preferences::s_showCloseTipWindow = true;
bool Preferences::s_showSucessWindow = true;
int Preferences::s_updataTime = 1;
bool Preferences::s_closeToTray = true;
QString Preferences::s_SanpshotPath;
QString Preferences::s_imageFormat = QStringLiteral("jpg");

QString Preferences::def_DownloadPath;
QString Preferences::def_ConvertPath;
int Preferences::def_MaxtaskNumber = 5;
bool Preferences::def_showDeleteWindow = true;
bool Preferences::def_showCloseTipWindow = true;
bool Preferences::def_showSucessWindow = true;
int Preferences::def_updataTime = 7;
bool Preferences::def_closeToTray = true;
QString Preferences::def_SanpshotPath;
QString Preferences::def_imageFormat = QStringLiteral("jpg");

namespace {

using Value = std::variant<QString*, int*, bool*>;

// One row of the table. Both pointers of a row have the same type, and the alternative that the
// variant holds decides how the text is converted.
struct Key
{
    const char* name;
    Value user;
    Value factory;
};

// The names are the document's tags, so renaming one here leaves the stored element unread and
// unsaved. A new preference needs its two fields, a row here and an element in the document,
// because saving adds no elements.
const Key keys[] = {
    {"DownloadPath", &Preferences::s_DownloadPath, &Preferences::def_DownloadPath},
    {"ConvertPath", &Preferences::s_ConvertPath, &Preferences::def_ConvertPath},
    {"MaxTasks", &Preferences::s_MaxtaskNumber, &Preferences::def_MaxtaskNumber},
    {"ShowDeleteAgain", &Preferences::s_showDeleteWindow, &Preferences::def_showDeleteWindow},
    {"ShowCloseAgain", &Preferences::s_showCloseTipWindow, &Preferences::def_showCloseTipWindow},
    {"ShowDownSuccess", &Preferences::s_showSucessWindow, &Preferences::def_showSucessWindow},
    {"Updata", &Preferences::s_updataTime, &Preferences::def_updataTime},
    {"CloseToTray", &Preferences::s_closeToTray, &Preferences::def_closeToTray},
    {"SanpShotPath", &Preferences::s_SanpshotPath, &Preferences::def_SanpshotPath},
    {"SanpShotFormat", &Preferences::s_imageFormat, &Preferences::def_imageFormat},
};

// The comparison is case-sensitive. An unknown tag gives null, and both callers then pass over the
// element.
const Key* keyNamed(const QString& name)
{
    for (const Key& key : keys)
        if (name == QLatin1String(key.name))
            return &key;
    return nullptr;
}

void readInto(const Value& value, const QString& text)
{
    // The variant holds a pointer and get_if returns a pointer to that, hence the double
    // dereference. The field behind it can be written although the Value is const.
    if (auto* s = std::get_if<QString*>(&value))
        **s = text;
    else if (auto* i = std::get_if<int*>(&value))
        **i = text.toInt(); // 0 when it is no number
    else
        *std::get<bool*>(value) = text == QLatin1String("true");
}

// The inverse of readInto(): 5 becomes "5" and a bool becomes exactly "true" or "false", the
// spelling that reading expects.
QString written(const Value& value)
{
    if (auto* s = std::get_if<QString*>(&value))
        return **s;
    if (auto* i = std::get_if<int*>(&value))
        return QStringLiteral("%1").arg(**i);
    return *std::get<bool*>(value) ? QStringLiteral("true") : QStringLiteral("false");
}

// Reads the document; false (with the debug line for an empty one) when it is of no use.
bool readDocument(QDomDocument& document)
{
    const XmlRead read = readXmlDocument(Preferences::documentPath(), document);
    if (read == XmlRead::Empty)
        qCDebug(lcDocuments, "XML_________error!");
    return read == XmlRead::Ok;
}

} // namespace

Preferences::Preferences()
{
    Init();
}

Preferences* Preferences::Instance()
{
    // Built once, at the first call, even when threads arrive together; later calls do not read
    // the document again. The object is static, so callers must not delete the pointer.
    static Preferences instance;
    return &instance;
}

QString Preferences::documentPath()
{
    return QZeloUtil::getResourcePath() + QStringLiteral("/Preferences.xml");
}

void Preferences::Init()
{
    QDomDocument document;
    if (!readDocument(document))
        return;
    // Sections and elements are taken in document order, so a repeated element overwrites the
    // earlier one: MaxTasks 3 followed by MaxTasks 8 in "User" leaves s_MaxtaskNumber at 8.
    for (QDomElement section = document.documentElement().firstChildElement(); !section.isNull();
         section = section.nextSiblingElement()) {
        const bool user = section.tagName() == QLatin1String("User");
        if (!user && section.tagName() != QLatin1String("Default"))
            continue;
        for (QDomElement element = section.firstChildElement(); !element.isNull();
             element = element.nextSiblingElement())
            if (const Key* key = keyNamed(element.tagName()))
                readInto(user ? key->user : key->factory, element.text());
    }
}

int Preferences::SavePreferences()
{
    // Starting from the file on disk keeps its other sections and unknown elements. Without a
    // usable document nothing is written and no new one is made.
    QDomDocument document;
    if (!readDocument(document))
        return 0;
    qCDebug(lcDocuments).noquote() << document.documentElement().firstChildElement().tagName();
    for (QDomElement section = document.documentElement().firstChildElement(); !section.isNull();
         section = section.nextSiblingElement()) {
        if (section.tagName() != QLatin1String("User"))
            continue;
        for (QDomElement element = section.firstChildElement(); !element.isNull();
             element = element.nextSiblingElement()) {
            const Key* key = keyNamed(element.tagName());
            if (!key)
                continue;
            // An element written empty gets its text too, so that no value is lost.
            QDomNode text = element.firstChild();
            // A QDomNode is a handle to the shared node, so the new text lands in `document`
            // itself.
            if (text.isNull())
                element.appendChild(document.createTextNode(written(key->user)));
            else
                text.setNodeValue(written(key->user));
        }
    }
    saveXmlDocument(document, documentPath(),
                    QStringLiteral("error::ParserXML->writeOperateXml->file.open\n"));
    return 0;
}
