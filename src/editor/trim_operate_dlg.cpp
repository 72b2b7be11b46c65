/*
 * Turns the panel's buttons, menu and time fields into signals and into edits of the selected
 * marker pair. Buttons and menu only switch the panel's look and emit; the receiver does the work.
 * The time fields act directly: setCurrTrimBtn shows the times of a pair, and takeTime carries an
 * edited time back to the marker, held within its limits. Both scale by m_duration, so setDuration
 * has to come first: with a duration of 0 the fields show zero and edits are ignored.
 */
#include "editor/trim_operate_dlg.h"

#include "editor/editor_look.h"
#include "editor/editor_time.h"
#include "editor/trim_time_edit.h"

#include "foundation/widgets/image_button.h"
#include "foundation/widgets/resource_picture.h"
#include "foundation/widgets/slider_ctrl_btn.h"

#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QTimeEdit>

#include <cmath>

namespace {

// Creates one field, at midnight and disabled; showTime enables it once a pair is selected.
TrimTimeEdit* timeEdit(QWidget* parent, const char* name, int y)
{
    auto* e = new TrimTimeEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setDisplayFormat(QStringLiteral("hh:mm:ss"));
    e->setTime(QTime(0, 0));
    e->setGeometry(125, y, 121, 21);
    e->setStyleSheet(QStringLiteral("QTimeEdit{background-color:rgb(29,29,29);}"));
    QPalette pal = e->palette();
    pal.setColor(QPalette::Text, Qt::white);
    pal.setColor(QPalette::Disabled, QPalette::Text, QColor(127, 127, 127));
    // The arrows of the field are drawn in the button colours: light on the dark field.
    pal.setColor(QPalette::Button, QColor(60, 53, 76));
    pal.setColor(QPalette::ButtonText, QColor(0xad, 0xa1, 0xf7));
    pal.setColor(QPalette::WindowText, QColor(0xad, 0xa1, 0xf7));
    pal.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(107, 114, 128));
    pal.setColor(QPalette::Disabled, QPalette::WindowText, QColor(107, 114, 128));
    e->setPalette(pal);
    // The arrows step the current section, so they change seconds until the user moves to another
    // one.
    e->setCurrentSection(QDateTimeEdit::SecondSection);
    e->setEnabled(false);
    return e;
}

} // namespace

QTrimOperatedlgDlg::QTrimOperatedlgDlg(QWidget* parent)
    : QWidget(parent)
{
    using editor::pictureButton;
    resize(319, 386);
    m_btnTrim = pictureButton(this, "m_btnTrim",
                              QStringLiteral("/images/videoEdit/btn_add_trim_marker.png"), 0, 40,
                              tr("Trim"));
    // Centres the button for a picture of any width: its middle lands at about 502 / 2 - 93 = 158,
    // the middle of the 319-pixel panel. The x passed above is only a placeholder, because the
    // width is known after the button exists.
    m_btnTrim->move((502 - m_btnTrim->width()) / 2 - 93, 40);
    m_btnPlaySection = pictureButton(this, "m_btnPlaySection",
                                     QStringLiteral("/images/videoEdit/edit_btn_play.png"), 147,
                                     317, tr("Play Section"));
    m_btnPauseSection =
        pictureButton(this, "m_btnPauseSection",
                      QStringLiteral("/images/videoEdit/edit_btn_pause.png"), 147, 317);
    m_btnReset =
        pictureButton(this, "m_btnReset", QStringLiteral("/images/videoEdit/edit_btn_reset.png"),
                      211, 317, tr("Reset"));
    // Both fields read grey while no section is chosen: red would say that something failed.
    m_teStartTime = timeEdit(this, "m_teStartTime", 130);
    m_teEndTime = timeEdit(this, "m_teEndTime", 158);
    m_label = new QLabel(tr("Preference:"), this);
    m_label->setObjectName(QStringLiteral("m_label"));
    m_label->setGeometry(43, 240, 81, 41);
    editor::whiteLabel(m_label, 13);
    m_btnKeepSection = pictureButton(this, "m_btnKeepSection",
                                     QStringLiteral("/images/videoEdit/keep_btn.png"), 118, 248);
    m_keepCaption = tr("keep the selected section");
    m_btnKeepSection->setTrimBtnText(m_keepCaption);
    // Play and pause lie on the same spot, so one of them is hidden at any time.
    m_btnPauseSection->hide();
    // Without a section there is nothing to play or reset; AddTrimBtn enables these buttons.
    MarkerSetCtrl(false);

    m_menu = new QMenu(this);
    editor::styleMenu(m_menu);
    m_keepAction = m_menu->addAction(tr("Keep the selected section"));
    m_deleteAction = m_menu->addAction(tr("Delete the selected section"));

    connect(m_btnPlaySection, &QPushButton::clicked, this, &QTrimOperatedlgDlg::OnPlayBtn);
    connect(m_btnPauseSection, &QPushButton::clicked, this, &QTrimOperatedlgDlg::OnPauseBtn);
    connect(m_btnTrim, &QPushButton::clicked, this, &QTrimOperatedlgDlg::AddTrimBtn);
    connect(m_btnReset, &QPushButton::clicked, this, &QTrimOperatedlgDlg::ResetTrimBtn);
    connect(m_btnKeepSection, &QPushButton::clicked, this, &QTrimOperatedlgDlg::OnBtnKeepSection);
    connect(m_keepAction, &QAction::triggered, this, &QTrimOperatedlgDlg::SlotOnMenuKeepAction);
    connect(m_deleteAction, &QAction::triggered, this, &QTrimOperatedlgDlg::SlotOnMenuDeleteAction);
    // Only what the user types reaches these: the panel's own writes are silenced.
    connect(m_teStartTime, &QTimeEdit::timeChanged, this, &QTrimOperatedlgDlg::startTrimTimeChange);
    connect(m_teEndTime, &QTimeEdit::timeChanged, this, &QTrimOperatedlgDlg::endTrimTimeChange);
}

