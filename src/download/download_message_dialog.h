// The Download page's message box: a warning sign, a message and OK. A message longer
// than a line wraps, at a path's separators too, and the box grows to show it whole.
#pragma once

#include "foundation/widgets/image_dialog.h"

class QImageButton;
class QLabel;

class QDownMessageDialog : public QImageDialog
{
    Q_OBJECT

public:
    explicit QDownMessageDialog(QWidget* parent = nullptr);
    ~QDownMessageDialog() override;

    // The message shown, whole.
    void SetMessage(const QString& text);
    QString message() const { return m_message; }

    QLabel* messageLabel() const { return m_labMessage; }
    QImageButton* okButton() const { return m_btnOK; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int okTop() const;

    QImageButton* m_btnOK;
    QLabel* m_labMessage;
    QString m_message;
    int m_pictureHeight = 0; // the height that the background picture gives
};

// Shows `text` in a message box and returns when the user has pressed OK.
void showDownloadMessage(const QString& text);
