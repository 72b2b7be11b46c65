// A small frameless box, on top of the other windows, that shows a short text and
// fades out by itself: opaque for a second, then a tenth less every 200 ms. The mouse
// over it holds the fade; leaving starts it again from the beginning.
#pragma once

#include "foundation/widgets/image_dialog.h"

class QCheckBox;
class QImageButton;
class QLabel;
class QTimer;

class QMessOpacityDlg : public QImageDialog
{
    Q_OBJECT

public:
    explicit QMessOpacityDlg(QWidget* parent = nullptr);
    ~QMessOpacityDlg() override;

    // A new background, whose size the box takes; the close button goes to (320, 3).
    void SetBgImage(const QString& path);
    // The text, wrapped, from 50 px below the middle's top; with a place of its own the
    // OK button shows too.
    void SetMessText(const QString& text);
    void SetMessText(const QString& text, int x, int y);
    void SetCheckShow(bool show);
    // Whether the mouse over the box holds the fade (on by default).
    void SetIsOpacity(bool holdOnHover) { m_holdOnHover = holdOnHover; }

    void StartOpacity();
    bool isFading() const;

    QLabel* textLabel() const { return m_labText; }
    QImageButton* closeButton() const { return m_btnClose; }
    QImageButton* okButton() const { return m_btnOk; }
    QCheckBox* noteCheck() const { return m_chkNote; }

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private slots:
    void OnTimer();
    void OnClose();

private:
    void placeText(const QString& text, int x, int y);
    void showFading(const QString& text);

    QImageButton* m_btnClose;
    QLabel* m_labText;
    QCheckBox* m_chkNote;
    QImageButton* m_btnOk;
    QTimer* m_fadeTimer;
    bool m_holdOnHover = true;

    friend void ShowOpacityMessDlg(QWidget* parent, const QString& text);
};

// One fading box for the whole process, made with `parent` on the first call: shows
// `text` in it and starts the fade again.
void ShowOpacityMessDlg(QWidget* parent, const QString& text);
