/*
 * Keeps the dialog's widgets and the encoder settings record in step. setFormatInfoCtrl fills the
 * combo boxes for a device format, and SetQualityValue then selects a preset in them; the format
 * has to come first, since a text can only be selected once it is listed. The record is computed
 * from what the combo boxes show, through setAttributeSetting. Clicking a preset already changes
 * the record, so Cancel has to restore the remembered choices and compute it again, while Ok
 * remembers the current ones and announces them with settingChange.
 */
#include "formats/settings/setting_dialog.h"

#include "foundation/util/zelo_util.h"
#include "foundation/widgets/image_button.h"
#include "foundation/widgets/resource_picture.h"

#include <QComboBox>
#include <QRadioButton>

AttributeSetting* QSettingDlg::m_attributeSetting = nullptr;

namespace {

// Each tag is both the name of the preset's element in the settings document and the mark of its
// radio button.
const QString kHigh = QStringLiteral("HIGH_QUALITY_VALUE");
const QString kStandard = QStringLiteral("STANDARD_QUALITY_VALUE");
const QString kSmall = QStringLiteral("SMALL_QUALITY_VALUE");

// The values index m_combos, so comboNames, the array in list() and the cases of textOf have to
// follow the same order. The four video entries come first, which lets SetDefaultValue skip them
// by starting at AEncoder.
enum Combo { VEncoder, VResolution, VFrame, VBitRate, AEncoder, AChannel, ASample, ABitRate };

// The audio rows sit lower under the video rows, and at the top without them.
constexpr QRect kAudioGeometry[2][4] = {
    {{105, 270, 180, 25}, {350, 270, 180, 25}, {105, 313, 180, 25}, {350, 313, 180, 25}},
    {{105, 80, 180, 20}, {350, 80, 180, 20}, {105, 123, 180, 20}, {350, 123, 180, 20}},
};
constexpr Combo kAudioCombos[4] = {AEncoder, AChannel, ASample, ABitRate};

QString resource(const QString& path)
{
    return QZeloUtil::getResourcePath() + path;
}

QString backgroundFor(bool onlyAudio)
{
    // The rows' captions are part of the picture, so each layout has its own.
    return onlyAudio ? QStringLiteral("/images/download/audio_setting_bg.png")
                     : QStringLiteral("/images/download/video_setting_bg.png");
}

// The text of `set` that combo box `combo` shows.
QString& textOf(QualitySet& set, int combo)
{
    // Returns a reference so that the same mapping serves for reading a preset and for filling a
    // set in currentTexts. The default case stands for ABitRate.
    switch (combo) {
    case VEncoder:
        return set.V_Encoder;
    case VResolution:
        return set.V_Resolution;
    case VFrame:
        return set.V_FrameRate;
    case VBitRate:
        return set.V_BitRate;
    case AEncoder:
        return set.A_Encoder;
    case AChannel:
        return set.A_Channel;
    case ASample:
        return set.A_SampleRate;
    default:
        return set.A_BitRate;
    }
}

const QStringList* list(const FormatAllInfo& info, int combo)
{
    const QStringList* lists[] = {&info.V_Encoder,    &info.V_Resolution, &info.V_FrameRate,
                                  &info.V_BitRate,    &info.A_Encoder,    &info.A_Channel,
                                  &info.A_SampleRate, &info.A_BitRate};
    // The index is not checked; it has to be from 0 to 7.
    return lists[combo];
}

void selectText(QComboBox* combo, const QString& text)
{
    // Without a match the current choice stays. Passing the -1 on to setCurrentIndex would
    // deselect it and leave the box without a text.
    const int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        combo->setCurrentIndex(index);
}

} // namespace

