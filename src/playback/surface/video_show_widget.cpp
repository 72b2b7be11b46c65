/*
 * Carries frames from a producing thread to the screen in two steps. showImage copies a frame into
 * the waiting slot under the mutex and queues one OnUpdateImage; that slot swaps the frame into
 * the GUI thread's own copy, uploads it if a context exists and asks for a repaint. paintGL then
 * draws the texture and the outlines over it. Everything beyond the waiting slot, its flags and
 * the replaced count is used without the lock, so it must stay on the GUI thread.
 */
#include "playback/surface/video_show_widget.h"

#include <QMetaObject>
#include <QOpenGLContext>

#include <GL/gl.h>

#include <cstring>
#include <utility>

#ifndef GL_BGRA
#define GL_BGRA 0x80E1
#endif

QVideoShowWidget::QVideoShowWidget(QWidget* parent)
    : QOpenGLWidget(parent)
{
    setMouseTracking(true);
}

QVideoShowWidget::~QVideoShowWidget()
{
    // A texture can only be deleted with its context current; a widget that never got a context
    // has none to free.
    if (mTexture && context()) {
        makeCurrent();
        glDeleteTextures(1, &mTexture);
        doneCurrent();
    }
}

void QVideoShowWidget::showImage(const unsigned char* data, uint width, uint height, uint stride)
{
    bool post = false;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (mHasWaiting)
            ++mReplaced;
        mWaiting.clear = data == nullptr;
        mWaiting.width = width;
        mWaiting.height = height;
        mWaiting.stride = stride;
        if (data) {
            mWaiting.bytes.resize(size_t(height) * stride);
            std::memcpy(mWaiting.bytes.data(), data, mWaiting.bytes.size());
        }
        mHasWaiting = true;
        // Only the first frame since the last OnUpdateImage posts a call, so a fast producer
        // cannot fill the event queue. Three frames before the GUI thread runs give one call,
        // which takes the third, and two counted as replaced.
        if (!mPosted)
            post = mPosted = true;
    }
    // Posted after the lock is released; the queued connection makes the slot run on the widget's
    // thread whichever thread calls.
    if (post)
        QMetaObject::invokeMethod(this, &QVideoShowWidget::OnUpdateImage, Qt::QueuedConnection);
}

int QVideoShowWidget::framesReplaced() const
{
    std::lock_guard<std::mutex> lock(mMutex);
    return mReplaced;
}

void QVideoShowWidget::OnUpdateImage()
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        // Cleared under the same lock that takes the frame, so a frame stored after this point
        // posts a new call and is not left waiting.
        mPosted = false;
        if (!mHasWaiting)
            return;
        mHasWaiting = false;
        // Swapping keeps the lock short, and the old frame's buffer goes back to be reused by the
        // next copy.
        std::swap(mCurrent, mWaiting);
    }
    ++mShown;
    // Read before the size fields change. A clear makes it empty, so the same size arriving after
    // a clear is announced again.
    const QSize before = pictureSize();
    if (mCurrent.clear) {
        // A zero size is enough to clear: paintGL stops after filling black, and the texture is
        // kept for the next picture.
        mImageWidth = mImageHeight = 0;
        mLayout = {};
        mNeedsUpload = false;
    } else {
        mLayout = playback::textureLayout(mCurrent.width, mCurrent.height, mCurrent.stride);
        mImageWidth = mCurrent.width;
        mImageHeight = mCurrent.height;
        mNeedsUpload = true;
        // Without a context the flag stays set, and the upload happens in the first paintGL.
        if (context() && isValid()) {
            makeCurrent();
            upload();
            doneCurrent();
        }
    }
    update();
    if (pictureSize() != before && !pictureSize().isEmpty())
        emit pictureSizeChanged(pictureSize());
}

