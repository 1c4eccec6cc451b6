#pragma once

#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

// One request to a chat's AI: a written question (plain, about a message
// or about a file), the transcription of a voice message, or the
// transcript or summary of a call recording. Every prompt gets a fresh id,
// so a screen can present one ask sheet per prompt.
struct TalkAiPrompt {
    TalkAiPrompt(QString text = {}, std::optional<QString> messageId = std::nullopt,
                 std::optional<QString> contextMessageId = std::nullopt,
                 std::optional<QString> contextAssetId = std::nullopt,
                 std::optional<QString> contextExcerpt = std::nullopt,
                 std::optional<QString> recordingId = std::nullopt, bool recordingSummary = false);

    QUuid id;
    QString text;
    // A voice message of the thread to transcribe.
    std::optional<QString> messageId;
    // The message the question is about, and a file attached to it.
    std::optional<QString> contextMessageId;
    std::optional<QString> contextAssetId;
    // What the asker is shown as the question's context.
    std::optional<QString> contextExcerpt;
    // A call recording of the thread; with `recordingSummary` a meeting
    // summary is asked for instead of a transcript.
    std::optional<QString> recordingId;
    bool recordingSummary = false;

    // A recording to be transcribed (by speaker), not summarised.
    bool isRecordingTranscription() const { return recordingId && !recordingSummary; }
    // Neither a voice message nor a recording: only this uses `text`.
    bool isWrittenQuestion() const { return !messageId && !recordingId && !recordingSummary; }
};
