#pragma once

#include "ZazorKit/assistant/LocalMessage.h"

#include <QtCore/QList>
#include <QtCore/QLocale>
#include <QtCore/QString>

#include <memory>

class LocalModel;

// The system model's side of a completion: how a conversation becomes the
// session's instructions and its one prompt. The session itself belongs to
// the operating system's model framework, which this platform lacks, so
// make() hands out no engine here.
namespace AppleEngine {

// The engine for `locale` when the system model is ready for it; none here.
std::shared_ptr<LocalModel> make(const QLocale& locale);

// The "system" messages' texts in order, joined by a blank line.
QString instructions(const QList<LocalMessage>& conversation);
// The other messages: one alone as it is; several as lines "Человек: …"
// (the user's) and "Помощник: …" (any other role).
QString prompt(const QList<LocalMessage>& conversation);

}  // namespace AppleEngine
