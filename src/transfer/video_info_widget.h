// The "Information" window of one local file: its name, length, frame size, video bit
// rate, frame rate, sound sample rate and channels, read through the media engine.
#pragma once

#include "foundation/widgets/image_widget.h"

class QImageButton;
class QLabel;
class RetractLabel;

class QVideoInfoWidget : public QImageWidget
{
    Q_OBJECT

public:
    explicit QVideoInfoWidget(QWidget* parent = nullptr);
    ~QVideoInfoWidget() override;

    // Fills every value from the file at `path`.
    void SetVideoInfo(const QString& path);

    RetractLabel* nameLabel() const { return m_labName; }
    QLabel* durationLabel() const { return m_labDuration; }
    QLabel* resolutionLabel() const { return m_labResolution; }
    QLabel* bitRateLabel() const { return m_labBitRate; }
    QLabel* frameRateLabel() const { return m_labFrameRate; }
    QLabel* sampleRateLabel() const { return m_labSampleRate; }
    QLabel* channelLabel() const { return m_labChannel; }

private:
    RetractLabel* m_labName;
    QLabel* m_labDuration;
    QLabel* m_labResolution;
    QLabel* m_labBitRate;
    QLabel* m_labFrameRate;
    QLabel* m_labSampleRate;
    QLabel* m_labChannel;
    QImageButton* m_btnOK;
};
