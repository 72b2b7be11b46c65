#include "transfer/add_to_itunes_dialog.h"

#include "foundation/widgets/form_label.h"
#include "foundation/widgets/image_button.h"
#include "foundation/widgets/resource_picture.h"
#include "foundation/widgets/retract_label.h"
#include "foundation/widgets/slider_ctrl.h"

#include <QLabel>
#include <QMovie>

namespace {

const QColor grey(112, 112, 112);
const QColor disabledGrey(127, 127, 127);

struct ModeLook
{
    const char* title;
    const char* movie;
    const char* finished;
};

ModeLook lookOf(QTransferToDlg mode)
{
    switch (mode) {
    case ToDevice:
        return {"Transfer to Device", "/images/transfer/Transfer_to_iPhone.gif",
                "/images/transfer/transfer_to_iPhone_computer.png"};
    case ToComputer:
        return {"Transfer to Computer", "/images/transfer/Transfer_to_computer.gif",
                "/images/transfer/transfer_to_computer_device.png"};
    case ToiTunes:
        break;
    }
    return {"Transfer to iTunes", "/images/transfer/Transfer_to_itunes.gif",
            "/images/transfer/transfer_to_itunes_computer.png"};
}

std::unique_ptr<QMovie> movieOf(const char* path, QLabel* label)
{
    auto movie = std::make_unique<QMovie>(resourceFile(QLatin1String(path)));
    label->setMovie(movie.get());
    movie->start();
    return movie;
}

} // namespace

