/*
 * Drives QSettingDlg the way its page and its user do, and compares what the widgets show with
 * what the attribute record holds. Each test pushes a device format first, which fills the combo
 * boxes and the record, and then clicks radios and buttons. The record is reached through the
 * static pointer m_attributeSetting, so it is shared state that outlives a single step. The tests
 * for Cancel, Escape and Default call getDefaultChagen() before they change anything, because that
 * call sets the state to which Cancel returns.
 */
#include "formats/settings/setting_dialog.h"

#include "foundation/widgets/image_button.h"

#include <QComboBox>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString kStandard = QStringLiteral("STANDARD_QUALITY_VALUE");

// The Convert page's order on every change of the device format.
void pushFormat(QSettingDlg& dialog, const QString& devFormat)
{
    // The three calls belong together; even for an unknown format they emit settingChange once in
    // total.
    dialog.setFormatInfoCtrl(devFormat);
    dialog.SetQualityValue(kStandard, devFormat);
    dialog.setSendSettingChange();
}

// The current texts in the dialog's own order, on which the indexes in the tests rest: 0 to 3
// belong to the picture, with the size at 1 and the bit rate at 3, and 4 to 7 belong to the sound.
QStringList texts(const QSettingDlg& dialog)
{
    QStringList result;
    for (const QComboBox* combo : dialog.comboBoxes())
        result.append(combo->currentText());
    return result;
}

// The index isn't checked; the tests use 0 to 4.
QComboBox* combo(const QSettingDlg& dialog, int index)
{
    return dialog.comboBoxes()[size_t(index)];
}

TEST(SettingDialog, StartsEmptyAndTheRecordFollowsTheFirstFormat)
{
    QSettingDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), "Setting");
    EXPECT_FALSE(dialog.standardRadio()->isChecked());
    EXPECT_EQ(combo(dialog, 0)->count(), 0);
    EXPECT_EQ(dialog.size(), QSize(560, 420)) << "the background picture fixes the size";

    pushFormat(dialog, QStringLiteral("MP4"));
    ASSERT_TRUE(QSettingDlg::m_attributeSetting);
    // A reference and not a copy, so the checks after the click read the refilled record. This
    // holds only as long as the dialog refills the record in place, which the last check of the
    // test pins down.
    const AttributeSetting& record = *QSettingDlg::m_attributeSetting;
    EXPECT_TRUE(dialog.standardRadio()->isChecked());
    EXPECT_EQ(texts(dialog), QStringList({"H264", "Original", "Original", "Auto", "AAC", "Original",
                                          "Original", "Auto"}));
    EXPECT_FALSE(record.onlyAudio);
    EXPECT_EQ(record.format, "mp4");
    EXPECT_EQ(record.extension, "mp4");
    EXPECT_EQ(record.videoCodecId, 28);
    EXPECT_EQ(record.audioCodecId, 86018);
    // Zero is how the record stores the "Original" and "Auto" shown in the boxes.
    EXPECT_EQ(record.width, 0u);
    EXPECT_EQ(record.frameRateNum, 0u);
    EXPECT_EQ(record.videoBitRate, 0u);

    const AttributeSetting* address = QSettingDlg::m_attributeSetting;
    QTest::mouseClick(dialog.highRadio(), Qt::LeftButton, {}, QPoint(5, 8));
    EXPECT_TRUE(dialog.highRadio()->isChecked());
    EXPECT_EQ(record.width, 1920u) << "a preset radio refills the record at once";
    EXPECT_EQ(record.height, 1080u);
    EXPECT_EQ(record.videoBitRate, 8000u);
    EXPECT_EQ(record.sampleRate, 48000u);
    EXPECT_EQ(QSettingDlg::m_attributeSetting, address) << "the record keeps its address";
}

TEST(SettingDialog, AudioFormatUsesTheAudioLayout)
{
    QSettingDlg dialog;
    // A child of a hidden window is never visible to isVisible(), so without show() the two checks
    // for hidden widgets would pass for the wrong reason and the later one for the visible radio
    // would fail.
    dialog.show();
    pushFormat(dialog, QStringLiteral("MP3 Audio"));
    EXPECT_TRUE(dialog.isOnlyAudio());
    EXPECT_FALSE(dialog.highRadio()->isVisible());
    EXPECT_FALSE(combo(dialog, 0)->isVisible());
    EXPECT_EQ(combo(dialog, 0)->count(), 0);
    // The button keeps its distance from the lower edge in both layouts: 240 - 192 is 48 here, and
    // 420 - 372 is 48 with the full height.
    EXPECT_EQ(dialog.okButton()->y(), 192);
    EXPECT_EQ(combo(dialog, 4)->geometry(), QRect(105, 80, 180, 20));
    EXPECT_EQ(dialog.size(), QSize(560, 240));
    const AttributeSetting& record = *QSettingDlg::m_attributeSetting;
    EXPECT_TRUE(record.onlyAudio);
    EXPECT_EQ(record.videoCodecId, -1);
    EXPECT_EQ(record.audioCodecId, 86017);
    EXPECT_EQ(record.audioBitRate, 192u);
    EXPECT_EQ(record.extension, "mp3");

    // Going back from audio to video must undo the whole layout, not just show the hidden widgets
    // again.
    pushFormat(dialog, QStringLiteral("AVI"));
    EXPECT_TRUE(dialog.highRadio()->isVisible());
    EXPECT_EQ(dialog.okButton()->y(), 372);
    EXPECT_EQ(combo(dialog, 4)->geometry(), QRect(105, 270, 180, 25));
    EXPECT_EQ(record.videoCodecId, 13);
}

