/*
 * Checks saving and reading of XML documents against real files in the scratch folder. Documents
 * are built from text, saved with saveXmlDocument() and compared byte for byte with
 * xmlDocumentBytes() or a literal. The failure tests limit the file size or name a missing folder,
 * and expect a false result, the caller's message as a warning and, where there was one, the old
 * file unchanged. The last test goes through the results that reading can give.
 */
#include "foundation/documents/xml_document.h"

#include "support/file_size_limit.h"
#include "support/messages.h"
#include "support/test_environment.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using namespace ombrix::test;

QByteArray contents(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

void put(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

// The result of setContent() is dropped, so callers must pass well-formed text. Passing bytes and
// not a string lets the parser follow the encoding named in the declaration.
QDomDocument parsed(const QByteArray& text)
{
    QDomDocument document;
    document.setContent(text);
    return document;
}

TEST(XmlDocument, SavesUtf8IndentedByFour)
{
    const QString path = scratchFolder() + QStringLiteral("/saved.xml");
    // The byte DC is Ü in ISO-8859-1 and must come out as the two UTF-8 bytes C3 9C. The literal
    // is split after the escape because the b and e that follow are hex digits and would be read
    // as part of it.
    const QDomDocument document =
        parsed("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><root><item name=\"\xDC"
               "ber\"><a>x</a></item>"
               "</root>");
    ASSERT_TRUE(saveXmlDocument(document, path, QStringLiteral("not saved")));
    EXPECT_EQ(contents(path).toStdString(),
              std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<root>\n"
                          "    <item name=\"\xC3\x9C"
                          "ber\">\n"
                          "        <a>x</a>\n"
                          "    </item>\n"
                          "</root>\n"));
    EXPECT_EQ(contents(path), xmlDocumentBytes(document));
}

// This is a void function because the ASSERT macros return from the function they stand in.
void fullDiskLeavesTheOldDocument()
{
    const QString path = scratchFolder() + QStringLiteral("/full.xml");
    const QByteArray old = "<root><kept/></root>\n";
    put(path, old);
    QByteArray big = "<root>";
    // Each item is 51 characters, so 200 of them give more than 10200 bytes, well past the 4096
    // checked below.
    for (int i = 0; i < 200; ++i)
        big += "<item>some text that makes the document long</item>";
    big += "</root>";
    const QDomDocument document = parsed(big);
    ASSERT_GT(xmlDocumentBytes(document).size(), 4096);

    CapturedMessages messages;
    {
        // Smaller than the document and than the write buffer: the cut shows only when
        // the buffer is flushed, the step that commit() alone would let pass.
        FileSizeLimit limit(1000);
        EXPECT_FALSE(saveXmlDocument(
            document, path, QStringLiteral("error::ParserXML->writeOperateXml->file.open\n")));
    }
    EXPECT_EQ(contents(path), old);
    // The message was passed with a line break at its end, and the captured warning has none.
    EXPECT_EQ(messages.ofType(QtWarningMsg),
              QStringList{QStringLiteral("error::ParserXML->writeOperateXml->file.open")});

    // Saved, this document takes 24 bytes, so it is small enough to sit in a buffer whole and
    // still exceeds the limit of 10.
    const QDomDocument small = parsed("<root><a/></root>");
    {
        FileSizeLimit limit(10);
        EXPECT_FALSE(saveXmlDocument(small, path, QStringLiteral("small not saved")));
    }
    EXPECT_EQ(contents(path), old);
    // With the limit gone the same save succeeds, so the two failed ones left nothing behind that
    // blocks it.
    EXPECT_TRUE(saveXmlDocument(small, path, QStringLiteral("unused")));
    EXPECT_EQ(contents(path), xmlDocumentBytes(small));
}

TEST(XmlDocument, AFullDiskLeavesTheOldDocumentAndWarns)
{
    // Whatever the environment holds: no variable changes how a document is saved.
    for (const char* variable : {"", "BROKEN"}) {
        SCOPED_TRACE(variable);
        if (*variable)
            qputenv(variable, "1");
        // A failed ASSERT in there returns only from the helper, so the variable is still unset
        // afterwards.
        fullDiskLeavesTheOldDocument();
        if (*variable)
            qunsetenv(variable);
    }
}

TEST(XmlDocument, AMissingFolderIsAFailedSave)
{
    CapturedMessages messages;
    // The save does not create the folder; it fails and logs the caller's message once.
    EXPECT_FALSE(saveXmlDocument(parsed("<root/>"),
                                 scratchFolder() + QStringLiteral("/no/where.xml"),
                                 QStringLiteral("cannot save")));
    EXPECT_EQ(messages.count(QStringLiteral("cannot save")), 1);
}

TEST(XmlDocument, ASaveKeepsTheFilesPermissionsAndTheLinkToIt)
{
    const QString real = scratchFolder() + QStringLiteral("/real.xml");
    const QString link = scratchFolder() + QStringLiteral("/link.xml");
    put(real, "<root><old/></root>");
    // These flags make mode 0640. A save that puts a new file in place of the old one has to carry
    // the mode over, or the new file would have its own.
    ASSERT_TRUE(
        QFile::setPermissions(real, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    ASSERT_TRUE(QFile::link(real, link));

    const QDomDocument document = parsed("<root><new/></root>");
    // The save goes through the link. Renaming a new file onto the link's own path would turn the
    // link into a plain file and leave the real one old.
    ASSERT_TRUE(saveXmlDocument(document, link, QStringLiteral("not saved")));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(contents(real), xmlDocumentBytes(document));
    struct stat status
    {};
    ASSERT_EQ(::stat(QFile::encodeName(real).constData(), &status), 0);
    // The mask drops the file type bits that st_mode also holds.
    EXPECT_EQ(status.st_mode & 0777, 0640u);
}

TEST(XmlDocument, ReadingTellsWhatIsWrong)
{
    const QString path = scratchFolder() + QStringLiteral("/read.xml");
    QDomDocument document;
    EXPECT_EQ(readXmlDocument(scratchFolder() + QStringLiteral("/none.xml"), document),
              XmlRead::Missing);
    put(path, "<root><unclosed></root>");
    EXPECT_EQ(readXmlDocument(path, document), XmlRead::Unparsable);
    // A root without children parses, yet counts as Empty; one child element, even an empty one,
    // is enough for Ok.
    put(path, "<root/>");
    EXPECT_EQ(readXmlDocument(path, document), XmlRead::Empty);
    put(path, "<root><User/></root>");
    EXPECT_EQ(readXmlDocument(path, document), XmlRead::Ok);
}

} // namespace
