// The Download page's left bar: the buttons of its two lists, each with its count.
#pragma once

#include <QWidget>

class QImageButton;

class QDownloadNavWidget : public QWidget
{
    Q_OBJECT

public:
    explicit QDownloadNavWidget(QWidget* parent = nullptr);

    QImageButton* downloadButton() const { return m_btnDownload; }
    QImageButton* finishedButton() const { return m_btnfinished; }

signals:
    void emitDownloadWidget();
    void emitFinishedWidget();

public slots:
    void SlotOnBtnDownload();
    void SlotOnBtnFinished();
    void SlotSetDownloadNumber(int number);
    void SlotSetFinishNumber(int number);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImageButton* m_btnDownload;
    QImageButton* m_btnfinished;
};
