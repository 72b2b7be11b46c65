// The "Setting" dialog: the quality preset and the eight encoder choices of the
// current device format, which it turns into the one encoder settings record.
#pragma once

#include "formats/data/video_setting_xml.h"
#include "formats/settings/attribute_setting.h"

#include "foundation/widgets/image_dialog.h"

#include <array>

class QComboBox;
class QImageButton;
class QRadioButton;

class QSettingDlg : public QImageDialog
{
    Q_OBJECT

public:
    explicit QSettingDlg(QWidget* parent = nullptr);

    // Makes `devFormat` the current device format and fills the combo boxes with its
    // choices; an unknown format changes nothing but the name.
    void setFormatInfoCtrl(const QString& devFormat);
    // Selects one preset ("HIGH_QUALITY_VALUE", "STANDARD_QUALITY_VALUE" or
    // "SMALL_QUALITY_VALUE") of a device format and refills the record.
    void SetQualityValue(const QString& presetTag, const QString& devFormat);
    void setSendSettingChange() { emit settingChange(); }
    // Remembers the current choices for Cancel.
    void getDefaultChagen();

    void setAttributeSetting();
    void setAudioDlgCtrl(bool onlyAudio);
    void SetDefaultValue(const QualitySet* values);
    void OnInitDeault();

    QString devFormat() const { return m_strDevFormat; }
    bool isOnlyAudio() const { return m_bOnlyAudio; }
    // The eight combo boxes, in the order of the encoder attributes.
    const std::array<QComboBox*, 8>& comboBoxes() const { return m_combos; }
    QRadioButton* highRadio() const { return m_rdHigh; }
    QRadioButton* standardRadio() const { return m_rdStandard; }
    QRadioButton* smallRadio() const { return m_rdSamll; }
    QImageButton* okButton() const { return m_btnOk; }
    QImageButton* cancelButton() const { return m_btnCancel; }
    QImageButton* defaultButton() const { return m_btnDefault; }

    // The encoder settings record of the process: null until the first device format
    // is applied, then always the same record.
    static AttributeSetting* m_attributeSetting;

signals:
    void settingChange();

public slots:
    void OnCloseReset();
    void OnHighQuality();
    void OnStardardQuality();
    void OnSmallQuality();
    void OnOkSet();
    void OnDefault();

private:
    bool OnInitBtn();
    void OnInitCtrl();
    QString checkedQuality() const;
    void checkQuality(const QString& presetTag);
    QualitySet currentTexts() const;

    QRadioButton* m_rdHigh = nullptr;
    QRadioButton* m_rdStandard = nullptr;
    QRadioButton* m_rdSamll = nullptr;
    std::array<QComboBox*, 8> m_combos{};
    QImageButton* m_btnDefault = nullptr;
    QImageButton* m_btnCancel = nullptr;
    QImageButton* m_btnOk = nullptr;

    QString m_strDevFormat;
    QString m_strSavedQuality;
    QualitySet m_savedQualitySet;
    bool m_bOnlyAudio = false;
};