QSettingDlg::QSettingDlg(QWidget* parent)
    : QImageDialog(parent, {})
{
    setObjectName(QStringLiteral("QSettingDlg"));
    setCursor(Qt::ArrowCursor);
    // Radio buttons with the same parent exclude each other by default, so no button group is
    // needed.
    m_rdHigh = new QRadioButton(QStringLiteral(" High Quality"), this);
    m_rdStandard = new QRadioButton(QStringLiteral(" Standard"), this);
    m_rdSamll = new QRadioButton(QStringLiteral(" Small Size"), this);
    m_rdHigh->setObjectName(QStringLiteral("m_rdHigh"));
    m_rdStandard->setObjectName(QStringLiteral("m_rdStandard"));
    m_rdSamll->setObjectName(QStringLiteral("m_rdSamll"));
    for (QRadioButton* radio : {m_rdHigh, m_rdStandard, m_rdSamll}) {
        QFont font = radio->font();
        font.setFamily(QStringLiteral("Tahoma"));
        radio->setFont(font);
        radio->setCursor(Qt::PointingHandCursor);
    }
    static const char* const comboNames[] = {"m_cmbVEncoder", "m_cmbVResolution", "m_cmbVFrame",
                                             "m_cmbVBitRate", "m_cmbAEncoder",    "m_cmbAChannel",
                                             "m_cmbASample",  "m_cmbABitRate"};
    for (QComboBox*& combo : m_combos) {
        combo = new QComboBox(this);
        // The loop variable is a reference into the array, so its distance from the start is the
        // index: 0 for VEncoder, 7 for ABitRate.
        combo->setObjectName(QLatin1String(comboNames[&combo - m_combos.data()]));
        combo->setCursor(Qt::PointingHandCursor);
    }
    m_btnDefault = new QImageButton(this);
    m_btnDefault->setObjectName(QStringLiteral("m_btnDefault"));
    m_btnDefault->setText(QStringLiteral("Default"));
    m_btnCancel = new QImageButton(this);
    m_btnCancel->setObjectName(QStringLiteral("m_btnCancel"));
    m_btnCancel->setText(QStringLiteral("Cancel"));
    m_btnOk = new QImageButton(this);
    m_btnOk->setObjectName(QStringLiteral("m_btnOk"));
    m_btnOk->setText(QStringLiteral("Ok"));
    setWindowTitle(QStringLiteral("Setting"));
    // The video layout matches the initial false of m_bOnlyAudio; setAudioDlgCtrl changes both
    // together.
    SetImageBackgroud(resource(backgroundFor(false)));
    // These calls use the buttons, radio buttons and combo boxes, so they have to follow their
    // creation.
    OnInitBtn();
    OnInitCtrl();
    OnInitDeault();
}

bool QSettingDlg::OnInitBtn()
{
    const std::pair<QImageButton*, QString> pictures[] = {
        {m_btnDefault, QStringLiteral("/images/download/btn_Default.png")},
        {m_btnCancel, QStringLiteral("/images/download/btn_Cancel.png")},
        {m_btnOk, QStringLiteral("/images/download/btn_OK.png")},
    };
    for (const auto& [button, picture] : pictures) {
        if (!button->setBtnImage(resource(picture)))
            return false;
    }
    m_btnDefault->move(55, 372);
    m_btnOk->move(305, 372);
    m_btnCancel->move(415, 372);
    const QString radioStyle =
        QStringLiteral("QRadioButton::indicator:unchecked{image:%1;}"
                       "QRadioButton::indicator:checked{image:%2}")
            .arg(styleSheetUrl(resource(QStringLiteral("/images/download/radio_off.png"))),
                 styleSheetUrl(resource(QStringLiteral("/images/download/radio_on.png"))));
    for (QRadioButton* radio : {m_rdHigh, m_rdStandard, m_rdSamll})
        radio->setStyleSheet(radioStyle);
    connect(m_btnCancel, &QPushButton::clicked, this, &QSettingDlg::OnCloseReset);
    // The signal has to be clicked and not toggled: setChecked does not emit clicked, so
    // checkQuality can mark a button without loading its preset over the choices being restored.
    connect(m_rdHigh, &QRadioButton::clicked, this, &QSettingDlg::OnHighQuality);
    connect(m_rdStandard, &QRadioButton::clicked, this, &QSettingDlg::OnStardardQuality);
    connect(m_rdSamll, &QRadioButton::clicked, this, &QSettingDlg::OnSmallQuality);
    connect(m_btnOk, &QPushButton::clicked, this, &QSettingDlg::OnOkSet);
    connect(m_btnDefault, &QPushButton::clicked, this, &QSettingDlg::OnDefault);
    return true;
}

