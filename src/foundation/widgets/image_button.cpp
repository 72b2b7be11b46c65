/*
 * Draws a button from a strip of four pictures side by side, showing the one for its state, with
 * optional captions and count badges on top. Mouse, enter, leave and enable events set m_state,
 * frame() turns it into a picture index, and paintEvent draws that part of the strip. setBtnImage
 * fixes the widget to one picture's size, and paintEvent relies on that width to find the others.
 * The event handlers other than paintEvent pass the event on to QPushButton, so clicks work as
 * usual.
 */
#include "foundation/widgets/image_button.h"

#include "foundation/util/elide_text.h"
#include "foundation/widgets/badge_figure.h"
#include "foundation/widgets/caption_font.h"
#include "foundation/widgets/resource_picture.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr int tallestStrip = 1000;
constexpr int convertCaptionWidth = 46;

const BadgePlacement listBadge{{133, 8}, {139, 21}, {137, 21}};
const BadgePlacement mainButtonBadge{{110, 1}, {117, 14}, {114, 14}};

// A count of "0" becomes empty, and drawBadge shows nothing for an empty count.
QString countOrNone(const QString& count)
{
    return count == QLatin1String("0") ? QString() : count;
}

void drawCaption(QPainter& painter, const QString& text, int pixelSize, QPoint baseline)
{
    if (text.isEmpty())
        return;
    painter.setFont(captionFont(pixelSize));
    painter.drawText(baseline, text);
}

void drawBadge(QPainter& painter, const QString& count, const BadgePlacement& place)
{
    if (count.isEmpty())
        return;
    painter.drawPixmap(place.picture,
                       resourcePixmap(QStringLiteral("/images/download/small_words_bg.png")));
    const auto figure = badgeFigure(count);
    // The badge's background is already drawn here, so it stays without a figure when badgeFigure
    // has none for the count.
    if (!figure)
        return;
    painter.setPen(Qt::white);
    painter.setFont(captionFont(figure->pixelSize));
    painter.drawText(figure->oneDigit ? place.oneDigit : place.twoDigits, figure->text);
}

} // namespace

QImageButton::QImageButton(QWidget* parent)
    : QPushButton(parent)
{
    // Return in a dialog's text field finishes the entry; it presses no picture button
    // unless the dialog makes one its default.
    setAutoDefault(false);
}

QImageButton::~QImageButton() = default;

bool QImageButton::setBtnImage(const QString& path)
{
    // The old strip goes first, so a failed load leaves a button that draws nothing instead of the
    // former picture.
    m_strip = QImage();
    QImage strip = sharedImage(path);
    if (strip.isNull() || strip.width() == 0 || strip.height() > tallestStrip) {
        update();
        return false;
    }
    m_strip = std::move(strip);
    // A strip of 400 by 30 makes a button of 100 by 30.
    setFixedSize(m_strip.width() / 4, m_strip.height());
    update();
    return true;
}

void QImageButton::setBtnText(const QString& text)
{
    m_btnText = text;
    repaint();
}

void QImageButton::setFormatBtnText(const QString& text)
{
    m_formatText = text;
    repaint();
}

void QImageButton::setTrimBtnText(const QString& text)
{
    m_trimText = text;
    repaint();
}

void QImageButton::setConvertText(const QString& text)
{
    const int h = height();
    const QFont ownFont = font();
    // The text is shortened against the height and font of this moment, so the button needs its
    // picture first; a later change of size does not redo it.
    m_convertText = elideToFit(text, [&](const QString& candidate) {
        return wrappedHeight(candidate, ownFont, convertCaptionWidth) <= h;
    });
    repaint();
}

void QImageButton::setBtnTextAndImage(const QString& count)
{
    m_badge = countOrNone(count);
    repaint();
}

void QImageButton::setMainDownloadBtnTextAndImage(const QString& count)
{
    m_mainBadge = countOrNone(count);
    repaint();
}

// Does not repaint; the change shows at the next paint.
void QImageButton::setOverState(bool over)
{
    m_overState = over;
}

void QImageButton::setCanCursorChaneg(bool change)
{
    m_cursorChange = change;
}

int QImageButton::frame() const
{
    // With m_overState set, a disabled button shows the pressed picture.
    if (m_state == Disabled && m_overState)
        return Pressed;
    return m_state >= Normal && m_state <= Disabled ? m_state : Normal;
}

void QImageButton::setState(int state)
{
    if (m_state == state)
        return;
    m_state = state;
    repaint();
}

void QImageButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        if (!isEnabled())
            m_state = Disabled;
        else
            setState(Pressed);
    }
    QPushButton::mousePressEvent(event);
}

void QImageButton::mouseReleaseEvent(QMouseEvent* event)
{
    // The state goes back to Normal before QPushButton emits clicked, so a slot that opens a
    // dialog does not leave the button drawn as pressed. Hover returns only with the next enter
    // event.
    if (event->button() == Qt::LeftButton) {
        if (!isEnabled())
            m_state = Disabled;
        else if (m_state == Pressed)
            setState(Normal);
    }
    QPushButton::mouseReleaseEvent(event);
}

void QImageButton::enterEvent(QEvent* event)
{
    if (!isEnabled()) {
        m_state = Disabled;
    } else {
        if (m_cursorChange)
            setCursor(Qt::PointingHandCursor);
        setState(Hover);
    }
    QPushButton::enterEvent(event);
}

void QImageButton::leaveEvent(QEvent* event)
{
    setCursor(Qt::ArrowCursor);
    // A pressed button keeps its state here; the release resets it.
    if (!isEnabled())
        m_state = Disabled;
    else if (m_state == Hover)
        setState(Normal);
    QPushButton::leaveEvent(event);
}

void QImageButton::changeEvent(QEvent* event)
{
    // Hover and press are dropped, so a button enabled again starts as Normal even under the
    // mouse.
    if (event->type() == QEvent::EnabledChange)
        m_state = isEnabled() ? Normal : Disabled;
    QPushButton::changeEvent(event);
}

void QImageButton::paintEvent(QPaintEvent*)
{
    // Without a strip, the captions and badges are not drawn either.
    if (m_strip.isNull() || m_strip.height() > tallestStrip)
        return;
    QPainter painter(this);
    const int k = frame();
    const int w = width();
    // The source runs from the wanted picture to the strip's end, and the widget's edge clips the
    // rest: at width 100, index 2 starts at x 200 and only 200 to 299 is seen.
    if (k == Normal || w == 0)
        painter.drawImage(0, 0, m_strip);
    else
        painter.drawImage(QPoint(0, 0), m_strip,
                          QRect(k * w, 0, m_strip.width() - k * w, m_strip.height()));

    drawCaption(painter, m_btnText, 12, {86, 22});
    drawCaption(painter, m_formatText, 12, {8, 15});
    const QPen initialPen = painter.pen();
    painter.setPen(Qt::white);
    drawCaption(painter, m_trimText, 11, {8, 17});
    painter.setPen(QColor(101, 101, 101));
    drawCaption(painter, m_convertText, 11, {25, 15});
    painter.setPen(initialPen);
    drawBadge(painter, m_badge, listBadge);
    drawBadge(painter, m_mainBadge, mainButtonBadge);
}