QTrimOperatedlgDlg::~QTrimOperatedlgDlg() = default;

void QTrimOperatedlgDlg::MarkerSetCtrl(bool enable)
{
    m_btnPlaySection->setEnabled(enable);
    m_btnPauseSection->setEnabled(enable);
    m_btnReset->setEnabled(enable);
}

// Puts the play button back without emitting emitStopSection, unlike OnPauseBtn, so a caller that
// has ended section play itself gets no stop request in return.
void QTrimOperatedlgDlg::StopPlaySet()
{
    m_btnPlaySection->show();
    m_btnPauseSection->hide();
}

// Goes through the menu's slots, so setting the choice from code changes the caption and also
// emits emitKeepOrDelete.
void QTrimOperatedlgDlg::setSelectedSection(bool keep)
{
    if (keep)
        SlotOnMenuKeepAction();
    else
        SlotOnMenuDeleteAction();
}

void QTrimOperatedlgDlg::OnPlayBtn()
{
    m_btnPlaySection->hide();
    m_btnPauseSection->show();
    emit emitPlaySection();
}

void QTrimOperatedlgDlg::OnPauseBtn()
{
    m_btnPlaySection->show();
    m_btnPauseSection->hide();
    emit emitStopSection();
}

void QTrimOperatedlgDlg::AddTrimBtn()
{
    // Enabled before the signal, so that a directly connected receiver can still call
    // MarkerSetCtrl and have the last word.
    MarkerSetCtrl(true);
    emit OnTrimBtn();
}

void QTrimOperatedlgDlg::ResetTrimBtn()
{
    m_btnPauseSection->hide();
    m_btnPlaySection->show();
    // This emits emitKeepOrDelete(true), so receivers are back in keep mode before OnResetTrim
    // reaches them.
    SlotOnMenuKeepAction();
    MarkerSetCtrl(false);
    emit OnResetTrim();
}

void QTrimOperatedlgDlg::OnBtnKeepSection()
{
    // Opens the menu just below the keep button, which sits at 118, 248. popup returns at once;
    // the choice arrives later through the actions' triggered signals.
    m_menu->popup(mapToGlobal(QPoint(0, 0)) + QPoint(116, 275));
}

void QTrimOperatedlgDlg::SlotOnMenuKeepAction()
{
    m_keepCaption = tr("keep the selected section");
    m_btnKeepSection->setTrimBtnText(m_keepCaption);
    emit emitKeepOrDelete(true);
}

