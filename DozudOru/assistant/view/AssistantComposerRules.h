#pragma once

#include <QtCore/QString>

// The decisions of the assistant composer, as pure functions of what it
// shows: which control ends the input row, when it can be pressed, how a
// transcript joins the text and how picked files are named and typed.
namespace AssistantComposerRules {

// A photo selection holds at most this many pictures.
inline constexpr int maxPhotos = 5;

// What the composer shows of itself and the model at a redraw.
struct Inputs {
    QString text;
    bool hasFiles = false;
    bool focused = false;
    bool uploading = false;
    // An answer is being produced.
    bool live = false;
    // The next request goes to a local coding agent.
    bool agent = false;
    // The world look: one primary button that sends, speaks or stops.
    bool pixel = false;

    bool operator==(const Inputs&) const = default;
};

enum class Control { stop, send, voice };

// Stop while an agent answers. In the standard look: send while there is
// something typed (white space counts), attached, the field has focus or
// the agent takes text only; else the microphone. In the world look: voice
// while nothing but white space is there and the target takes voice; else
// send.
Control control(const Inputs& inputs);
// Whether the control is enabled: stop always; send not while an answer is
// produced, an upload runs or nothing but white space is there; voice not
// while an answer is produced (in the world look, nor while an upload runs).
bool enabled(Control control, const Inputs& inputs);
// Attachments are offered: not to an agent, which takes text only.
bool attachOffered(const Inputs& inputs);

// The text after dictation: the field's text and the transcript, the
// empty ones left out, joined by one space.
QString joinTranscript(const QString& text, const QString& transcript);
// The upload name of the n-th picture of a selection (from 1).
QString photoName(int position);
// The type of a file by its name's extension; "application/octet-stream"
// when the extension names none.
QString mimeType(const QString& fileName);

} // namespace AssistantComposerRules
