#include "platform/media/VideoNoteRecorder.h"

void VideoNoteRecorder::close(bool send)
{
    if (send) {
        if (sendOnStop_)
            return;
        sendOnStop_ = recordedSomething();
    } else {
        if (sendOnStop_) {
            // A send-close is finishing the last segment: it discards instead.
            if (*sendOnStop_)
                sendOnStop_ = false;
            return;
        }
        sendOnStop_ = false;
    }
    if (segmentRunning())
        stopSegment();
    else
        finish(*sendOnStop_);
}
