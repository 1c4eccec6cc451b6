#pragma once

#include <QtGui/QImage>

// Where a room or a camera shows the frames of one video. Frames are
// handed over on the thread that attached the sink, each as an image of its
// own; the sink keeps what it wants of them. A sink stays attached until it
// is detached, so it detaches itself before it goes.
class RoomVideoSink {
public:
    virtual void showVideoFrame(const QImage& frame) = 0;

protected:
    ~RoomVideoSink() = default;
};