void QSettingDlg::OnInitCtrl()
{
    m_rdHigh->setGeometry(130, 28, 95, 17);
    m_rdStandard->setGeometry(255, 28, 95, 20);
    m_rdSamll->setGeometry(370, 28, 95, 20);
    m_combos[VEncoder]->setGeometry(105, 127, 130, 27);
    m_combos[VResolution]->setGeometry(350, 127, 130, 27);
    m_combos[VFrame]->setGeometry(105, 169, 130, 27);
    m_combos[VBitRate]->setGeometry(350, 169, 130, 27);
    for (int i = 0; i < 4; ++i) {
        // Only the position is taken from the table here; setAudioDlgCtrl applies the table's
        // sizes as well.
        const QRect& place = kAudioGeometry[0][i];
        m_combos[kAudioCombos[i]]->setGeometry(place.x(), place.y(), 130, 27);
    }
    // The arrow tells that a field opens a list of choices.
    const QString style =
        QStringLiteral(
            "QComboBox {background-color:transparent;border:none}"
            "                      QComboBox::drop-down {width: 23px;border:none}"
            "                      QComboBox::Item {selection-background-color:lightgray}"
            "QComboBox::down-arrow {image: %1;}")
            .arg(styleSheetUrl(resourceFile(QStringLiteral("/images/download/setting_arrow.png"))));
    for (QComboBox* combo : m_combos)
        combo->setStyleSheet(style);
}

void QSettingDlg::OnInitDeault()
{
    // Empty texts match no listed choice, so a Cancel before anything was remembered leaves the
    // combo boxes as they are.
    m_savedQualitySet = QualitySet();
}

void QSettingDlg::setFormatInfoCtrl(const QString& devFormat)
{
    // Stored even when the lookup below fails; setAttributeSetting uses this name to find the
    // container name and the extension.
    m_strDevFormat = devFormat;
    const FormatAllInfo* info = QVideoSettingXml::GetFormatAllInfo(devFormat);
    if (!info)
        return;
    // The copy keeps the lists valid even if the reader runs again and replaces its record while
    // the boxes are being filled.
    const FormatAllInfo choices = *info;
    setAudioDlgCtrl(choices.onlyAudio);
    for (int i = 0; i < int(m_combos.size()); ++i) {
        // The first item added to an empty box becomes the current one. The record is not refilled
        // here, so a SetQualityValue or setAttributeSetting call has to follow.
        m_combos[i]->clear();
        m_combos[i]->addItems(*list(choices, i));
    }
}

void QSettingDlg::setAudioDlgCtrl(bool onlyAudio)
{
    for (QWidget* w :
         {static_cast<QWidget*>(m_rdHigh), static_cast<QWidget*>(m_rdStandard),
          static_cast<QWidget*>(m_rdSamll), static_cast<QWidget*>(m_combos[VEncoder]),
          static_cast<QWidget*>(m_combos[VResolution]), static_cast<QWidget*>(m_combos[VFrame]),
          static_cast<QWidget*>(m_combos[VBitRate])})
        w->setHidden(onlyAudio);
    // currentTexts and setAttributeSetting take the kind of format from this flag, so it has to
    // change together with the layout.
    m_bOnlyAudio = onlyAudio;
    SetImageBackgroud(resource(backgroundFor(onlyAudio)));
    const int buttonsAt = onlyAudio ? 192 : 372;
    m_btnDefault->move(55, buttonsAt);
    m_btnOk->move(305, buttonsAt);
    m_btnCancel->move(415, buttonsAt);
    for (int i = 0; i < 4; ++i)
        m_combos[kAudioCombos[i]]->setGeometry(kAudioGeometry[onlyAudio ? 1 : 0][i]);
}

