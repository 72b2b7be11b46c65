// Reading and saving the system's XML documents. Every document is saved the same way:
// UTF-8 (a declaration it has says so), indented by 4, and put in place by
// replaceFileContent(): a crash, a killed process or a full disk leaves the old document or
// the new one, whole.
#pragma once

#include <QDomDocument>
#include <QString>

enum class XmlRead {
    Ok,
    Missing,    // the file cannot be opened
    Unparsable, // it is not XML
    Empty,      // no root element, or a root without any child element
};

// Whether XML 1.0 holds the character of code point c. A document is saved with U+FFFD in
// place of each character that it does not hold: text that must read back as it was
// written (a file's name) keeps to these characters.
bool isXmlCharacter(uint c);
// Whether the document holds text as it is: every character one that XML holds, no half
// of a character.
bool isXmlText(const QString& text);

// Reads `path` into `document`.
XmlRead readXmlDocument(const QString& path, QDomDocument& document);

// The bytes that saveXmlDocument() writes for `document`: well-formed XML 1.0 whatever
// its texts hold; a character that XML cannot hold is written as U+FFFD.
QByteArray xmlDocumentBytes(const QDomDocument& document);

// Saves `document` over `path` atomically. On failure the old document stays as it was,
// `warning` goes to the warning stream and the answer is false.
bool saveXmlDocument(const QDomDocument& document, const QString& path, const QString& warning);
