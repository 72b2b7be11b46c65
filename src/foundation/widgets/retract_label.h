// The label of file names, titles and paths: a text that does not fit is cut at its
// end with "..." and shown whole in the tool tip. It can open an editor over itself in
// which the user renames a file's base name.
#pragma once

#include <QLabel>

class QLineEdit;

class RetractLabel : public QLabel
{
    Q_OBJECT

public:
    explicit RetractLabel(QWidget* parent = nullptr);
    ~RetractLabel() override;

    // Shows `text` elided to the label's size at this moment.
    void setText(const QString& text);
    int getTextWidth() const { return m_textWidth; }
    // The whole text, or the last name committed in the editor.
    QString getName() const { return m_fullText; }

    // Opens the editor on the base name, all of it selected.
    void setCanEditText(bool edit = true);
    QLineEdit* editor() const { return m_editor; }

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // A new name was committed; getName() gives it with the old extension.
    void emitChangeName();

public slots:
    void RenameOK();
    void NameChange(const QString& text);

private:
    QString m_fullText;
    QLineEdit* m_editor = nullptr;
    QString m_editBase;
    int m_textWidth = -1;
};
