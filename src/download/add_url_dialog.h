// "Add New Download": the page address, the folder to save into and, if the user picks
// one, the format to convert the download to. Made once and kept: it shows what it
// held the last time.
#pragma once

#include "foundation/widgets/image_dialog.h"

#include <memory>

class QImageButton;
class QKWFormatWIdget;
class QLineEdit;

class QDownloadAddURLDialog : public QImageDialog
{
    Q_OBJECT

public:
    explicit QDownloadAddURLDialog(QWidget* parent = nullptr);
    ~QDownloadAddURLDialog() override;

    // "<Resources>/Lumbrisa_download".
    static QString defaultFolder();
    // Closes the dialog and its format chooser.
    void closeWindows();

    QLineEdit* addressField() const { return m_lineURL; }
    QLineEdit* folderField() const { return m_linSavePath; }
    QImageButton* formatButton() const { return m_btnFormat; }
    QKWFormatWIdget* formatChooser() const { return m_chooser.get(); }
    QString profileFile() const { return m_profileFile; }
    QString formatText() const { return m_formatText; }

signals:
    void emitSendURL(const QString& url, const QString& savePath, const QString& converFormat);

public slots:
    void SlotOnBtnChoosePath();
    void SlotOnBtnOK();
    void SlotOnBtnCancel();
    void SlotOnBtnFormat();
    void SlotSetConverterFormat(const QString& relevantFile, const QString& format);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    // However the dialog goes (OK, Cancel, Escape, the title bar), its chooser goes too.
    void hideEvent(QHideEvent* event) override;

private:
    QLineEdit* m_lineURL;
    QLineEdit* m_linSavePath;
    QImageButton* m_btnChoosePath;
    QImageButton* m_btnFormat;
    QImageButton* m_btnOK;
    QImageButton* m_btnCancel;
    std::unique_ptr<QKWFormatWIdget> m_chooser;
    QString m_formatText;
    QString m_profileFile;
};
