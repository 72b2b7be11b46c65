/*
 * Lays out the panel at fixed coordinates and uses its two combos as the store of the current
 * audio and subtitle choice. A picked file goes from addSubtitleFile through setSubtitlePath,
 * which keeps the path, to setSubitleFileToCmb, which lists it as the last entry, selects it and
 * so emits SubtlSelChange. The font button works on the host's subtitle settings instead and
 * touches neither combo.
 */
#include "editor/subtitle_operate_dlg.h"

#include "editor/edit_host.h"
#include "editor/editor_look.h"
#include "editor/text_font.h"
#include "editor/track_names.h"

#include "foundation/widgets/image_button.h"
#include "foundation/widgets/resource_picture.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>

QSubtitleOperateDlg::QSubtitleOperateDlg(EditHost* host, QWidget* parent)
    : QWidget(parent)
    , m_host(host)
{
    resize(319, 386);
    auto* label = new QLabel(tr("Subtitle:"), this);
    label->setGeometry(25, 18, 56, 21);
    editor::whiteLabel(label, 13);
    m_editPath = new QLineEdit(this);
    m_editPath->setObjectName(QStringLiteral("m_editPath"));
    m_editPath->setGeometry(85, 20, 140, 19);
    m_editPath->setReadOnly(true);
    m_editPath->setStyleSheet(
        QStringLiteral("QLineEdit{border:1px solid "
                       "white;background-color:rgb(29,29,29);border-radius:2px;color:white;}"));
    m_btnAdd = editor::pictureButton(
        this, "m_btnAdd", QStringLiteral("/images/videoEdit/button_edit_add.png"), 230, 18);
    m_btnFont = editor::pictureButton(
        this, "m_btnFont", QStringLiteral("/images/videoEdit/button_edit_font.png"), 260, 18);
    // The track choice is made on the Convert row; the combos stay beyond the edge.
    m_cmbAudio = new QComboBox(this);
    m_cmbAudio->setGeometry(450, 7, 80, 20);
    m_cmbSubtitle = new QComboBox(this);
    m_cmbSubtitle->setGeometry(555, 7, 80, 20);
    // The audio combo's own signal is passed on as the panel's AudioSelChange. The subtitle combo
    // has no such link: SubtlSelChange comes from setSubtlIndex alone.
    connect(m_cmbAudio, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &QSubtitleOperateDlg::AudioSelChange);
    connect(m_btnAdd, &QPushButton::clicked, this, &QSubtitleOperateDlg::addSubtitleFile);
    connect(m_btnFont, &QPushButton::clicked, this, &QSubtitleOperateDlg::setSubtlFont);
}

QSubtitleOperateDlg::~QSubtitleOperateDlg() = default;

void QSubtitleOperateDlg::setAudioCmb(const QStringList& names, int index)
{
    // Clearing and refilling change the current index several times; unblocked, each change would
    // go out as AudioSelChange.
    const QSignalBlocker quiet(m_cmbAudio);
    m_cmbAudio->clear();
    if (names.isEmpty())
        return;
    m_cmbAudio->addItems(names);
    m_cmbAudio->setCurrentIndex(index);
}

void QSubtitleOperateDlg::setSubtlCmb(const QStringList& names, int index)
{
    // No blocker is needed here, since this panel connects nothing to the subtitle combo. An empty
    // list leaves the combo empty, without even the closed captions entry.
    m_cmbSubtitle->clear();
    if (names.isEmpty())
        return;
    m_cmbSubtitle->addItems(editor::subtitleEntries(names));
    m_cmbSubtitle->setCurrentIndex(index);
}

int QSubtitleOperateDlg::GetAudioIndex() const
{
    return m_cmbAudio->currentIndex();
}
int QSubtitleOperateDlg::GetSubtlIndex() const
{
    return m_cmbSubtitle->currentIndex();
}

void QSubtitleOperateDlg::SetAudioIndex(int index)
{
    {
        // Blocked so that listeners get one AudioSelChange, the one emitted below, and get it even
        // when the index was already current.
        const QSignalBlocker quiet(m_cmbAudio);
        m_cmbAudio->setCurrentIndex(index);
    }
    emit AudioSelChange(index);
}

void QSubtitleOperateDlg::setSubtlIndex(int index)
{
    m_cmbSubtitle->setCurrentIndex(index);
    emit SubtlSelChange(index);
}

void QSubtitleOperateDlg::setSubtitlePath(const QString& path)
{
    m_path = path;
    m_editPath->setText(path);
    setSubitleFileToCmb(path);
}

void QSubtitleOperateDlg::setSubitleFileToCmb(const QString& path)
{
    // With two embedded tracks the fixed entries are "None", both tracks and closed captions, n +
    // 2 = 4 in all. An earlier file's entry at index 4 is removed and the new one takes that
    // index, so picking files repeatedly never makes the list grow.
    const int n = m_host->subtitleCount();
    if (m_cmbSubtitle->count() == 0)
        m_cmbSubtitle->addItems(editor::subtitleEntries({tr("None")}));
    // "None", the tracks and closed captions come first; one file entry follows them.
    while (m_cmbSubtitle->count() > n + 2)
        m_cmbSubtitle->removeItem(m_cmbSubtitle->count() - 1);
    m_cmbSubtitle->addItem(editor::subtitleFileEntry(path));
    setSubtlIndex(m_cmbSubtitle->count() - 1);
}

void QSubtitleOperateDlg::addSubtitleFile()
{
    const QString file =
        QFileDialog::getOpenFileName(this, tr("Open SubtitleFile"), QStringLiteral("/home"),
                                     tr("Subtitles (*.ass *.ssa *.srt *.sub *.smi *.sami *.ASS "
                                        "*.SSA *.SRT *.SUB *.SMI *.SAMI)"));
    if (!file.isEmpty())
        setSubtitlePath(file);
}

void QSubtitleOperateDlg::setSubtlFont()
{
    SubtitleSettings style = m_host->subtitleSettings();
    editor::TextFont f = editor::textFont(style);
    if (!editor::chooseFont(f, this))
        return;
    // Only the font fields of the record are replaced; its other settings return to the host as
    // they were read. Cancelling the dialog leaves before this and applies nothing.
    editor::setTextFont(style, f);
    m_host->applySubtitleSettings(style);
}

void QSubtitleOperateDlg::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), editor::kPanelFill);
}
