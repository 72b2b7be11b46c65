// The format chooser: a small window of six category pages of format tiles. A double
// click on a tile makes its format the remembered one, reports it with the output
// extension of its profile, and records it on the Recent page.
#pragma once

#include <QWidget>

#include <array>

class QImageButton;
class QKWFormatItem;
class QKWFormatTypeWidget;
class QTabWidget;

class QKWFormatWIdget : public QWidget
{
    Q_OBJECT

public:
    enum Page { Recent, Devices, Video, WebShare, HD, Audio, PageCount };

    explicit QKWFormatWIdget(QWidget* parent = nullptr);

    QString GetFormatName() const { return m_formatName; }

    QKWFormatTypeWidget* page(Page which) const { return m_pages[which]; }
    QImageButton* categoryButton(Page which) const { return m_buttons[which]; }
    QTabWidget* tabs() const { return m_tabWidget; }

signals:
    // The picked profile's file name and the extension that it names.
    void emitSendSelectFormat(const QString& RelevantXML, const QString& format);
    // The profile name less its suffix, "---", the extension: "MP4 Video---mp4".
    void emitChooseFormat(const QString& format);
    // "/format/image/" + the icon's file name.
    void emitChooseItemPath(const QString& iconImg);

public slots:
    void SlotOnBtnRecent() { showPage(Recent); }
    void SlotOnBtnDevices() { showPage(Devices); }
    void SlotOnBtnVideo() { showPage(Video); }
    void SlotOnBtnWebShare() { showPage(WebShare); }
    void SlotOnBtnHD() { showPage(HD); }
    void SlotOnBtnAudio() { showPage(Audio); }
    void SlotSelectFormatName(QKWFormatItem* formatItem);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void InitView();
    void InitButton();
    void InitConnect();
    void showPage(Page which);

    QTabWidget* m_tabWidget = nullptr;
    std::array<QImageButton*, PageCount> m_buttons{};
    std::array<QKWFormatTypeWidget*, PageCount> m_pages{};
    QString m_formatName;
    QString m_relevantXML;
};
