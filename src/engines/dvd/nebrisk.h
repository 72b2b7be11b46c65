// The DVD authoring view: one widget that takes an ordered list of videos and makes a
// DVD folder or an ISO image of them, one title a video, through the media engine,
// dvdauthor and genisoimage. Its host embeds the widget and answers its resize
// requests.
#pragma once

class QWidget;

// The host's side: the view asks for another size through it, on the GUI thread.
class INebriskCallback
{
public:
    // The rectangle the view would like, in the host's coordinates.
    virtual void OnRequestResize(float x, float y, float width, float height) = 0;
    virtual ~INebriskCallback() = default;
};

// The whole authoring view, ready to embed, without a parent. `callback` must outlive
// the view. The view's invokable addVideos(QStringList) adds files as Add Video does.
QWidget* CreateNebrisk(INebriskCallback* callback);
// Cancels work in progress, waits for it and destroys the view.
void ReleaseNebrisk(QWidget* view);

// Whether the view is making a disc now.
bool IsNebriskWorking(const QWidget* view);
// Cancels the disc in progress, if any, and waits until its work is undone: nothing of
// it is left on disk. The view then stands as after its own Cancel.
void StopNebrisk(QWidget* view);
