#include "foundation/documents/xml_document.h"

#include "foundation/documents/atomic_file.h"
#include "foundation/documents/documents_log.h"

#include <QFile>
#include <QTextStream>

XmlRead readXmlDocument(const QString& path, QDomDocument& document)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return XmlRead::Missing;
    if (!document.setContent(&file))
        return XmlRead::Unparsable;
    const QDomElement root = document.documentElement();
    if (root.isNull() || root.firstChildElement().isNull())
        return XmlRead::Empty;
    return XmlRead::Ok;
}

bool isXmlCharacter(uint c)
{
    return c == 0x9 || c == 0xa || c == 0xd || (c >= 0x20 && c <= 0xd7ff) ||
           (c >= 0xe000 && c <= 0xfffd) || (c >= 0x10000 && c <= 0x10ffff);
}

bool isXmlText(const QString& text)
{
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate() || !isXmlCharacter(c.unicode()))
            return false;
    }
    return true;
}

namespace {

// XML 1.0 holds no control character but tab and line ends, no U+FFFE or U+FFFF and no
// half of a character, written or as a reference. Text that came from outside may hold
// them; each becomes U+FFFD, so that the document always reads back.
QByteArray wellFormed(const QByteArray& utf8)
{
    const QString text = QString::fromUtf8(utf8); // a broken sequence becomes U+FFFD
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += c;
            out += text.at(++i);
        } else if (c == QLatin1Char('&') && text.midRef(i, 2) == QLatin1String("&#")) {
            // A character reference: its character must be one that XML can hold.
            const int end = text.indexOf(QLatin1Char(';'), i);
            const QStringRef digits = end > i ? text.midRef(i + 2, end - i - 2) : QStringRef();
            bool ok = false;
            const uint code = digits.startsWith(QLatin1Char('x')) ? digits.mid(1).toUInt(&ok, 16)
                                                                  : digits.toUInt(&ok, 10);
            if (ok && !isXmlCharacter(code)) {
                out += QChar(QChar::ReplacementCharacter);
                i = end;
            } else {
                out += c;
            }
        } else {
            out += isXmlCharacter(c.unicode()) ? c : QChar(QChar::ReplacementCharacter);
        }
    }
    return out.toUtf8();
}

} // namespace

QByteArray xmlDocumentBytes(const QDomDocument& document)
{
    QByteArray bytes;
    QTextStream out(&bytes, QIODevice::WriteOnly);
    out.setCodec("UTF-8");
    // A declaration that the document has is written as UTF-8; none is added. One that
    // names UTF-8 already stays as it was written, byte for byte.
    const QDomNode first = document.firstChild();
    const bool declared =
        first.isProcessingInstruction() && first.nodeName() == QLatin1String("xml");
    const bool declaresUtf8 =
        declared && first.nodeValue().contains(QLatin1String("utf-8"), Qt::CaseInsensitive);
    document.save(out, 4,
                  declared && !declaresUtf8 ? QDomNode::EncodingFromTextStream
                                            : QDomNode::EncodingFromDocument);
    out.flush();
    return wellFormed(bytes);
}

bool saveXmlDocument(const QDomDocument& document, const QString& path, const QString& warning)
{
    QString error;
    if (ombrix::documents::replaceFileContent(path, xmlDocumentBytes(document), &error))
        return true;
    qCDebug(lcDocuments) << "not saved:" << error;
    QString line = warning;
    if (line.endsWith(QLatin1Char('\n')))
        line.chop(1);
    qCWarning(lcDocuments).noquote() << line;
    return false;
}
