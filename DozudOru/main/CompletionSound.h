#pragma once

#include <QtCore/QByteArray>

// The short sound of a completed item: a soft two-note chime, made by the
// application itself (16-bit mono PCM at 44.1 kHz) and played at 0.35 of
// full volume through the media module's one sound output, kept for the
// rest of the run. A second completion restarts the chime from its start,
// so that quick completions never overlap. Without the module or an audio
// output nothing is heard and nothing is reported; the next call tries the
// output again. Main thread only.
namespace CompletionSound {

void play();
// How many times it was asked to play (the sound is quiet in tests).
int plays();

// The chime's samples.
QByteArray samples();
constexpr int sampleRate = 44100;
constexpr float volume = 0.35f;

}  // namespace CompletionSound
