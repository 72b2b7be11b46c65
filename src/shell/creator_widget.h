// The DVD page: it hosts the authoring view for the whole run and passes the view's
// resize requests on to the main window.
#pragma once

#include <QRect>
#include <QWidget>

#include <memory>

class CNebriskCallbackImpl;

// The page's side of the resize protocol.
class IDVDCreatorWidgetCallback
{
public:
    virtual void OnResizeView(QRect rect) = 0;

protected:
    ~IDVDCreatorWidgetCallback() = default;
};

// The container of the authoring view: it creates the view once and releases it when
// it goes.
class DVDCreatorWidget : public QWidget
{
    Q_OBJECT

public:
    DVDCreatorWidget(IDVDCreatorWidgetCallback* callback, QWidget* parent);
    ~DVDCreatorWidget() override;

    void DoResizeView(QRect rect);
    IDVDCreatorWidgetCallback* callback() const { return m_callback; }
    QWidget* view() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::unique_ptr<CNebriskCallbackImpl> m_callbackImpl;
    IDVDCreatorWidgetCallback* m_callback;
};

class QCreatorWidget : public QWidget, public IDVDCreatorWidgetCallback
{
    Q_OBJECT

public:
    explicit QCreatorWidget(QWidget* parent = nullptr);

    void OnResizeView(QRect rect) override;
    bool GetIsChangeWidgetSize() const { return m_isChangeWidgetSize; }
    DVDCreatorWidget* creatorView() const { return m_creatorView; }

    // The view is made once and kept: showing and hiding the page changes nothing.
    void AddDVDCreator() {}
    void DelDVDCreator() {}

    // Whether a disc is being made.
    bool isAuthoring() const;
    // Cancels the disc being made and waits until nothing of it is left.
    void stopAuthoring();

signals:
    void emitSendChangeWindow();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    DVDCreatorWidget* m_creatorView = nullptr;
    bool m_isChangeWidgetSize = false;
};
