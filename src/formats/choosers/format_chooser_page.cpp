/*
 * Fills a scrolling page with tiles read from an XML catalogue and passes their double clicks on
 * as the page's own signals. m_itemList holds the stored order and the flow layout the shown
 * order; the two part when a listed tile is picked again. Tiles report presses to one slot that
 * keeps a single tile pressed. Picks on the page named RECENT are written straight to the recent
 * file, in the form GreateItem() reads.
 */
#include "formats/choosers/format_chooser_page.h"
#include "foundation/documents/xml_document.h"

#include "formats/choosers/format_chooser_item.h"
#include "formats/data/xml_file.h"
#include "formats/formats_log.h"

#include "foundation/util/zelo_util.h"
#include "foundation/widgets/flow_layout.h"

#include <QDomElement>
#include <QFile>
#include <QHBoxLayout>
#include <QScrollArea>

QKWFormatTypeWidget::QKWFormatTypeWidget(QWidget* parent)
    : QWidget(parent)
{
    auto* mainLayout = new QHBoxLayout(this);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    auto* scrollArea = new QScrollArea(this);
    scrollArea->setFrameStyle(QFrame::NoFrame);
    scrollArea->setWidgetResizable(true);
    auto* scrollWidget = new QWidget;
    m_flowLayout = new FlowLayout(scrollWidget, -1, -1, -1);
    // The layout is set on scrollWidget before this call, as QScrollArea requires.
    scrollArea->setWidget(scrollWidget);
    mainLayout->addWidget(scrollArea);
}

QKWFormatTypeWidget::~QKWFormatTypeWidget()
{
    if (!m_itemList.isEmpty())
        qCDebug(lcFormats) << objectName() << "closes with" << m_itemList.size() << "tiles";
}

QString QKWFormatTypeWidget::recentPath()
{
    return QZeloUtil::getResourcePath() + QStringLiteral("/format/recent.xml");
}

void QKWFormatTypeWidget::GreateItem(const QString& file)
{
    const formats::XmlFile catalogue = formats::readXmlFile(file);
    // A file that cannot be opened is left alone and the page gains nothing; deletion is kept for
    // files that open but do not parse.
    if (!catalogue.opened)
        return;
    if (!catalogue.parsed) {
        qCDebug(lcFormats) << "deleting the damaged catalogue" << file;
        QFile::remove(file);
        return;
    }
    const QDomElement root = catalogue.document.documentElement();
    for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        if (e.tagName() != QLatin1String("item"))
            continue;
        auto* item = new QKWFormatItem;
        m_itemList.append(item);
        item->SetFormatIconBgImage(e.attribute(QStringLiteral("imagename")),
                                   e.attribute(QStringLiteral("relevantfile")),
                                   e.attribute(QStringLiteral("itemname")));
        m_flowLayout->addWidget(item);
        adopt(item);
        item->show();
    }
}

void QKWFormatTypeWidget::adopt(QKWFormatItem* item)
{
    connect(item, &QKWFormatItem::emitMousePress, this, &QKWFormatTypeWidget::SlotChangeMouseState);
    connect(item, &QKWFormatItem::emitMouseDoubleClick, this,
            &QKWFormatTypeWidget::emitSelectFormatName);
    connect(item, &QKWFormatItem::emitSendIconImage, this,
            &QKWFormatTypeWidget::emitSelectIconImage);
}

void QKWFormatTypeWidget::SlotChangeMouseState()
{
    // sender() is null unless a signal led here, so a plain call releases the pressed tile and
    // leaves none recorded.
    auto* sender = qobject_cast<QKWFormatItem*>(QObject::sender());
    if (m_pressedItem && m_pressedItem != sender)
        m_pressedItem->SetMouseState();
    m_pressedItem = sender;
}

void QKWFormatTypeWidget::AddRecentItem(QKWFormatItem* item)
{
    if (objectName() != QLatin1String("RECENT"))
        return;
    // Compares pointers, not names: another tile object for the same format counts as new.
    if (m_itemList.contains(item)) {
        // Shown first from now on; the stored order stays.
        m_flowLayout->removeWidget(item);
        m_flowLayout->addWidget(item);
    } else {
        // takeFirst() goes by m_itemList, which a repeated pick does not reorder: at ten tiles the
        // first one stored leaves, even if it was picked again a moment ago, and the count stays
        // at ten.
        if (m_itemList.size() >= kRecentLimit) {
            // The oldest leaves the list, the layout and the screen together.
            QKWFormatItem* oldest = m_itemList.takeFirst();
            m_flowLayout->removeWidget(oldest);
            // Clearing the pointer keeps SlotChangeMouseState() from touching a deleted tile.
            if (m_pressedItem == oldest)
                m_pressedItem = nullptr;
            // deleteLater() waits for the event loop, so the tile has to be hidden now.
            oldest->hide();
            oldest->deleteLater();
        }
        m_itemList.append(item);
        m_flowLayout->addWidget(item);
        item->show();
    }
    m_flowLayout->update();
    qCDebug(lcFormats) << m_itemList.size() << "recent formats";
    saveRecentXML();
}

void QKWFormatTypeWidget::setNewestFirst(bool newestFirst)
{
    m_newestFirst = newestFirst;
    m_flowLayout->setReverseWidget(newestFirst);
}

QList<QKWFormatItem*> QKWFormatTypeWidget::shownItems() const
{
    QList<QKWFormatItem*> shown;
    for (int i = 0; i < m_flowLayout->count(); ++i) {
        auto* item = qobject_cast<QKWFormatItem*>(m_flowLayout->itemAt(i)->widget());
        // The flag mirrors what setNewestFirst() told the layout: widgets held as A, B, C are
        // returned as C, B, A when it is set.
        if (m_newestFirst)
            shown.prepend(item);
        else
            shown.append(item);
    }
    return shown;
}

bool QKWFormatTypeWidget::saveRecentXML() const
{
    QDomDocument document;
    document.appendChild(document.createProcessingInstruction(
        QStringLiteral("xml"), QStringLiteral("version='1.0' encoding='UTF-8'")));
    QDomElement root = document.createElement(QStringLiteral("default"));
    document.appendChild(root);
    // Written oldest first, so GreateItem() rebuilds the list in the same order.
    for (const QKWFormatItem* item : m_itemList) {
        QDomElement element = document.createElement(QStringLiteral("item"));
        element.setAttribute(QStringLiteral("imagename"), item->imagename());
        element.setAttribute(QStringLiteral("itemname"), item->itemname());
        element.setAttribute(QStringLiteral("relevantfile"), item->relevantfile());
        root.appendChild(element);
    }
    return saveXmlDocument(document, recentPath(),
                           QStringLiteral("error::ParserXML->writeOperateXML->file.open\n"));
}
