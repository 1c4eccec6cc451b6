#pragma once

// What a recording's analysis action shows: its result (`open`), its
// progress or failure (`status`), a start button (`start`), or the note
// that an AI source must be set up first (`setup`).
enum class RecordingStep { open, status, start, setup };
