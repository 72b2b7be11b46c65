/*
 * Lays out the page and wires the list, the output panel and the settings dialog to each other. A
 * click goes from the panel to a slot here, which checks or asks and then calls the list. The list
 * reports the run's start and end back through IsStartToConverter, and only then do the buttons
 * and the converting flag change. Format changes travel from the panel through the dialog, whose
 * settingChange signal reaches both the list and the panel. Two static flags, converting and
 * merging, are shared by the whole process.
 */
#include "conversion/convert_page.h"

#include "conversion/conversion_list.h"
#include "conversion/conversion_row.h"
#include "conversion/media_file_dialog.h"
#include "conversion/output_panel.h"
#include "formats/settings/setting_dialog.h"
#include "foundation/desktop/disc_start_folder.h"
#include "foundation/widgets/image_button.h"
#include "foundation/widgets/message_dialog.h"
#include "foundation/widgets/resource_picture.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>

// Static, so other code can ask isConverting() and isMerger() without a page at hand; the values
// outlive a page, which is why the constructor sets them anew.
bool QMainDlg::m_bIsConverting = false;
bool QMainDlg::m_bIsMerger = false;

namespace {

QImageButton* imageButton(QWidget* parent, const char* name, const char* path)
{
    auto* button = new QImageButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setBtnImage(resourceFile(QLatin1String(path)));
    return button;
}

int ask(const QString& text, bool question)
{
    QMessageDialog box;
    box.ShowMessages(text, question);
    return box.exec();
}

// The band above the list, behind the tool buttons.
class ToolRow : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    // The picture is scaled to the band's whole rectangle, so it follows the page's width.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawPixmap(rect(),
                           resourcePixmap(QStringLiteral("/images/download/tool_row_bg.png")));
    }
};

} // namespace

