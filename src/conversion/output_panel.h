// The right-hand panel of the Convert page: the output format (its picture opens the
// encoder settings, its button the format chooser), the output folder with Browse and
// Open, the merge switch, and Convert or Cancel. It remembers the folder and the last
// format in the settings document and tells the page of every action.
#pragma once

#include <QWidget>

#include <memory>

class QImageButton;
class QKWFormatWIdget;
class QLabel;
class QLineEdit;
class RetractLabel;

class QRightDlg : public QWidget
{
    Q_OBJECT

public:
    explicit QRightDlg(QWidget* parent = nullptr);
    ~QRightDlg() override;

    QString GetConverterFormat() const { return m_fileFormat; }
    QString GetConverterDevFormat() const { return m_devFormat; }
    QString outPath() const { return m_outPath; }

    // Convert is possible: the list has rows.
    void SetConverterBtn(bool able);
    void SetBtnWhenConverting(bool able);
    // A run is under way: Cancel in place of Convert, format and merge locked.
    void SetBtnEnble(bool converting);
    void SetOutPath(const QString& path);

    QImageButton* convertButton() const { return m_btnConvert; }
    QImageButton* cancelButton() const { return m_btnCancel; }
    QImageButton* mergeOffButton() const { return m_btnOff; }
    QImageButton* mergeOnButton() const { return m_btnOn; }
    QImageButton* formatButton() const { return m_btnFormat; }
    QImageButton* browseButton() const { return m_btnChoosePath; }
    QImageButton* openButton() const { return m_btnOpen; }
    QLabel* formatPicture() const { return m_formatImag; }
    RetractLabel* formatName() const { return m_DevName; }
    QLineEdit* pathEdit() const { return m_editOutPaht; }
    QKWFormatWIdget* formatPopup() const { return m_pFormatPopup.get(); }

signals:
    void sendDevFormatChange(const QString& devFormat);
    void sendFormatChange(const QString& format);
    void sendOutPathChange(const QString& folder);
    void SendOpenSettingDlg();
    void emitBtnConvertClick(const QString& folder);
    void emitBtnCancelClick();
    void emitBtnMergeOffClick();
    void emitBtnMergeOnClick();

public slots:
    void OnFormatDlg();
    void setChooseFormat(const QString& format);
    void setFormatImage(const QString& imagePath);
    void setFileFormat(const QString& format);
    void setDevFormat(const QString& devFormat);
    void settingChange() {}
    void SlotOnBtnConvert();
    void SlotOnBtnCancel();
    void SlotOnBtnChoosePath();
    void SlotOnBtnOpen();
    void SlotOnBtnMergeOff();
    void SlotOnBtnMergeOn();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showFormatPicture(const QString& imagePath);
    void hidePopup();
    // The device format's name, whole in the label and in its tool tip.
    void showFormatName();

    QLabel* m_formatImag;
    RetractLabel* m_DevName;
    QImageButton* m_btnFormat;
    QLineEdit* m_editOutPaht;
    QImageButton* m_btnChoosePath;
    QImageButton* m_btnOpen;
    QImageButton* m_btnOn;
    QImageButton* m_btnOff;
    QImageButton* m_btnConvert;
    QImageButton* m_btnCancel;
    std::unique_ptr<QKWFormatWIdget> m_pFormatPopup;

    QString m_fileFormat = QStringLiteral("mp4");
    QString m_devFormat = QStringLiteral("MP4");
    QString m_outPath;
};
