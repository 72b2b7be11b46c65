// The Subtitle panel of the edit dialog: the external subtitle file and the subtitle
// font; it also holds the audio and subtitle choice that the dialog applies.
#pragma once

#include <QStringList>
#include <QWidget>

class EditHost;
class QComboBox;
class QImageButton;
class QLineEdit;
class qSliderCtrl;

class QSubtitleOperateDlg : public QWidget
{
    Q_OBJECT

public:
    QSubtitleOperateDlg(EditHost* host, QWidget* parent);
    ~QSubtitleOperateDlg() override;

    void setAudioCmb(const QStringList& names, int index);
    void setSubtlCmb(const QStringList& names, int index);
    int GetAudioIndex() const;
    int GetSubtlIndex() const;
    void SetAudioIndex(int index);
    void setSubtlIndex(int index);
    void setSubtitlePath(const QString& path);
    void setSubitleFileToCmb(const QString& path);
    QString getSubtlPath() const { return m_path; }

    QLineEdit* m_editPath = nullptr;
    QImageButton* m_btnAdd = nullptr;
    QImageButton* m_btnFont = nullptr;
    QComboBox* m_cmbAudio = nullptr;
    QComboBox* m_cmbSubtitle = nullptr;

signals:
    void AudioSelChange(int index);
    void SubtlSelChange(int index);

public slots:
    void addSubtitleFile();
    void setSubtlFont();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    EditHost* m_host;
    QString m_path;
};