QAddToiTunesDialog::QAddToiTunesDialog(QWidget* parent)
    : QImageWidget(parent)
    , m_labMovie(new QLabel(this))
    , m_progressSlider(new qSliderCtrl(this))
    , m_labVideoPath(formLabel<RetractLabel>(this, "m_labVideoPath", {170, 178, 370, 18}, QString(),
                                             13, grey, disabledGrey))
    , m_btnOK(new QImageButton(this))
    , label(formLabel<QLabel>(this, "label", {60, 178, 106, 18}, QStringLiteral("Adding File(s):"),
                              13, grey, disabledGrey))
    , m_btnOpenFolder(new QImageButton(this))
    , m_labLoadingMovie(new QLabel(this))
    , m_labToComputer(formLabel<QLabel>(
          this, "m_labToComputer", {70, 178, 440, 18},
          QStringLiteral("Loading videos in your device, please wait..."), 13, grey, disabledGrey))
{
    setObjectName(QStringLiteral("QAddToiTunesDialog"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    // A box left open does not keep the application running once its window has gone.
    setAttribute(Qt::WA_QuitOnClose, false);
    m_btnOK->setObjectName(QStringLiteral("m_btnOK"));
    m_btnOpenFolder->setObjectName(QStringLiteral("m_btnOpenFolder"));
    m_labMovie->setObjectName(QStringLiteral("m_labMovie"));
    m_labLoadingMovie->setObjectName(QStringLiteral("m_labLoadingMovie"));
    m_progressSlider->setObjectName(QStringLiteral("m_progressSlider"));
    applyLook();
    connect(m_btnOK, &QPushButton::clicked, this, &QAddToiTunesDialog::SlotOnBtnOK);
    connect(m_btnOpenFolder, &QPushButton::clicked, this,
            &QAddToiTunesDialog::emitOnBtnOpenFolderClick);
}

QAddToiTunesDialog::~QAddToiTunesDialog()
{
    // The labels must not paint a movie that is going.
    m_labMovie->setMovie(nullptr);
    m_labLoadingMovie->setMovie(nullptr);
}

void QAddToiTunesDialog::applyLook()
{
    SetImageBackgroud(resourceFile(QStringLiteral("/images/transfer/transfer_to_itunes_bg.png")),
                      true);
    m_progressSlider->setTopImage(
        resourceFile(QStringLiteral("/images/download/add_loading_top.png")));
    m_progressSlider->setBottomImage(
        resourceFile(QStringLiteral("/images/download/add_file_loading_bottom.png")));
    m_progressSlider->setCircle(true);
    m_progressSlider->setCircleCanBeDrag(false);
    m_btnOK->setBtnImage(resourceFile(QStringLiteral("/images/transfer/btn_OK.png")));
    m_btnOK->hide();
    m_btnOpenFolder->setBtnImage(
        resourceFile(QStringLiteral("/images/transfer/btn_Open_Folder.png")));
    m_btnOpenFolder->hide();

    const int w = width();
    const int h = height();
    m_labMovie->setGeometry(0, 35, w, 130);
    m_labMovie->setAlignment(Qt::AlignCenter);
    m_progressSlider->move((w - m_progressSlider->width()) / 2, h - 52);
    m_labLoadingMovie->setGeometry((w - 440) / 2, h - 50, 440, 12);
    m_btnOK->move((w - m_btnOK->width()) / 2, 169);
    m_labToComputer->hide();
    m_progressSlider->setValueRange(0, 100);
    m_progressSlider->setValue(0);
    m_finished = false;
}

void QAddToiTunesDialog::SetTransferVideoPath(const QString& path)
{
    m_labVideoPath->setText(path);
}

void QAddToiTunesDialog::SetIsWhichDlg(QTransferToDlg mode)
{
    applyLook();
    m_whichDlg = mode;
    const ModeLook look = lookOf(mode);
    setWindowTitle(QLatin1String(look.title));
    m_labMovie->setMovie(nullptr);
    m_labLoadingMovie->setMovie(nullptr);
    m_movie.reset();
    m_loadingMovie.reset();

    const bool toiTunes = mode == ToiTunes;
    m_progressSlider->setVisible(toiTunes);
    m_labLoadingMovie->setVisible(!toiTunes);
    if (!toiTunes)
        m_loadingMovie = movieOf("/images/transfer/transfer_video_loading.gif", m_labLoadingMovie);
    label->setVisible(mode != ToComputer);
    m_labVideoPath->setVisible(mode != ToComputer);
    m_labToComputer->setVisible(mode == ToComputer);
    m_labMovie->show();
    m_movie = movieOf(look.movie, m_labMovie);
}

void QAddToiTunesDialog::SetProgressValue(float value)
{
    m_progressSlider->setValue(value);
}

void QAddToiTunesDialog::TransferFinish()
{
    if (m_movie)
        m_movie->stop();
    if (m_loadingMovie)
        m_loadingMovie->stop();
    for (QWidget* part :
         std::initializer_list<QWidget*>{m_labToComputer, m_labMovie, m_labLoadingMovie,
                                         m_labVideoPath, m_progressSlider, label})
        part->hide();
    SetImageBackgroud(resourceFile(QLatin1String(lookOf(m_whichDlg).finished)), true);
    const int w = width();
    const int okTop = height() - 58;
    if (m_whichDlg == ToComputer) {
        const int both = m_btnOK->width() + 16 + m_btnOpenFolder->width();
        m_btnOK->move((w - both) / 2, okTop);
        m_btnOpenFolder->move((w - both) / 2 + m_btnOK->width() + 16, okTop);
        m_btnOpenFolder->show();
    } else {
        m_btnOK->move((w - m_btnOK->width()) / 2, okTop);
    }
    m_btnOK->show();
    m_finished = true;
}

void QAddToiTunesDialog::SlotOnBtnOK()
{
    hide();
}

void QAddToiTunesDialog::showEvent(QShowEvent* event)
{
    QImageWidget::showEvent(event);
    if (m_finished)
        return;
    for (QMovie* movie : {m_movie.get(), m_loadingMovie.get()}) {
        if (movie && movie->state() != QMovie::Running)
            movie->start();
    }
}

void QAddToiTunesDialog::hideEvent(QHideEvent* event)
{
    for (QMovie* movie : {m_movie.get(), m_loadingMovie.get()}) {
        if (movie)
            movie->stop();
    }
    QImageWidget::hideEvent(event);
}
