/*
 * Builds the progress box in code: the initialiser list creates the children, and the constructor
 * body then loads the pictures and sets the final positions. The setters hand the caller's text or
 * value straight to a label or the bar. Cancel runs OnCloseStop, which only closes the box and
 * emits a signal; ending the work is left to whoever is connected to it.
 */
#include "foundation/widgets/loading_dialog.h"

#include "foundation/util/zelo_util.h"
#include "foundation/widgets/form_label.h"
#include "foundation/widgets/image_button.h"
#include "foundation/widgets/retract_label.h"
#include "foundation/widgets/slider_ctrl.h"

#include <QLabel>

namespace {

const QColor grey(103, 103, 103);

} // namespace

QLoadingDlg::QLoadingDlg(QWidget* parent)
    : QImageDialog(parent)
    , m_btnCancel(new QImageButton(this))
    , m_labAdded(formLabel<QLabel>(this, "m_labAdded", {70, 50, 41, 16}, QStringLiteral("Added:"),
                                   13, grey, QColor(127, 127, 127)))
    , m_labAddingPath_2(formLabel<RetractLabel>(this, "m_labAddingPath_2", {120, 20, 401, 16},
                                                QStringLiteral("UnKown"), 12, grey,
                                                QColor(120, 120, 120)))
    , m_labAdded_2(formLabel<QLabel>(this, "m_labAdded_2", {120, 50, 281, 16},
                                     QStringLiteral("0/0"), 12, grey, QColor(120, 120, 120)))
    , m_progressBar(new qSliderCtrl(this))
{
    setObjectName(QStringLiteral("QLoadingDlg"));
    // Holds only until SetImageBackgroud below fixes the dialog to the size of its picture.
    resize(550, 171);
    m_btnCancel->setObjectName(QStringLiteral("m_btnCancel"));
    m_btnCancel->setGeometry(450, 120, 75, 23);
    m_progressBar->setObjectName(QStringLiteral("m_progressBar"));
    m_progressBar->setGeometry(40, 80, 471, 16);

    setWindowTitle(QStringLiteral("Information"));
    const QString resources = QZeloUtil::getResourcePath();
    SetImageBackgroud(resources + QStringLiteral("/images/download/add_file_bg.png"));

    m_btnCancel->setBtnImage(resources + QStringLiteral("/images/download/btn_Cancel_conver.png"));
    // Only the corner is moved, because setBtnImage has just given the button the size of one
    // frame; a setGeometry here would overwrite that size.
    m_btnCancel->move(417, 116);
    // These boxes override the ones handed to formLabel above, so a change to the layout belongs
    // here.
    m_labAdded->setGeometry(58, 49, 80, 25);
    m_labAdded_2->setGeometry(108, 49, 80, 25);
    m_labAddingPath_2->setGeometry(140, 24, 315, 25);
    m_labAddingPath_2->setText(m_labAddingPath_2->getName());
    m_progressBar->setBottomImage(resources +
                                  QStringLiteral("/images/download/add_file_loading_bottom.png"));
    m_progressBar->setTopImage(resources + QStringLiteral("/images/download/add_loading_top.png"));
    m_progressBar->setCircle(true);
    m_progressBar->setCircleLenght(7);
    m_progressBar->setEnabledPull(false);
    m_progressBar->move(57, 85);
    // Half of the 0 to 100 range: a box shown before the first setProgressVale stands half full.
    m_progressBar->setValue(50);
    connect(m_btnCancel, &QPushButton::clicked, this, &QLoadingDlg::OnCloseStop);
}

QLoadingDlg::~QLoadingDlg() = default;

void QLoadingDlg::setAddFilePath(const QString& path)
{
    m_labAddingPath_2->setText(path);
}

void QLoadingDlg::setAddCount(const QString& text)
{
    m_labAdded_2->setText(text);
}

void QLoadingDlg::setProgressVale(float value)
{
    m_progressBar->setValue(value);
}

void QLoadingDlg::OnCloseStop()
{
    // The box is already closed when directly connected slots run. Under exec() they still run
    // before exec() returns, since its event loop can end only after this slot has finished.
    close();
    emit seedStopAddFile();
}
