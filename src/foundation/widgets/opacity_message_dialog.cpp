/*
 * Builds the box's children once in the constructor and runs the whole fade from one timer.
 * StartOpacity, showFading and a mouse leave set full opacity and arm the timer with opaqueMs;
 * OnTimer then takes one step per timeout until a step reports the end and the box closes. The
 * window's own opacity is the only record of how far the fade has come, so a restart must first
 * set it to 1.0. ShowOpacityMessDlg keeps one box and reuses it while it lives.
 */
#include "foundation/widgets/opacity_message_dialog.h"

#include "foundation/util/zelo_util.h"
#include "foundation/widgets/caption_font.h"
#include "foundation/widgets/fade_step.h"
#include "foundation/widgets/form_label.h"
#include "foundation/widgets/image_button.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QTimer>

namespace {

// The first interval only: OnTimer replaces it once a step brings its own restartIntervalMs.
constexpr int opaqueMs = 1000;
const QColor disabledGrey(120, 120, 120);

} // namespace

QMessOpacityDlg::QMessOpacityDlg(QWidget* parent)
    : QImageDialog(parent)
    , m_btnClose(new QImageButton(this))
    , m_labText(formLabel<QLabel>(this, "m_labText", {70, 50, 54, 12}, QStringLiteral("TextLabel"),
                                  10, Qt::black, disabledGrey))
    , m_chkNote(new QCheckBox(this))
    , m_btnOk(new QImageButton(this))
    , m_fadeTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("QMessOpacityDlg"));
    resize(434, 200);
    m_btnClose->setObjectName(QStringLiteral("m_btnClose"));
    m_btnClose->setGeometry(360, 0, 75, 23);
    m_chkNote->setObjectName(QStringLiteral("m_chkNote"));
    m_chkNote->setGeometry(70, 110, 261, 16);
    m_chkNote->setFont(captionFont(8));
    QPalette palette = m_chkNote->palette();
    palette.setColor(QPalette::Active, QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Inactive, QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Disabled, QPalette::WindowText, disabledGrey);
    m_chkNote->setPalette(palette);
    m_btnOk->setObjectName(QStringLiteral("m_btnOk"));
    m_btnOk->setGeometry(180, 170, 75, 23);

    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    const QString resources = QZeloUtil::getResourcePath();
    SetImageBackgroud(resources + QStringLiteral("/image/mess_opacity.png"));

    m_btnClose->setBtnImage(resources + QStringLiteral("/image/button_close.png"));
    m_btnClose->move(368, 3);
    m_labText->setText(QString());
    m_chkNote->setText(QStringLiteral("Don't show this message again"));
    // move() replaces the position given by setGeometry above but keeps the size, so the check box
    // stays 261 x 16.
    m_chkNote->move(60, 65);
    connect(m_fadeTimer, &QTimer::timeout, this, &QMessOpacityDlg::OnTimer);
    connect(m_btnClose, &QPushButton::clicked, this, &QMessOpacityDlg::OnClose);
    m_btnOk->setBtnImage(resources + QStringLiteral("/image/button_ok.png"));
    m_btnOk->move(150, 160);
    m_btnOk->hide();
    connect(m_btnOk, &QPushButton::clicked, this, &QMessOpacityDlg::OnClose);
    m_chkNote->hide();
}

QMessOpacityDlg::~QMessOpacityDlg() = default;

void QMessOpacityDlg::SetBgImage(const QString& path)
{
    SetImageBackgroud(path);
    m_btnClose->move(320, 3);
    repaint();
}

// Reads the box's width at the moment of the call, so a background that changes the size has to be
// set first. In a box 434 px wide, x = 50 leaves the label 334 px. The height is fixed at 40 px,
// and wrapped lines beyond it are cut off.
void QMessOpacityDlg::placeText(const QString& text, int x, int y)
{
    m_labText->setText(text);
    m_labText->adjustSize();
    // As wide as the box leaves beside a margin of 50 px on the right, so that no
    // line runs past the box's edge.
    m_labText->setGeometry(x, y, std::max(width() - x - 50, 0), 40);
    m_labText->setWordWrap(true);
    m_labText->setAlignment(Qt::AlignTop);
}

void QMessOpacityDlg::SetMessText(const QString& text)
{
    placeText(text, 50, height() / 2 - 5);
}

// The OK button stays visible afterwards: the overload without a place does not hide it again.
void QMessOpacityDlg::SetMessText(const QString& text, int x, int y)
{
    placeText(text, x, y);
    m_btnOk->show();
}

void QMessOpacityDlg::SetCheckShow(bool show)
{
    m_chkNote->setVisible(show);
}

void QMessOpacityDlg::StartOpacity()
{
    setWindowOpacity(1.0);
    m_fadeTimer->start(opaqueMs);
}

// Also true during the opaque first interval, as the timer already runs then.
bool QMessOpacityDlg::isFading() const
{
    return m_fadeTimer->isActive();
}

void QMessOpacityDlg::OnTimer()
{
    const FadeStep step = fadeStep(windowOpacity(), true);
    // Comes before the check for the end, so that stop() below also cancels a timer restarted
    // here.
    if (step.restartIntervalMs > 0)
        m_fadeTimer->start(step.restartIntervalMs);
    if (step.finished) {
        m_fadeTimer->stop();
        close();
        return;
    }
    setWindowOpacity(step.opacity);
}

// Both buttons end here. The timer is stopped so that no timeout steps a closed box, and the
// opacity goes back to 1.0 so that the box is opaque if it is shown again.
void QMessOpacityDlg::OnClose()
{
    setWindowOpacity(1.0);
    m_fadeTimer->stop();
    close();
}

void QMessOpacityDlg::enterEvent(QEvent* event)
{
    if (m_holdOnHover) {
        setWindowOpacity(1.0);
        m_fadeTimer->stop();
    }
    QImageDialog::enterEvent(event);
}

void QMessOpacityDlg::leaveEvent(QEvent* event)
{
    // Arms the timer whether or not a fade was running when the mouse came in.
    if (m_holdOnHover) {
        setWindowOpacity(1.0);
        m_fadeTimer->start(opaqueMs);
    }
    QImageDialog::leaveEvent(event);
}

void QMessOpacityDlg::showFading(const QString& text)
{
    placeText(text, 50, height() / 2 - 5);
    // Set before show(), or a box that had faded out would reappear nearly transparent.
    setWindowOpacity(1.0);
    m_fadeTimer->start(opaqueMs);
    show();
}

void ShowOpacityMessDlg(QWidget* parent, const QString& text)
{
    // Turns null when the box is destroyed, for instance with its parent; the next call then
    // builds a new one instead of using a dangling pointer. While a box lives, `parent` is
    // ignored.
    static QPointer<QMessOpacityDlg> single;
    QMessOpacityDlg* box = single.data();
    if (!box) {
        box = new QMessOpacityDlg(parent);
        single = box;
    }
    box->showFading(text);
}
