#include "download/add_url_dialog.h"

#include "download/download_message_dialog.h"
#include "download/output_names.h"
#include "download/picture_buttons.h"
#include "download/task_document.h"

#include "formats/choosers/format_chooser.h"
#include "foundation/desktop/colours.h"
#include "foundation/documents/xml_document.h"
#include "foundation/util/zelo_util.h"
#include "foundation/widgets/caption_font.h"
#include "foundation/widgets/image_button.h"
#include "foundation/widgets/resource_picture.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QStandardPaths>

QDownloadAddURLDialog::QDownloadAddURLDialog(QWidget* parent)
    : QImageDialog(parent)
    , m_lineURL(new QLineEdit(this))
    , m_linSavePath(new QLineEdit(this))
    , m_btnChoosePath(new QImageButton(this))
    , m_btnFormat(new QImageButton(this))
    , m_btnOK(new QImageButton(this))
    , m_btnCancel(new QImageButton(this))
    , m_formatText(QStringLiteral("Original Format"))
{
    setObjectName(QStringLiteral("QDownloadAddURLDialog"));
    setWindowTitle(QStringLiteral("Add New Download"));
    SetImageBackgroud(
        resourceFile(QStringLiteral("/images/download/message_add_new_download_bg.png")));
    setFixedSize(500, 202);

    QPalette palette = m_lineURL->palette();
    palette.setColor(QPalette::Base, ombrix::colours::white);
    palette.setColor(QPalette::Text, ombrix::colours::ink);
    for (QLineEdit* field : {m_lineURL, m_linSavePath}) {
        field->setPalette(palette);
        field->setFont(captionFont(13));
    }
    m_lineURL->setObjectName(QStringLiteral("m_lineURL"));
    m_lineURL->setGeometry(110, 26, 368, 24);
    m_lineURL->setPlaceholderText(QStringLiteral("https://"));
    m_linSavePath->setObjectName(QStringLiteral("m_linSavePath"));
    m_linSavePath->setGeometry(110, 64, 334, 24);

    dressButtons({
        {m_btnChoosePath, "m_btnChoosePath", "/images/download/btn_Browse_download.png", "...",
         "Choose the folder"},
        {m_btnFormat, "m_btnFormat", "/images/original_Format_btn.png"},
        {m_btnOK, "m_btnOK", "/images/btn_OK.png", "OK"},
        {m_btnCancel, "m_btnCancel", "/images/btn_Cancel.png", "Cancel"},
    });
    m_btnChoosePath->move(m_linSavePath->x() + m_linSavePath->width() + 4, 64);
    m_btnFormat->move(110, 102);
    m_btnFormat->setFormatBtnText(m_formatText);
    m_btnOK->move(222, 154);
    m_btnCancel->move(356, 154);

    QDir().mkpath(defaultFolder());
    m_linSavePath->setText(defaultFolder());

    connect(m_btnChoosePath, &QPushButton::clicked, this,
            &QDownloadAddURLDialog::SlotOnBtnChoosePath);
    connect(m_btnOK, &QPushButton::clicked, this, &QDownloadAddURLDialog::SlotOnBtnOK);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDownloadAddURLDialog::SlotOnBtnCancel);
    connect(m_btnFormat, &QPushButton::clicked, this, &QDownloadAddURLDialog::SlotOnBtnFormat);
}

QDownloadAddURLDialog::~QDownloadAddURLDialog() = default;

QString QDownloadAddURLDialog::defaultFolder()
{
    return ombrix::download::defaultSaveFolder();
}

void QDownloadAddURLDialog::closeWindows()
{
    if (m_chooser)
        m_chooser->close();
    close();
}

void QDownloadAddURLDialog::SlotOnBtnChoosePath()
{
    const QString folder = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Save"),
        QStandardPaths::writableLocation(QStandardPaths::DownloadLocation),
        QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks | QFileDialog::ReadOnly);
    m_linSavePath->setText(folder.isEmpty() ? defaultFolder() : folder);
}

namespace {

// Why folder cannot take a download, or nothing. A folder that is not there yet is made
// when the download starts, unless a file stands at its place or on its way.
QString folderRefusal(const QString& folder)
{
    if (folder.trimmed().isEmpty())
        return QStringLiteral("Choose the folder to save the video to.");
    // A folder that is no whole path would be taken from wherever the program runs.
    if (!QDir::isAbsolutePath(folder))
        return QStringLiteral("\"%1\" is not a full folder path.").arg(folder);
    // The task and finished lists would keep another path than the one written to.
    if (!isXmlText(folder))
        return QStringLiteral("\"%1\" holds a character that the download list cannot keep: "
                              "choose another folder.")
            .arg(folder);
    for (QString on = QDir::cleanPath(folder);; on = QFileInfo(on).path()) {
        const QFileInfo at(on);
        if (at.exists() || at.isSymLink()) {
            if (!at.isDir())
                return QStringLiteral("\"%1\" is a file, not a folder.").arg(on);
            return {};
        }
        if (on == QFileInfo(on).path())
            return {};
    }
}

} // namespace

void QDownloadAddURLDialog::SlotOnBtnOK()
{
    // A folder that is no whole path would be taken from wherever the program runs.
    const QString folder = m_linSavePath->text();
    if (!m_lineURL->text().isEmpty()) {
        const QString refusal = folderRefusal(folder);
        if (!refusal.isEmpty()) {
            showDownloadMessage(refusal);
            return; // the dialog stays, with what it holds
        }
    }
    if (!m_lineURL->text().isEmpty())
        emit emitSendURL(ombrix::download::enteredAddress(m_lineURL->text()), folder,
                         m_profileFile);
    closeWindows();
}

void QDownloadAddURLDialog::SlotOnBtnCancel()
{
    closeWindows();
}

void QDownloadAddURLDialog::SlotOnBtnFormat()
{
    // A tool window of the dialog's: in front of it, and gone with it.
    m_chooser = std::make_unique<QKWFormatWIdget>(this);
    m_chooser->setWindowFlags(m_chooser->windowFlags() | Qt::Tool);
    connect(m_chooser.get(), &QKWFormatWIdget::emitSendSelectFormat, this,
            &QDownloadAddURLDialog::SlotSetConverterFormat);
    m_chooser->move(mapToGlobal(QPoint(0, 0)) + QPoint(100, 120));
    m_chooser->show();
}

void QDownloadAddURLDialog::SlotSetConverterFormat(const QString& relevantFile,
                                                   const QString& format)
{
    if (!isVisible())
        return; // a pick made after the dialog went is no choice for the next task
    if (m_chooser)
        m_chooser->hide();
    // The chooser had the keyboard: the dialog takes it back for its fields.
    activateWindow();
    m_formatText = format;
    m_profileFile = relevantFile;
    m_btnFormat->setFormatBtnText(format);
}

void QDownloadAddURLDialog::hideEvent(QHideEvent* event)
{
    if (m_chooser) {
        m_chooser->hide();
        m_chooser.release()->deleteLater();
    }
    QImageDialog::hideEvent(event);
}

void QDownloadAddURLDialog::mousePressEvent(QMouseEvent* event)
{
    if (m_chooser)
        m_chooser->hide();
    m_lineURL->clearFocus();
    m_linSavePath->clearFocus();
    QImageDialog::mousePressEvent(event);
}