void QTrimOperatedlgDlg::SlotOnMenuDeleteAction()
{
    m_keepCaption = tr("Delete the selected section");
    m_btnKeepSection->setTrimBtnText(m_keepCaption);
    emit emitKeepOrDelete(false);
}

void QTrimOperatedlgDlg::showTime(QTimeEdit* edit, uint64_t microseconds)
{
    // Unblocked, setTime would emit timeChanged, and takeTime would move the marker as if the user
    // had typed the shown time.
    const QSignalBlocker quiet(edit);
    edit->setTime(editor::editTime(microseconds));
    edit->setEnabled(true);
}

// Expects the start marker of a pair, since the end time is read from its partner, or null to
// clear and disable both fields. The pointer is kept for later edits without ownership, so it has
// to be replaced or set to null once that marker is deleted.
void QTrimOperatedlgDlg::setCurrTrimBtn(QSliderCtrlBtn* marker)
{
    m_current = marker;
    if (marker) {
        // A scale value of 0.25 in a 60-second item shows 00:00:15. The marker's milliseconds stay
        // in the field's time, though its format hides them.
        showTime(m_teStartTime, uint64_t(marker->getScaleValue() * double(m_duration)));
        showTime(m_teEndTime,
                 uint64_t(marker->getPartnerBtn()->getScaleValue() * double(m_duration)));
        return;
    }
    for (QTimeEdit* e : {m_teStartTime, m_teEndTime}) {
        const QSignalBlocker quiet(e);
        e->setTime(QTime(0, 0));
        e->setEnabled(false);
    }
}

// Carries a field's time to its marker. On a 600-pixel bar for a 60-second item, 20 seconds become
// pixel 200. If the marker's minimum is pixel 100, an entry of 5 seconds is replaced by 10 seconds
// in the field and the marker goes to 100.
void QTrimOperatedlgDlg::takeTime(TrimTimeEdit* edit, QSliderCtrlBtn* marker)
{
    if (!marker || m_duration == 0)
        return;
    const double length = marker->getAllLenght();
    if (length <= 0)
        return;
    QTime entered = edit->time();
    if (!edit->stepping() && entered.msec() != 0) {
        // Typed: the field shows no milliseconds, so the time has none. A step by the
        // arrows keeps the marker's.
        entered = QTime(entered.hour(), entered.minute(), entered.second());
        // Keeps this correction from starting takeTime a second time through timeChanged.
        const QSignalBlocker quiet(edit);
        edit->setTime(entered);
    }
    const uint64_t typed = editor::editMicroseconds(entered);
    const uint64_t lo = uint64_t(marker->getMinValue() / length * double(m_duration));
    const uint64_t hi = uint64_t(marker->getMaxValue() / length * double(m_duration));
    double value = 0;
    if (typed < lo) {
        showTime(edit, lo);
        // Takes the marker's own limit instead of converting lo back, because lo was cut to whole
        // microseconds and could land slightly beside the limit.
        value = marker->getMinValue();
    } else if (typed > hi) {
        showTime(edit, hi);
        value = marker->getMaxValue();
    } else {
        value = double(typed) / double(m_duration) * length;
    }
    // The value has to be stored before the geometry is reset, as the slider places the marker by
    // its current value.
    marker->setCurrValue(value);
    marker->ResetGeometry();
}

void QTrimOperatedlgDlg::startTrimTimeChange()
{
    takeTime(m_teStartTime, m_current);
}

void QTrimOperatedlgDlg::endTrimTimeChange()
{
    // m_current is the start marker, so the end field edits its partner; with nothing selected
    // takeTime gets null and returns.
    takeTime(m_teEndTime, m_current ? m_current->getPartnerBtn() : nullptr);
}

void QTrimOperatedlgDlg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), editor::kPanelFill);
    p.drawPixmap(42, 110, resourcePixmap(QStringLiteral("/images/videoEdit/start_time_bg.png")));
}

void QTrimOperatedlgDlg::mousePressEvent(QMouseEvent* event)
{
    // A press on the bare panel takes the keyboard focus from the fields and so ends typing there.
    m_teStartTime->clearFocus();
    m_teEndTime->clearFocus();
    QWidget::mousePressEvent(event);
}
