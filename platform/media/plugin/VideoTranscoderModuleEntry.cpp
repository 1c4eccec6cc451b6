// The transcoding module's entry point (VideoTranscoderModule names it).
#include "platform/media/plugin/GStreamerVideoTranscoder.h"

extern "C" Q_DECL_EXPORT VideoTranscoder* zazor_make_video_transcoder()
{
    return new GStreamerVideoTranscoder();
}