// Needs the widget's context current, as both callers ensure.
void QVideoShowWidget::upload()
{
    if (!mNeedsUpload)
        return;
    mNeedsUpload = false;
    static_assert(sizeof(GLuint) == sizeof(unsigned), "texture names");
    if (!mTexture)
        glGenTextures(1, &mTexture);
    glBindTexture(GL_TEXTURE_2D, mTexture);
    GLint allocatedWidth = 0, allocatedHeight = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &allocatedWidth);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &allocatedHeight);
    // Storage is made anew only when the power-of-two size changes, and a new texture reports 0 x
    // 0. Going from 1280 x 720 (2048 x 1024) to 1920 x 1080 (2048 x 2048) reallocates; smaller
    // changes within one size only overwrite texels.
    if (allocatedWidth != mLayout.powerWidth || allocatedHeight != mLayout.powerHeight) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, mLayout.powerWidth, mLayout.powerHeight, 0, GL_BGRA,
                     GL_UNSIGNED_BYTE, nullptr);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Whole rows of stride / 4 pixels are sent, so the source rows follow each other without gaps
    // and no row length has to be set.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, GLsizei(mCurrent.stride / 4), GLsizei(mCurrent.height),
                    GL_BGRA, GL_UNSIGNED_BYTE, mCurrent.bytes.data());
}

void QVideoShowWidget::initializeGL()
{
    glClearColor(0, 0, 0, 1);
    glEnable(GL_TEXTURE_2D);
    // A picture taken before this context was ready still has to reach the texture.
    mNeedsUpload = mImageWidth > 0;
}

void QVideoShowWidget::resizeGL(int w, int h)
{
    glViewport(0, 0, w, h);
}

void QVideoShowWidget::paintGL()
{
    upload();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (!mImageWidth || !mImageHeight || !mTexture)
        return;
    // Set at every paint, because drawOutlines leaves texturing off.
    glEnable(GL_TEXTURE_2D);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor4f(1, 1, 1, 1);
    glBindTexture(GL_TEXTURE_2D, mTexture);
    const float ws = mLayout.widthScale, hs = mLayout.heightScale;
    glBegin(GL_QUADS);
    // Texture row 0 holds the frame's first row, so it goes to the top edge, y = 1. Stopping at ws
    // and hs keeps the unused texels out of view.
    glTexCoord2f(0, 0);
    glVertex3f(-1, 1, 0);
    glTexCoord2f(0, hs);
    glVertex3f(-1, -1, 0);
    glTexCoord2f(ws, hs);
    glVertex3f(1, -1, 0);
    glTexCoord2f(ws, 0);
    glVertex3f(1, 1, 0);
    glEnd();
    drawOutlines();
    glFlush();
}

void QVideoShowWidget::setOutlines(Outlines outlines)
{
    mOutlines = std::move(outlines);
    update();
}

void QVideoShowWidget::drawOutlines()
{
    if (!mOutlines)
        return;
    const QVector<QRect> boxes = mOutlines();
    if (boxes.isEmpty())
        return;
    // Lines at pixel centres in the surface's own pixels, each box held inside it.
    const int w = width(), h = height();
    glDisable(GL_TEXTURE_2D);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Puts the origin at the top left with y downwards, matching QRect.
    glOrtho(0, w, h, 0, -1, 1);
    glLineWidth(1);
    glColor4f(1, 1, 1, 1);
    for (const QRect& box : boxes) {
        const int left = qBound(0, box.left(), w - 1), top = qBound(0, box.top(), h - 1);
        // QRect's right and bottom are the last pixels inside: a box at 10 that is 5 wide has
        // right 14, and its lines run at 10.5 and 14.5.
        const int right = qBound(0, box.right(), w - 1), bottom = qBound(0, box.bottom(), h - 1);
        glBegin(GL_LINE_LOOP);
        glVertex2f(left + 0.5f, top + 0.5f);
        glVertex2f(right + 0.5f, top + 0.5f);
        glVertex2f(right + 0.5f, bottom + 0.5f);
        glVertex2f(left + 0.5f, bottom + 0.5f);
        glEnd();
    }
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
}
