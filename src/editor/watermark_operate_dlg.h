// The Watermark panel of the edit dialog: none, a text or a picture (both may be on),
// the text, its font and colour, the picture, the opacity of each, and apply to all.
#pragma once

#include "edits/watermark_settings.h"

#include <QWidget>

class EditHost;
class QImageButton;
class QLabel;
class QLineEdit;
class QRadioButton;
class qSliderCtrl;

class QWatermarkOperateDlg : public QWidget
{
    Q_OBJECT

public:
    QWatermarkOperateDlg(EditHost* host, QWidget* parent);
    ~QWatermarkOperateDlg() override;

    void TextSettingsToDlg(const WatermarkTextSettings& text);
    void ImageSettingsToDlg(const WatermarkImageSettings& image);
    QString GetWaterText() const;
    QString getImagePath() const { return m_imagePath; }
    bool imageMode() const { return m_imageMode; }

    // The picture that OnAddImage takes; a file dialog asks for it when none is given.
    void addImage(const QString& path);

    QRadioButton* m_rdNone = nullptr;
    QRadioButton* m_rdImageWater = nullptr;
    QLineEdit* m_editImage = nullptr;
    QImageButton* m_btnAdd = nullptr;
    QRadioButton* m_rdTextWater = nullptr;
    QLineEdit* m_editText = nullptr;
    QImageButton* m_btnFont = nullptr;
    QImageButton* m_btnTextColor = nullptr;
    QImageButton* m_btnDel = nullptr;
    qSliderCtrl* m_transparencySlider = nullptr;
    QImageButton* m_btnApply = nullptr;

signals:
    void ApplyToAll();

public slots:
    void OnClickNoneRd();
    void OnClickTextRd();
    void OnClickImageRd();
    void OnAddImage();
    void OnRemoveImage();
    void transparencyValueChange(double fraction);
    void editTextChange(const QString& typed);
    void OnFontBtn();
    void OnTextColorBtn();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void WaterTypeChange();

    EditHost* m_host;
    bool m_imageMode = false;
    QString m_text;
    QString m_imagePath;
    float m_imageAlpha = 255;
    float m_textAlpha = 255;
};
