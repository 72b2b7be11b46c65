/*
 * Draws one library tile and turns mouse input into signals for its view. One of three setters
 * fills the texts, the picture and the flags that say what the tile stands for; shownName(), the
 * press and the double click then go by those flags. The mouse state selects the background frame
 * that paintEvent() lays over the picture, and each change of it asks for a repaint.
 */
#include "library/video_icon_widget.h"

#include "foundation/desktop/colours.h"
#include "foundation/desktop/interface_fonts.h"
#include "foundation/widgets/image_button.h"
#include "foundation/widgets/resource_picture.h"
#include "foundation/widgets/retract_label.h"
#include "library/video_probe.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr QSize kTileSize{136, 186};

QLabel* smallLabel(QWidget* parent, const QRect& at, Qt::Alignment align)
{
    auto* label = new QLabel(parent);
    label->setGeometry(at);
    label->setFont(desktop::pixelFont(11));
    label->setAlignment(align | Qt::AlignVCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, ombrix::colours::muted);
    label->setPalette(palette);
    return label;
}

} // namespace

QVideoIconWidget::QVideoIconWidget(QWidget* parent)
    : QWidget(parent)
    , m_background(resourcePixmap(QStringLiteral("/images/video_icon_bg.png")))
    , m_labVideoName(new RetractLabel(this))
    , m_labDate(smallLabel(this, QRect(15, 165, 62, 16), Qt::AlignLeft))
    , m_labTime(smallLabel(this, QRect(70, 165, 52, 16), Qt::AlignRight))
{
    setObjectName(QStringLiteral("QVideoIconWidget"));
    setFixedSize(kTileSize);
    m_labVideoName->setObjectName(QStringLiteral("m_labVideoName"));
    m_labVideoName->setGeometry(15, 150, 107, 16);
    m_labVideoName->setFont(desktop::pixelFont(12, QFont::Medium));
    QPalette palette = m_labVideoName->palette();
    palette.setColor(QPalette::WindowText, ombrix::colours::ink);
    m_labVideoName->setPalette(palette);
    m_labDate->setObjectName(QStringLiteral("m_labDate"));
    m_labTime->setObjectName(QStringLiteral("m_labTime"));
}

QVideoIconWidget::~QVideoIconWidget() = default;

QRect QVideoIconWidget::pictureArea()
{
    return QRect(QPoint(15, 12), kTilePictureSize);
}

void QVideoIconWidget::setTexts(const QString& name, const QString& date, const QString& length)
{
    m_labVideoName->setText(name);
    m_labDate->setText(date);
    m_labTime->setText(length);
}

void QVideoIconWidget::SetVideoIconWidgetInfo(const VideoRecord& info)
{
    // A null record leaves the tile's earlier texts, picture and flags as they were.
    if (!info)
        return;
    m_videoInfo = info;
    setTexts(info->fileName, info->dateText, info->lengthText);
    m_picture = info->thumbnail;
    m_defaultPicture = resourcePixmap(QStringLiteral("/images/video_icon.png"));
    // The kind flags are set together because a tile may be filled again as another kind, while
    // the record of the earlier kind stays in its member.
    m_isVideoIcon = true;
    m_isMusicIcon = false;
    m_isComputer = false;
    update();
}

void QVideoIconWidget::SetMusicIconWidgetInfo(const MusicRecord& info)
{
    if (!info)
        return;
    m_musicInfo = info;
    setTexts(info->fileName, info->dateText, info->lengthText);
    m_picture = info->cover;
    m_defaultPicture = resourcePixmap(QStringLiteral("/images/cover_music.png"));
    m_isMusicIcon = true;
    m_isVideoIcon = false;
    m_isComputer = false;
    update();
}

void QVideoIconWidget::SetComputerIconWidget(const QString& name, const QString& folderPath)
{
    setTexts(name, QString(), QString());
    m_picture = QImage();
    m_defaultPicture = resourcePixmap(QStringLiteral("/images/Folder_icon.png"));
    m_isComputer = true;
    m_isVideoIcon = false;
    m_isMusicIcon = false;
    m_folderPath = folderPath;
    m_iconName = name;
    update();
}

void QVideoIconWidget::SetMusicAndVideofromComputer()
{
    // Has to come after the video or music setter, which sets m_isComputer back to false. The tile
    // then keeps its record's name and picture, but a press shows no delete button and a double
    // click opens no folder.
    m_isComputer = true;
    m_isComputerMedia = true;
}