void QSettingDlg::SetQualityValue(const QString& presetTag, const QString& devFormat)
{
    // Looked up before a widget is touched, so a missing preset leaves the radio buttons, the
    // combo boxes and the record unchanged. The record's container name comes from m_strDevFormat,
    // so devFormat should be the format last given to setFormatInfoCtrl.
    const QualitySet* preset = QVideoSettingXml::GetQuality(presetTag, devFormat);
    if (!preset)
        return;
    checkQuality(presetTag);
    SetDefaultValue(preset);
}

void QSettingDlg::SetDefaultValue(const QualitySet* values)
{
    // textOf needs a set that it may modify, hence the copy.
    QualitySet texts = *values;
    for (int i = texts.onlyAudio ? AEncoder : VEncoder; i < int(m_combos.size()); ++i)
        selectText(m_combos[i], textOf(texts, i));
    // Reads the combo boxes back instead of using the given texts. If a preset names "25 fps" but
    // the list lacks it, the record gets the rate that is still shown.
    setAttributeSetting();
}

QualitySet QSettingDlg::currentTexts() const
{
    QualitySet texts;
    texts.onlyAudio = m_bOnlyAudio;
    for (int i = 0; i < int(m_combos.size()); ++i)
        textOf(texts, i) = m_combos[i]->currentText();
    return texts;
}

void QSettingDlg::setAttributeSetting()
{
    // A static object keeps its address for the whole run, so a pointer taken from
    // m_attributeSetting stays valid and sees later changes.
    static AttributeSetting record;
    m_attributeSetting = &record;
    // Without format information the reader returns null, and the record gets an empty container
    // name and extension.
    fillAttributeSetting(record, currentTexts(), m_bOnlyAudio,
                         QVideoSettingXml::GetFormatInfo(m_strDevFormat));
}

QString QSettingDlg::checkedQuality() const
{
    if (m_rdHigh->isChecked())
        return kHigh;
    // Small is also the answer when no button is checked.
    return m_rdStandard->isChecked() ? kStandard : kSmall;
}

void QSettingDlg::checkQuality(const QString& presetTag)
{
    // Checking one of an exclusive group unchecks the others.
    if (presetTag == kHigh)
        m_rdHigh->setChecked(true);
    else if (presetTag == kStandard)
        m_rdStandard->setChecked(true);
    else if (presetTag == kSmall)
        m_rdSamll->setChecked(true);
}

void QSettingDlg::getDefaultChagen()
{
    // The preset alone would not be enough, since the combo boxes may have been changed by hand
    // after it was selected.
    m_strSavedQuality = checkedQuality();
    m_savedQualitySet = currentTexts();
}

void QSettingDlg::OnCloseReset()
{
    // Only marks the button. Going through SetQualityValue would load the preset's values instead
    // of the remembered ones.
    checkQuality(m_strSavedQuality);
    // Also refills the record, which a click on a preset may have changed while the dialog was
    // open.
    SetDefaultValue(&m_savedQualitySet);
    reject();
}

void QSettingDlg::OnHighQuality()
{
    // Loading the preset replaces choices made by hand wherever its texts are listed.
    SetQualityValue(kHigh, m_strDevFormat);
}

void QSettingDlg::OnStardardQuality()
{
    SetQualityValue(kStandard, m_strDevFormat);
}

void QSettingDlg::OnSmallQuality()
{
    SetQualityValue(kSmall, m_strDevFormat);
}

void QSettingDlg::OnOkSet()
{
    // From here on a later Cancel returns to the choices just confirmed.
    getDefaultChagen();
    // Has to come before the signal, so that directly connected slots find the new values in the
    // record.
    setAttributeSetting();
    emit settingChange();
    accept();
}

void QSettingDlg::OnDefault()
{
    // Default means the values of the checked preset, not one fixed preset: with Standard checked
    // and the bit rate changed by hand, the Standard values are selected again. The dialog stays
    // open and settingChange is not emitted.
    m_strSavedQuality = checkedQuality();
    SetQualityValue(m_strSavedQuality, m_strDevFormat);
}
