// The OpenGL surface that shows decoded frames: takes packed BGRA frames from any
// thread, keeps only the newest one waiting, and draws it as a textured quad.
#pragma once

#include "playback/surface/surface_geometry.h"

#include <QOpenGLWidget>
#include <QRect>
#include <QSize>
#include <QVector>

#include <functional>
#include <mutex>
#include <vector>

class QVideoShowWidget : public QOpenGLWidget
{
    Q_OBJECT

public:
    explicit QVideoShowWidget(QWidget* parent = nullptr);
    ~QVideoShowWidget() override;

    // Any thread. Copies the frame and returns before it is drawn; a frame still
    // waiting for the GUI thread is replaced, so at most one waits. Null data clears
    // the picture.
    void showImage(const unsigned char* data, uint width, uint height, uint stride);

    // GUI thread. Boxes to outline over the picture, asked at every paint, in the
    // surface's own pixels: the lines run through each box's corner pixels, held inside
    // the surface. A line is one screen pixel whatever the picture's size, so the box of
    // a large picture shown small still shows. An empty function outlines nothing.
    using Outlines = std::function<QVector<QRect>()>;
    void setOutlines(Outlines outlines);

    // The size of the picture last taken on the GUI thread; empty while there is none.
    QSize pictureSize() const { return QSize(int(mImageWidth), int(mImageHeight)); }
    playback::TextureLayout textureLayout() const { return mLayout; }
    // Frames taken on the GUI thread, and frames replaced while waiting.
    int framesShown() const { return mShown; }
    int framesReplaced() const;

signals:
    // GUI thread: a frame of another size than the last one arrived.
    void pictureSizeChanged(QSize size);

protected slots:
    void OnUpdateImage();

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;

private:
    void upload();
    void drawOutlines();

    struct Waiting
    {
        std::vector<unsigned char> bytes;
        uint width = 0, height = 0, stride = 0;
        bool clear = false;
    };
    mutable std::mutex mMutex; // guards mWaiting, mPosted, mReplaced
    Waiting mWaiting;
    bool mHasWaiting = false;
    bool mPosted = false;
    int mReplaced = 0;

    // GUI thread only.
    Waiting mCurrent;
    bool mNeedsUpload = false;
    unsigned mTexture = 0;
    uint mImageWidth = 0, mImageHeight = 0;
    playback::TextureLayout mLayout;
    int mShown = 0;
    Outlines mOutlines;
};
