// The Crop panel of the edit dialog: quarter turns and mirroring, the output aspect
// (five ratio types and pan and scan), the crop size by number in crop mode, reset,
// and apply to all.
#pragma once

#include "edits/crop_settings.h"

#include <QWidget>

class EditHost;
class QAction;
class QImageButton;
class QImageWidget;
class QLabel;
class QMenu;
class QSpinBox;

class QCropOperateDlg : public QWidget
{
    Q_OBJECT

public:
    QCropOperateDlg(EditHost* host, QWidget* parent);
    ~QCropOperateDlg() override;

    int getRatioType() const;
    // Makes the record's aspect mode current and re-derives it through the dialog.
    void CropSettingsToDlg(const CropSettings& crop);
    void SetCropSize();
    bool cropMode() const { return m_cropMode; }
    QString currentActionText() const;

    QImageButton* m_btnLeftRotate = nullptr;
    QImageButton* m_btnRightRotate = nullptr;
    QImageButton* m_btnFlipH = nullptr;
    QImageButton* m_btnFlipV = nullptr;
    QImageButton* m_btnCrop = nullptr;
    QImageWidget* m_CropWidget = nullptr;
    QSpinBox* m_sbCrop = nullptr;
    QSpinBox* m_sbX = nullptr;
    QImageButton* m_btnReset = nullptr;
    QImageButton* m_btnDone = nullptr;
    QLabel* m_labAspRa = nullptr;
    QImageButton* m_btnSelectSize = nullptr;
    QImageButton* m_btnApply = nullptr;
    QMenu* menu() const { return m_menu; }

signals:
    void radCheckChange();
    void seedFillModeChange();
    void ApplyToAll();
    void emitShowOriginal(bool show);

public slots:
    void OnLeftRotate();
    void OnRightRotate();
    void OnFlipH();
    void OnFilpV();
    void SlotOnMenuOriginalAspect();
    void SlotOnMenuOriginalSize();
    void SlotOnMenuRatio4_3();
    void SlotOnMenuRatio16_9();
    void SlotOnMenuFullScreen();
    void SlotOnMenuPanScan();
    void SlotOnBtnCrop();
    void SlotOnBtnSelectSize();
    void OnResetBtn();
    void OnSetDoneBtn();
    void CropWidthChange(int value);
    void CropHeightChage(int value);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void choose(QAction* action);
    void placeForMode();

    EditHost* m_host;
    QMenu* m_menu = nullptr;
    QAction* m_originalAspect = nullptr;
    QAction* m_keepOriginal = nullptr;
    QAction* m_fullScreen = nullptr;
    QAction* m_ratio16_9 = nullptr;
    QAction* m_ratio4_3 = nullptr;
    QAction* m_panScan = nullptr;
    QAction* m_current = nullptr;
    bool m_cropMode = false;
};
