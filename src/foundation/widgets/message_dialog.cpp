/*
 * Assembles OK, Cancel and a message label over a picture, and turns a click into the dialog's
 * result code. A kind setter or ShowMessages comes before exec(), because it gives the box both
 * its picture and its final size. execWhile runs the same exec() with a timer beside it, and
 * showWarningBox makes a one-button box on the stack.
 */
#include "foundation/widgets/message_dialog.h"

#include "foundation/desktop/colours.h"
#include "foundation/util/zelo_util.h"
#include "foundation/widgets/caption_font.h"
#include "foundation/widgets/image_button.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

namespace {

// How often an open question looks whether it still stands.
constexpr int kQuestionWatchMs = 200;

} // namespace

QMessageDialog::QMessageDialog(QWidget* parent)
    : QImageDialog(parent)
    , m_btnOK(new QImageButton(this))
    , m_btnCancel(new QImageButton(this))
    , m_labMessage(new QLabel(this))
{
    setObjectName(QStringLiteral("QMessageDialog"));
    // InitButton computes positions from width() and height(), so this size must be set before it
    // is called. The picture chosen later changes the size but does not lay the buttons out again.
    resize(599, 156);
    setFont(captionFont(14));
    m_btnOK->setObjectName(QStringLiteral("m_btnOK"));
    m_btnOK->setGeometry(180, 100, 71, 32);
    m_btnCancel->setObjectName(QStringLiteral("m_btnCancel"));
    m_btnCancel->setGeometry(320, 100, 71, 32);
    m_labMessage->setObjectName(QStringLiteral("m_labMessage"));
    m_labMessage->setGeometry(110, 50, 441, 51);
    m_labMessage->setFont(captionFont(14));
    QPalette palette = m_labMessage->palette();
    palette.setColor(QPalette::WindowText, ombrix::colours::ink);
    m_labMessage->setPalette(palette);

    // Lets the transparent parts of the picture show what lies behind the window.
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowTitle(QStringLiteral("Lumbrisa Ombrix for Mac"));
    InitButton();
    connect(m_btnOK, &QPushButton::clicked, this, &QMessageDialog::SlotOnBtnOK);
    connect(m_btnCancel, &QPushButton::clicked, this, &QMessageDialog::SlotOnBtnCancel);
}

QMessageDialog::~QMessageDialog() = default;

void QMessageDialog::InitButton()
{
    const QString resources = QZeloUtil::getResourcePath();
    m_btnOK->setBtnImage(resources + QStringLiteral("/images/btn_OK.png"));
    m_btnCancel->setBtnImage(resources + QStringLiteral("/images/btn_Cancel.png"));
    const int w = width();
    const int h = height();
    // The strips are loaded first because the button widths they set enter into these positions.
    // For the label, 599 x 156 less its 441 x 51 gives 79 + 25 = 104 across and 52 - 8 = 44 down.
    m_btnOK->move(w / 2 - m_btnOK->width() - 90, 115);
    m_btnCancel->move(w / 2 + m_btnCancel->width() - 30, 115);
    m_labMessage->move((w - m_labMessage->width()) / 2 + 25, (h - m_labMessage->height()) / 2 - 8);
    m_labMessage->hide();
}

void QMessageDialog::setPicture(const QString& path)
{
    SetImageBackgroud(QZeloUtil::getResourcePath() + path);
}

void QMessageDialog::SetMusicMessageBox()
{
    setPicture(QStringLiteral("/images/info_bg_music.png"));
}

void QMessageDialog::SetVideoMessageBox()
{
    setPicture(QStringLiteral("/images/info_bg_video.png"));
}

void QMessageDialog::SetDownloadMessageBox()
{
    setPicture(QStringLiteral("/images/download/information_bg_down.png"));
}

void QMessageDialog::SetDownloadQuitBox()
{
    setPicture(QStringLiteral("/images/download/down_quit_message_bg.png"));
}

void QMessageDialog::SetDiscQuitBox()
{
    setPicture(QStringLiteral("/images/disc_quit_message_bg.png"));
}

void QMessageDialog::ShowMessages(const QString& text, bool question)
{
    setPicture(question ? QStringLiteral("/images/message_bg_question.png")
                        : QStringLiteral("/images/message_bg_warn.png"));
    m_labMessage->show();
    m_labMessage->setText(text);
}

int QMessageDialog::execWhile(const std::function<bool()>& stillAsked)
{
    // A question that is already settled is answered without opening the box.
    if (!stillAsked())
        return Accepted;
    QTimer watch;
    // Capturing the parameter by reference holds because exec() blocks here; the local timer goes
    // when this call returns and takes the connection with it.
    connect(&watch, &QTimer::timeout, this, [this, &stillAsked] {
        if (!stillAsked())
            done(Accepted);
    });
    // The ticks arrive through exec()'s event loop: work that ends 450 ms after the start is
    // noticed at about 600 ms.
    watch.start(kQuestionWatchMs);
    return exec();
}

void QMessageDialog::SlotOnBtnOK()
{
    // This is the class's own Accepted, 1024, which hides QDialog's 1, so done() emits finished()
    // but not accepted(). It comes before close() because it hides the box: closing a visible
    // dialog goes through reject() and would announce 0 first.
    done(Accepted);
    close();
}

void QMessageDialog::SlotOnBtnCancel()
{
    done(Rejected);
    close();
}

void QMessageDialog::showEvent(QShowEvent* event)
{
    const QWidget* over = QApplication::activeWindow();
    // Moved before the base class runs, as QDialog::showEvent places a dialog that has not been
    // moved yet. Over a window centred at 800, 500, a 400 x 200 box gets its corner at 600, 400.
    if (!parentWidget() && over && over != this)
        move(over->frameGeometry().center() - QPoint(width() / 2, height() / 2));
    QImageDialog::showEvent(event);
}

void showWarningBox(const QString& text)
{
    QMessageDialog box;
    box.ShowMessages(text, false);
    box.messageLabel()->setWordWrap(true);
    box.cancelButton()->hide();
    QImageButton* ok = box.okButton();
    // Centred only after ShowMessages, which sets the width: in a 400 px box an 80 px button goes
    // to 160.
    ok->move((box.width() - ok->width()) / 2, ok->y());
    box.exec();
}
