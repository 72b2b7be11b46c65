/*
 * Sets up a 128 by 128 px translucent box with a background picture and an animation that starts
 * in the constructor, before the dialog is shown.
 */
#include "foundation/widgets/waiting_dialog.h"

#include "foundation/util/zelo_util.h"

#include <QLabel>
#include <QMovie>

QWaitingDlg::QWaitingDlg(QWidget* parent)
    : QImageDialog(parent)
    , m_labImg(new QLabel(this))
    , m_movie(nullptr)
{
    setObjectName(QStringLiteral("QWaitingDlg"));
    setWindowTitle(QStringLiteral("Form"));
    resize(128, 128);
    m_labImg->setObjectName(QStringLiteral("m_labImg"));
    m_labImg->setGeometry(0, 0, 128, 128);
    m_labImg->setAlignment(Qt::AlignCenter);

    setAttribute(Qt::WA_TranslucentBackground);
    // This replaces all window flags and would hide a visible window, so it is done before the
    // first show.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    const QString resources = QZeloUtil::getResourcePath();
    SetImageBackgroud(resources + QStringLiteral("/image/bg_onoff_waiting.png"));
    // The label does not take ownership of a movie, so the dialog is made its parent and deletes
    // it.
    m_movie = new QMovie(resources + QStringLiteral("/image/button_onoff_waiting.gif"),
                         QByteArray(), this);
    m_labImg->setMovie(m_movie);
    m_movie->start();
}

QWaitingDlg::~QWaitingDlg() = default;
