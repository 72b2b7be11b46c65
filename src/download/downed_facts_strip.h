// The strip of media facts in a finished row: duration, size, format and resolution,
// each an icon and a text; or, as its second look, the date, size and duration.
#pragma once

#include <QWidget>

class QLabel;

class DownedVideoinfoWidget : public QWidget
{
    Q_OBJECT

public:
    explicit DownedVideoinfoWidget(QWidget* parent = nullptr);

    void setTime(const QString& text);
    void setSize(const QString& text);
    void setFormat(const QString& text);
    void setResolution(const QString& text);
    // True shows the second look; exactly one of the two shows.
    void setHiddenTop(bool hidden);

    QString timeText() const;
    QString sizeText() const;
    QString formatText() const;
    QString resolutionText() const;

private:
    QLabel* m_timeimage;
    QLabel* m_time;
    QLabel* m_sizeimage;
    QLabel* m_size;
    QLabel* m_formatimage;
    QLabel* m_format;
    QLabel* m_resolutionimage;
    QLabel* m_resolution;
    QLabel* m_dtatebottom;
    QLabel* m_sizebottom;
    QLabel* m_timebottom;
};
