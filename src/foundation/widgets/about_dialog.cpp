/*
 * Builds a frameless about box with fixed positions over a background picture and fills in its
 * texts. The constructor creates the labels and buttons, sets up the window, connects both buttons
 * to close() and finally calls OnInitCtrl(). The brand address is stored before that call, because
 * it decides there whether the website row is shown. OnInitBtn() only repeats the final button
 * positions.
 */
#include "foundation/widgets/about_dialog.h"

#include "foundation/util/zelo_util.h"
#include "foundation/widgets/form_label.h"
#include "foundation/widgets/image_button.h"

#include <QLabel>

namespace {

const QColor text(40, 130, 168);
const QColor disabledText(120, 120, 120);

QLabel* aboutLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& form)
{
    return formLabel<QLabel>(parent, name, geometry, form, 8, text, disabledText);
}

QImageButton* areaButton(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* button = new QImageButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    return button;
}

} // namespace

// Each child is created with the dialog as its parent, which is why the destructor deletes none of
// them.
QAboutDlg::QAboutDlg(QWidget* parent, const QString& brandSite)
    : QImageDialog(parent)
    , m_brandSite(brandSite)
    , m_btnOk(areaButton(this, "m_btnOk", {160, 240, 75, 23}))
    , m_btnClose(areaButton(this, "m_btnClose", {340, 10, 75, 23}))
    , m_labelNote(aboutLabel(this, "m_labelNote", {90, 200, 311, 60}, QString()))
    , m_label3(aboutLabel(this, "label_3", {90, 155, 61, 16}, QStringLiteral("Website:")))
    , m_labCopyright(aboutLabel(this, "m_labCopyright", {90, 175, 311, 16}, QString()))
    , m_homeAddress(aboutLabel(this, "m_homeAddress", {140, 155, 351, 16}, QString()))
    , m_productsName(aboutLabel(this, "m_productsName", {90, 110, 281, 16}, QString()))
    , m_labBuild(aboutLabel(this, "m_labBuild", {90, 130, 281, 16}, QString()))
{
    setObjectName(QStringLiteral("QAboutDlg"));
    setWindowTitle(QStringLiteral("Form"));
    resize(469, 453);
    // The label opens a clicked link itself, so no handler for it is connected here.
    m_homeAddress->setOpenExternalLinks(true);

    setAttribute(Qt::WA_TranslucentBackground);
    // Replaces the whole set of window flags. Without a frame there is no system close button, so
    // the picture buttons have to close the box.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    SetImageBackgroud(QZeloUtil::getResourcePath() + QStringLiteral("/image/bg_about.png"));
    connect(m_btnOk, &QPushButton::clicked, this, &QWidget::close);
    connect(m_btnClose, &QPushButton::clicked, this, &QWidget::close);
    // move() changes only the position, so the size of 75 by 23 given at creation is not touched
    // by it.
    m_btnClose->move(515, 2);
    m_btnOk->move(220, 295);
    OnInitCtrl();
}

QAboutDlg::~QAboutDlg() = default;

void QAboutDlg::OnInitBtn()
{
    // The constructor makes these connections; a second call would close twice, which
    // is harmless, so the buttons are only placed again.
    m_btnClose->move(515, 2);
    m_btnOk->move(220, 295);
}

void QAboutDlg::OnInitCtrl()
{
    m_labelNote->setWordWrap(true);
    m_productsName->setText(QStringLiteral("%1").arg(QStringLiteral("Calvenor")));
    m_labBuild->setText(QStringLiteral("Version 5.0.0.0 Build 1887 Date 2014-7-13"));
    m_labCopyright->setText(QStringLiteral("Copyright \u00A9 2014 Lumbrisa. All rights reserved."));
    m_labelNote->setText(QStringLiteral(
        "This program is protected by copyright law. Copying or distributing it, or any part "
        "of it, without permission is not allowed."));
    // Caption and address are shown or hidden together, so "Website:" never stands without a link.
    const bool linked = !m_brandSite.isEmpty();
    m_label3->setVisible(linked);
    m_homeAddress->setVisible(linked);
    // Both places are filled by one arg() call: with two chained calls, a "%20" inside the address
    // could be taken for a place marker. Escaping keeps a quote in the address from ending the
    // attribute early.
    if (linked)
        m_homeAddress->setText(
            QStringLiteral("<html><head/><body><p><a href=\"%1\"><span style=\" text-decoration: "
                           "underline; color:#0000ff;\">%2</span></a></p></body></html>")
                .arg(m_brandSite.toHtmlEscaped(), m_brandSite.toHtmlEscaped()));
}
