// The modal question and message box: the wording is in the background picture that a
// kind setter chooses, or a free text over a question or warning picture. exec()
// answers Accepted (1024) for OK, Rejected (0x400000) for Cancel and 0 otherwise.
#pragma once

#include "foundation/widgets/image_dialog.h"

#include <functional>

class QImageButton;
class QLabel;

class QMessageDialog : public QImageDialog
{
    Q_OBJECT

public:
    enum Answer { Accepted = 1024, Rejected = 0x400000 };

    explicit QMessageDialog(QWidget* parent = nullptr);
    ~QMessageDialog() override;

    void SetMusicMessageBox();
    void SetVideoMessageBox();
    void SetDownloadMessageBox();
    void SetDownloadQuitBox();
    // The question asked when the window closes while a disc is being made.
    void SetDiscQuitBox();
    // `text` in the box's label, over the question picture or the warning picture.
    void ShowMessages(const QString& text, bool question);

    // exec() for a question about work that may end while the box is open: once
    // `stillAsked` no longer holds, the box goes by itself and answers Accepted, as
    // nothing is lost by going on any more.
    int execWhile(const std::function<bool()>& stillAsked);

    QImageButton* okButton() const { return m_btnOK; }
    QImageButton* cancelButton() const { return m_btnCancel; }
    QLabel* messageLabel() const { return m_labMessage; }

protected:
    // A box without a parent opens over the window the user was working in, not in
    // the middle of the screen.
    void showEvent(QShowEvent* event) override;

protected slots:
    void SlotOnBtnOK();
    void SlotOnBtnCancel();

private:
    void InitButton();
    void setPicture(const QString& path);

    QImageButton* m_btnOK;
    QImageButton* m_btnCancel;
    QLabel* m_labMessage;
};

// A modal warning with OK alone, in the middle, and the text wrapped to the box: how a
// page tells the user why something did not happen.
void showWarningBox(const QString& text);
