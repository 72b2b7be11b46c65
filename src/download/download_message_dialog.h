// The Download page's message box: a warning sign, one line of message and OK.
#pragma once

#include "foundation/widgets/image_dialog.h"

class QImageButton;
class RetractLabel;

class QDownMessageDialog : public QImageDialog
{
    Q_OBJECT

public:
    explicit QDownMessageDialog(QWidget* parent = nullptr);
    ~QDownMessageDialog() override;

    // The line shown; a long one is cut with "..." and whole in its tool tip.
    void SetMessage(const QString& text);

    RetractLabel* messageLabel() const { return m_labMessage; }
    QImageButton* okButton() const { return m_btnOK; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImageButton* m_btnOK;
    RetractLabel* m_labMessage;
};

// Shows `text` in a message box and returns when the user has pressed OK.
void showDownloadMessage(const QString& text);