QMainDlg::QMainDlg(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("QMainDlg"));
    resize(1000, 476);
    // Every page starts with merging off and no run.
    m_bIsMerger = false;
    m_bIsConverting = false;
    // VideoConvertBar is told of merging separately from m_bIsMerger, so wherever one is set the
    // other must be set too, as in OnBtnOff and OnBtnOn.
    VideoConvertBar::setIsMerger(false);
    auto* mainLayout = new QHBoxLayout(this);
    mainLayout->setObjectName(QStringLiteral("m_mainLayout"));
    mainLayout->setSpacing(0);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    auto* left = new QVBoxLayout;
    left->setSpacing(0);
    left->setContentsMargins(0, 0, 0, 0);
    auto* tools = new ToolRow(this);
    tools->setFixedHeight(37);
    auto* toolLayout = new QHBoxLayout(tools);
    toolLayout->setSpacing(0);
    toolLayout->setContentsMargins(0, 6, 0, 6);
    m_btnAdd = imageButton(tools, "m_btnAdd", "/images/download/btn_add_files.png");
    m_btnAddDVD = imageButton(tools, "m_btnAddDVD", "/images/download/btn_addDVD.png");
    m_btnDVDMenu = imageButton(tools, "m_btnDVDMenu", "/images/download/btn_dvd_popup.png");
    m_btnRemove = imageButton(tools, "m_btnRemove", "/images/download/btn_Remove.png");
    toolLayout->addSpacing(18);
    toolLayout->addWidget(m_btnAdd);
    toolLayout->addSpacing(10);
    toolLayout->addWidget(m_btnAddDVD);
    toolLayout->addSpacing(1);
    toolLayout->addWidget(m_btnDVDMenu);
    toolLayout->addSpacing(40);
    toolLayout->addWidget(m_btnRemove);
    toolLayout->addStretch(1);
    left->addWidget(tools);
    m_pLeftFileDlg = new DownloadedWidget(this);
    left->addWidget(m_pLeftFileDlg, 1);
    mainLayout->addLayout(left, 1);
    m_pRightDlg = new QRightDlg(this);
    m_pRightDlg->setFixedWidth(266);
    mainLayout->addWidget(m_pRightDlg);

    m_btnRemove->setEnabled(false);

    connect(m_btnAdd, &QPushButton::clicked, this, &QMainDlg::OnAddFile);
    connect(m_btnRemove, &QPushButton::clicked, this, &QMainDlg::OnRemoveAllFile);
    connect(m_btnAddDVD, &QPushButton::clicked, this, &QMainDlg::OnAddDVD);
    connect(m_btnDVDMenu, &QPushButton::clicked, this, &QMainDlg::OnDVDMenu);
    connect(m_pRightDlg, &QRightDlg::emitBtnMergeOffClick, this, &QMainDlg::OnBtnOff);
    connect(m_pRightDlg, &QRightDlg::emitBtnMergeOnClick, this, &QMainDlg::OnBtnOn);
    connect(m_pRightDlg, &QRightDlg::emitBtnConvertClick, this, &QMainDlg::OnConvert);
    connect(m_pRightDlg, &QRightDlg::emitBtnCancelClick, this, &QMainDlg::OnStopConvert);

    // The list takes the panel's present format by a direct call, because the connection below
    // brings only later changes.
    m_pLeftFileDlg->formatChangeSet(m_pRightDlg->GetConverterFormat());
    connect(m_pRightDlg, &QRightDlg::sendFormatChange, m_pLeftFileDlg,
            &DownloadedWidget::formatChangeSet);
    connect(m_pRightDlg, &QRightDlg::sendDevFormatChange, this, &QMainDlg::OnFormatChange);
    connect(m_pRightDlg, &QRightDlg::sendOutPathChange, m_pLeftFileDlg,
            &DownloadedWidget::outputChoiceChanged);
    connect(m_pRightDlg, &QRightDlg::SendOpenSettingDlg, this, &QMainDlg::OnShowSettingDlg);
    connect(m_pLeftFileDlg, &DownloadedWidget::seedIsAddItem, this, &QMainDlg::SetConverterBtn);
    // OnConvert and OnStopConvert merely ask the list to act; this signal is what switches the
    // page's controls, so they follow the run itself and not the click.
    connect(m_pLeftFileDlg, &DownloadedWidget::emitIsStartConverter, this,
            &QMainDlg::IsStartToConverter);
    // Signal joined to signal: the page passes these two on unchanged, and whoever holds the page
    // need not know the list.
    connect(m_pLeftFileDlg, &DownloadedWidget::emitSendVideoPathToTransferWidget, this,
            &QMainDlg::SendMovieToTransferWidget);
    connect(m_pLeftFileDlg, &DownloadedWidget::emitWrittenRenamed, this, &QMainDlg::MovieRenamed);

    // The dialog has no parent widget, so the unique_ptr alone owns it. It is made after the list
    // and the panel because both are receivers of its signal.
    m_pSettingDlg = std::make_unique<QSettingDlg>();
    connect(m_pSettingDlg.get(), &QSettingDlg::settingChange, m_pLeftFileDlg,
            &DownloadedWidget::seedSettingChange);
    connect(m_pSettingDlg.get(), &QSettingDlg::settingChange, m_pRightDlg,
            &QRightDlg::settingChange);
    // Called by hand once both settingChange connections stand, so that whatever the dialog sends
    // for the first format finds its receivers.
    OnFormatChange(m_pRightDlg->GetConverterDevFormat());

    m_pDVDMenu = new QMenu(this);
    m_pActionLoadDVD =
        m_pDVDMenu->addAction(QStringLiteral("Load DVD Folder"), this, &QMainDlg::OnAddDVD);
    m_pActionLoadISO =
        m_pDVDMenu->addAction(QStringLiteral("Load ISO Files"), this, &QMainDlg::OnAddISOFile);
    m_pDVDMenu->setStyleSheet(QStringLiteral(
        "QMenu{background-color:rgb(243,243,243);margin:1px;}QMenu:item{background-color:rgb("
        "243,243,243);color:rgb(85,85,85);font-weight:2px;margin:1px;height:20px;width:130px;"
        "padding-left :5px;}QMenu:item:selected{background-color:rgb(166,167,244);}"));
}

// Members are destroyed after this body and child widgets later still, in the base class. Left to
// that order, the list would outlive m_pSettingDlg, so it is deleted explicitly here; deleting a
// child also takes it off its parent's list, so it is not deleted twice.
QMainDlg::~QMainDlg()
{
    // The rows' work ends with the list, before the settings record goes.
    delete m_pLeftFileDlg;
    // The flag is static and would otherwise stay true after a page closed during a run.
    m_bIsConverting = false;
}

void QMainDlg::OnAddFile()
{
    m_pLeftFileDlg->addImportFile(conversion::chooseMediaFiles(this));
}

void QMainDlg::OnAddDVD()
{
    const QString folder = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Please select a folder"), desktop::discStartFolder(),
        QFileDialog::ShowDirsOnly | QFileDialog::ReadOnly);
    // A cancelled dialog returns an empty string, which adds nothing.
    if (!folder.isEmpty())
        m_pLeftFileDlg->addLoadDVD(folder);
}

void QMainDlg::OnAddISOFile()
{
    // An image goes through the same addLoadDVD as a folder; only the chooser differs.
    const QString image = QFileDialog::getOpenFileName(
        this, QStringLiteral("Open"), conversion::lastChosenFile(),
        QStringLiteral("DVD ISO File(*.iso *.ISO)"), nullptr, QFileDialog::ReadOnly);
    if (!image.isEmpty())
        m_pLeftFileDlg->addLoadDVD(image);
}

