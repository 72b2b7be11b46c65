// What the Download page's two lists share: the scrolling frame their rows stand in, and
// the root of their documents.
#pragma once

#include "foundation/documents/xml_document.h"

#include <QDomElement>

class QScrollArea;
class QVBoxLayout;
class QWidget;

// Lays `list` out as one scroll area, named `areaName`, whose widget `rows` holds
// `barLayout` at the top on the page's paper colour.
void buildScrollingList(QWidget* list, QScrollArea* area, const QString& areaName, QWidget* rows,
                        QVBoxLayout* barLayout);

// The "List" root of a list document that was read as `read`: a document that was
// missing or unparsable starts anew with its declaration.
QDomElement listRoot(QDomDocument& document, XmlRead read);
