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
    return bytes;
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