void QMainDlg::OnDVDMenu()
{
    // popup() returns at once and the chosen action calls its slot later. The offset is measured
    // from the page's top left corner, so the menu moves with the window.
    m_pDVDMenu->popup(mapToGlobal(QPoint(0, 0)) + QPoint(110, 30));
}

// Brings a rename in from outside the page; the MovieRenamed signal takes one out from a row.
void QMainDlg::SlotMovieRenamed(const QString& from, const QString& to)
{
    m_pLeftFileDlg->writtenRenamed(from, to);
}

void QMainDlg::SlotAddVideoPathFromDownloadWidget(const QString& videoPath)
{
    m_pLeftFileDlg->addImportFile({videoPath});
}

void QMainDlg::OnRemoveAllFile()
{
    // Any result other than Accepted keeps the rows, closing the box included.
    if (ask(QStringLiteral("         Are you sure you want to remove all videos?"), true) !=
        QMessageDialog::Accepted)
        return;
    m_pLeftFileDlg->ActionDeleteALL();
    m_btnRemove->setEnabled(false);
}

void QMainDlg::OnBtnOff()
{
    // A click reported as "merge off" turns merging on, and OnBtnOn does the reverse. Both flags
    // change before the list is told, so that it finds the new state when it handles the change.
    m_bIsMerger = true;
    VideoConvertBar::setIsMerger(true);
    m_pLeftFileDlg->outputChoiceChanged();
}

void QMainDlg::OnBtnOn()
{
    m_bIsMerger = false;
    VideoConvertBar::setIsMerger(false);
    m_pLeftFileDlg->outputChoiceChanged();
}

void QMainDlg::OnConvert(const QString& folder)
{
    // isDir() is false for an empty path, a missing one and a plain file, so none of these starts
    // a run.
    if (!QFileInfo(folder).isDir()) {
        ask(QStringLiteral("              The output path is invalid!"), false);
        return;
    }
    if (m_bIsMerger)
        m_pLeftFileDlg->OnStartToMerger();
    else
        m_pLeftFileDlg->OnStartToCoverter();
}

void QMainDlg::OnStopConvert()
{
    // A run that ends while the question is open leaves nothing to stop: the box goes.
    QMessageDialog box;
    box.ShowMessages(QStringLiteral("                Are you sure to stop converting?"), true);
    // The condition lets the box end itself when the run does. The flag is read again after an
    // Accepted answer, because the run may have ended in between and the list must not be told to
    // stop one that is over.
    if (box.execWhile([] { return m_bIsConverting; }) == QMessageDialog::Accepted &&
        m_bIsConverting)
        m_pLeftFileDlg->OnStopConvert();
}

void QMainDlg::SetConverterBtn(bool able)
{
    // The list may report a change of rows during a run; the second condition keeps Remove all
    // disabled until the run ends.
    m_btnRemove->setEnabled(able && !m_bIsConverting);
    m_pRightDlg->SetBtnWhenConverting(able);
}

void QMainDlg::IsStartToConverter(bool start)
{
    m_btnAdd->setEnabled(!start);
    m_btnAddDVD->setEnabled(!start);
    m_btnDVDMenu->setEnabled(!start);
    // After a run the button comes back only if rows are left. The panel gets start itself, not
    // its negation, as it has controls for both states.
    m_btnRemove->setEnabled(!start && !m_pLeftFileDlg->rows().isEmpty());
    m_pRightDlg->SetBtnEnble(start);
    m_bIsConverting = start;
}

void QMainDlg::OnShowSettingDlg()
{
    m_pSettingDlg->getDefaultChagen();
    const QPoint corner = mapToGlobal(QPoint(0, 0));
    // Centres the dialog over the page and lifts it by 10: a page at y 200 and 476 high with a
    // dialog 400 high gives 200 + 38 - 10 = 228. Positions at or past the left or top edge of the
    // screen's origin become 50, which keeps the dialog's frame reachable.
    int x = corner.x() + (width() - m_pSettingDlg->width()) / 2;
    const int y0 = corner.y() + (height() - m_pSettingDlg->height()) / 2;
    if (x <= 0)
        x = 50;
    const int y = y0 <= 10 ? 50 : y0 - 10;
    m_pSettingDlg->move(x, y);
    m_pSettingDlg->exec();
}

void QMainDlg::OnFormatChange(const QString& devFormat)
{
    // The format goes in before the quality value that belongs to it, and the sending call comes
    // last, after both are set.
    m_pSettingDlg->setFormatInfoCtrl(devFormat);
    m_pSettingDlg->SetQualityValue(QStringLiteral("STANDARD_QUALITY_VALUE"), devFormat);
    m_pSettingDlg->setSendSettingChange();
}
