/*
 * Keeps the whole text in m_fullText and hands QLabel only the elided form. Renaming runs from
 * setCanEditText through NameChange, which filters each keystroke, to RenameOK, which puts the old
 * extension back and signals the owner.
 */
#include "foundation/widgets/retract_label.h"

#include "foundation/util/elide_text.h"
#include "foundation/util/file_name_parts.h"
#include "foundation/widgets/widgets_log.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>

RetractLabel::RetractLabel(QWidget* parent)
    : QLabel(parent)
{
    installEventFilter(this);
}

RetractLabel::~RetractLabel() = default;

// Hides QLabel::setText, which is not virtual: a call through a QLabel pointer skips the eliding
// and leaves m_fullText as it was.
void RetractLabel::setText(const QString& text)
{
    m_fullText = text;
    const QString shown = elideToBox(text, font(), width(), height());
    setToolTip(shown == text ? QString() : text);
    m_textWidth = QFontMetrics(font())
                      .boundingRect(QRect(0, 0, width(), 0), Qt::TextWrapAnywhere, shown)
                      .width();
    QLabel::setText(shown);
}

void RetractLabel::setCanEditText(bool)
{
    // Made and connected once; connecting again at each opening would run the slots several times
    // per edit.
    if (!m_editor) {
        m_editor = new QLineEdit(this);
        connect(m_editor, &QLineEdit::returnPressed, this, &RetractLabel::RenameOK);
        connect(m_editor, &QLineEdit::textChanged, this, &RetractLabel::NameChange);
        connect(m_editor, &QLineEdit::editingFinished, this, &RetractLabel::RenameOK);
    }
    // Set before the editor's text, because that setText can call NameChange, which falls back on
    // m_editBase.
    m_editBase = baseNameOf(m_fullText);
    m_editor->setText(m_editBase);
    // As wide as the shown text plus 2 px; before any setText, m_textWidth is -1 and the editor 1
    // px wide.
    m_editor->setGeometry(0, 0, m_textWidth + 2, height());
    m_editor->show();
    m_editor->selectAll();
    m_editor->setFocus(Qt::OtherFocusReason);
}

void RetractLabel::NameChange(const QString& text)
{
    qCDebug(lcWidgets).noquote() << text + QStringLiteral("-------------------");
    if (isAcceptableBaseName(text))
        m_editBase = text;
    else
        m_editor->setText(m_editBase);
}

// Enter emits both returnPressed and editingFinished, so this can run twice for one edit; the
// second run finds the name already committed and returns. The shown text and tool tip stay as
// setText left them.
void RetractLabel::RenameOK()
{
    m_editor->hide();
    const QString typed = m_editor->text();
    if (typed == baseNameOf(m_fullText))
        return;
    m_fullText = typed + extensionOf(m_fullText);
    emit emitChangeName();
}

bool RetractLabel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && event->type() == QEvent::WindowDeactivate) {
        if (m_editor)
            m_editor->hide();
        return true;
    }
    return QLabel::eventFilter(watched, event);
}
