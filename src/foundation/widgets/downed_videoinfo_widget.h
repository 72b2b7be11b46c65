// A one-line panel of a listed file: a caption ("Source File:" or "Destination File:")
// with the file's format and size.
#pragma once

#include <QWidget>

class QLabel;

class QDownedVideoinfoWidget : public QWidget
{
    Q_OBJECT

public:
    explicit QDownedVideoinfoWidget(QWidget* parent = nullptr);
    ~QDownedVideoinfoWidget() override;

    void setSize(const QString& size);
    void setFormat(const QString& format);
    // Hides or shows the format and size, leaving the caption.
    void setHiddenTop(bool hidden);
    // Makes the caption "Destination File:"; false leaves it as it is.
    void setDlgInfoFlag(bool destination);

private:
    QLabel* m_labSource;
    QLabel* m_formatimage;
    QLabel* m_format;
    QLabel* m_sizeimage;
    QLabel* m_size;
};