TEST(SettingDialog, CancelRestoresWhatWasSavedAndOkAnnounces)
{
    QSettingDlg dialog;
    pushFormat(dialog, QStringLiteral("MP4 Video"));
    // Created after the push, so that the count leaves out the signal of the push itself.
    QSignalSpy changes(&dialog, &QSettingDlg::settingChange);
    dialog.getDefaultChagen();
    const QStringList saved = texts(dialog);

    QTest::mouseClick(dialog.highRadio(), Qt::LeftButton, {}, QPoint(5, 8));
    // The combo box alone doesn't touch the record; the radio before it has already done so, which
    // is why Cancel must restore the record as well as the widgets.
    combo(dialog, 1)->setCurrentText(QStringLiteral("640*480"));
    QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog.standardRadio()->isChecked());
    EXPECT_EQ(texts(dialog), saved);
    EXPECT_EQ(QSettingDlg::m_attributeSetting->width, 0u);
    EXPECT_EQ(changes.count(), 0);

    // findText() gives -1 for a missing text and would clear the selection; the width check after
    // OK would then fail.
    combo(dialog, 1)->setCurrentIndex(combo(dialog, 1)->findText(QStringLiteral("1280*720")));
    QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(QSettingDlg::m_attributeSetting->width, 1280u);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// Escape is neither Cancel nor OK: the choices stay as they are (a preset radio has
// already refilled the record, a combo box change has not) and nobody is told.
TEST(SettingDialog, EscapeClosesWithoutRestoringOrAnnouncing)
{
    QSettingDlg dialog;
    pushFormat(dialog, QStringLiteral("MP4 Video"));
    QSignalSpy changes(&dialog, &QSettingDlg::settingChange);
    dialog.getDefaultChagen();
    dialog.show();
    // The key press needs a window that is really up, since focus is set on one of its children.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    QTest::mouseClick(dialog.highRadio(), Qt::LeftButton, {}, QPoint(5, 8));
    // Here a copy is needed: the shared record may change later, and the copy is what it is
    // compared with at the end.
    const AttributeSetting high = *QSettingDlg::m_attributeSetting;
    EXPECT_EQ(high.width, 1920u);
    QComboBox* size = combo(dialog, 1);
    size->setCurrentIndex(size->findText(QStringLiteral("640*480")));
    ASSERT_EQ(size->currentText(), "640*480");
    size->setFocus();
    // The closed combo box doesn't use Escape, so the event travels up to the dialog, where
    // QDialog turns it into a rejection.
    QTest::keyClick(size, Qt::Key_Escape);

    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(dialog.highRadio()->isChecked()) << "not restored";
    EXPECT_EQ(size->currentText(), "640*480") << "not restored";
    EXPECT_EQ(QSettingDlg::m_attributeSetting->width, high.width) << "the hand choice not applied";
    EXPECT_EQ(QSettingDlg::m_attributeSetting->videoBitRate, high.videoBitRate);
    EXPECT_EQ(changes.count(), 0);
}

TEST(SettingDialog, DefaultReappliesTheCheckedPresetAndBecomesTheSavedOne)
{
    QSettingDlg dialog;
    pushFormat(dialog, QStringLiteral("MP4"));
    dialog.getDefaultChagen();
    const QStringList saved = texts(dialog);
    QTest::mouseClick(dialog.smallRadio(), Qt::LeftButton, {}, QPoint(5, 8));
    // Moves the bit rate away from the preset by hand, so that the 800 kbps seen after Default can
    // only come from the preset being applied again.
    combo(dialog, 3)->setCurrentIndex(0);
    QTest::mouseClick(dialog.defaultButton(), Qt::LeftButton);
    EXPECT_EQ(combo(dialog, 3)->currentText(), "800 kbps");
    EXPECT_EQ(QSettingDlg::m_attributeSetting->videoBitRate, 800u);

    QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog.smallRadio()->isChecked()) << "Default replaced the saved preset";
    EXPECT_EQ(texts(dialog), saved) << "but not the saved texts";
}

TEST(SettingDialog, UnknownFormatChangesNothingButTheName)
{
    QSettingDlg dialog;
    pushFormat(dialog, QStringLiteral("AVI"));
    // The refused format must leave the AVI choices in place, so they are noted before the second
    // push.
    const QStringList before = texts(dialog);
    QSignalSpy changes(&dialog, &QSettingDlg::settingChange);
    pushFormat(dialog, QStringLiteral("No Such Format"));
    EXPECT_EQ(changes.count(), 1) << "the page still announces the change";
    EXPECT_EQ(dialog.devFormat(), "No Such Format");
    EXPECT_EQ(texts(dialog), before);
    EXPECT_EQ(QSettingDlg::m_attributeSetting->extension, "avi");
}

} // namespace