QString QVideoIconWidget::shownName() const
{
    // The flag is tested beside the record because an older record may remain after the tile
    // changed its kind.
    if (m_videoInfo && m_isVideoIcon)
        return m_videoInfo->fileName;
    if (m_musicInfo && m_isMusicIcon)
        return m_musicInfo->fileName;
    return m_iconName;
}

bool QVideoIconWidget::deleteButtonShown() const
{
    return m_btnDelete && !m_btnDelete->isHidden();
}

void QVideoIconWidget::SetMouseState()
{
    // A pressed tile keeps its delete button and only loses the pressed look. After a left press
    // the first call goes from Pressed to Normal with the button still shown; a second call finds
    // Normal and hides it.
    if (m_mouseState != Pressed && m_btnDelete)
        m_btnDelete->hide();
    setMouseStateNow(Normal);
}

void QVideoIconWidget::SlotOnBtnDelete()
{
    emit emitIconWasDelete();
}

void QVideoIconWidget::setMouseStateNow(int state)
{
    if (m_mouseState == state)
        return;
    m_mouseState = state;
    update();
}

void QVideoIconWidget::showDeleteButton()
{
    // Made once, as a child of the tile, and afterwards only hidden and shown, so the click is
    // connected a single time.
    if (!m_btnDelete) {
        m_btnDelete = new QImageButton(this);
        m_btnDelete->setObjectName(QStringLiteral("m_btnDelete"));
        m_btnDelete->setBtnImage(resourceFile(QStringLiteral("/images/video_close_btn.png")));
        m_btnDelete->move(width() - m_btnDelete->width(), 0);
        connect(m_btnDelete, &QPushButton::clicked, this, &QVideoIconWidget::SlotOnBtnDelete);
    }
    m_btnDelete->show();
}

void QVideoIconWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area = pictureArea();
    if (!m_picture.isNull()) {
        // Thumbnails and covers keep their aspect, centred on a dark backdrop.
        painter.fillRect(area, ombrix::colours::night);
        // A 160 x 90 picture in the 107 x 134 area becomes 107 x 60, and the backdrop shows above
        // and below it.
        const QSize size = m_picture.size().scaled(area.size(), Qt::KeepAspectRatio);
        QRect at(QPoint(0, 0), size);
        at.moveCenter(area.center());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(at, m_picture);
    } else if (!m_defaultPicture.isNull()) {
        painter.drawPixmap(area, m_defaultPicture);
    }
    // Drawn last so that the frame lies over the picture. The image holds four frames side by
    // side, of which the states Normal, Hover and Pressed use the first three; a state out of
    // range falls back to the first.
    if (!m_background.isNull()) {
        const int state = m_mouseState >= Normal && m_mouseState <= Pressed ? m_mouseState : 0;
        const int frame = m_background.width() / 4;
        painter.drawPixmap(rect(), m_background,
                           QRect(state * frame, 0, frame, m_background.height()));
    }
}

void QVideoIconWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // State and button are set before the signals go out: a slot that calls SetMouseState()
        // directly during emitIconWasSelected() then finds Pressed and leaves the button visible.
        setMouseStateNow(Pressed);
        if (!m_isComputer)
            showDeleteButton();
    } else if (event->button() == Qt::RightButton) {
        emit emitIconWasRightClick();
    }
    // Sent for every mouse button, so a right click also selects the tile, after its own signal.
    emit emitIconWasSelected();
    // Left unaccepted, the press goes on to the view.
    QWidget::mousePressEvent(event);
    event->ignore();
}

void QVideoIconWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    emit emitIconWasPlayed();
    // A folder tile sends both signals, played first and then the folder to open; a playable file
    // in the computer view sends only the first.
    if (m_isComputer && !m_isComputerMedia)
        emit emitOpenFolder(m_folderPath);
    event->accept();
}

void QVideoIconWidget::enterEvent(QEvent* event)
{
    setMouseStateNow(Hover);
    QWidget::enterEvent(event);
}

void QVideoIconWidget::leaveEvent(QEvent* event)
{
    setCursor(Qt::ArrowCursor);
    // Only the hover look ends here. A pressed tile stays pressed when the pointer leaves, until
    // SetMouseState() or the next enter changes it.
    if (m_mouseState == Hover)
        setMouseStateNow(Normal);
    QWidget::leaveEvent(event);
}
