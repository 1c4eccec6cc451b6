#pragma once

// The short sound of a completed item, from the resource "completion.wav";
// nothing when the resource is missing.
namespace CompletionSound {

void play();
// How many times it was asked to play (the sound is quiet in tests).
int plays();

}  // namespace CompletionSound
