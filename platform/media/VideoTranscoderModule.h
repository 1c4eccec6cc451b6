#pragma once

#include "platform/media/VideoTranscoder.h"

#include <memory>

// The transcoding module (libzazor_transcoder.so): video preparation through
// GStreamer, loaded the first time a movie is read, compressed or joined.
class VideoTranscoderModule {
public:
    static constexpr const char* moduleName = "zazor_transcoder";
    // A new transcoder, owned by the caller.
    using Make = VideoTranscoder* (*)();
    static constexpr const char* makeSymbol = "zazor_make_video_transcoder";

    // The process's transcoder, made on the first call. Without the module
    // it is not available, reads nothing and fails every piece of work.
    static std::shared_ptr<VideoTranscoder> shared();
};
