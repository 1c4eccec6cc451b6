/*
 * Keeps one preset list for the process, largest first; joining takes its bitrate from the front
 * entry.
 */
#include "platform/media/VideoTranscoder.h"

const QList<VideoTranscoder::Preset>& VideoTranscoder::presets()
{
    static const QList<Preset> all{
        {1280, 720, 3'500'000, 128'000},
        {960, 540, 2'000'000, 128'000},
        {640, 360, 900'000, 96'000},
    };
    return all;
}
