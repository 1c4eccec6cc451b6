#pragma once

#include "api/records/Space.h"

#include <QCoro/QCoroTask>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <optional>

// Rules of voice capture shared by its screens.
namespace VoiceCapture {

// What a drag during hold-to-talk asks for.
enum class Intent { record, lock, cancel };

// Drag distances in points: cancelling needs the longer move.
inline constexpr double cancelDistance = 80;
inline constexpr double lockDistance = 70;

// Cancel after a drag far enough left (wins over lock), lock after one far
// enough up, else keep recording.
Intent intent(double dx, double dy);

// Whether the audio input's current format can be recorded.
bool hasInput(double sampleRate, quint32 channels);

// Starts the recorder once the audio input was handed over from elsewhere:
// up to 20 attempts with a pause between them while waiting for the input,
// else one. Stops with false as soon as the capture that asked is no longer
// current or a pause fails.
QCoro::Task<bool> startAfterHandoff(bool waitForInput, std::function<bool()> isCurrent, std::function<bool()> start,
                                    std::function<QCoro::Task<bool>()> pause);

// Whether a request is complex enough that a local model may get it wrong:
// long, or asking for sub-steps.
bool needsReview(const QString& text);

// The request with the item on screen named as context when it speaks of
// "this task" and names no other item.
QString editText(const QString& text, const std::optional<QString>& currentTitle, const QStringList& otherTitles);

// The island a new task goes to: the one on screen when it is among the
// islands, else the first personal island, else the first island of a
// person, else none.
std::optional<QString> spaceId(const std::optional<QString>& current, const QList<Space>& spaces);

}  // namespace VoiceCapture
