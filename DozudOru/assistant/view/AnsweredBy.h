#pragma once

#include "api/ai/ChatMessage.h"

#include <QtCore/QString>

#include <optional>

// The caption under an assistant answer that says who answered: the model's
// name, and for an answer made on this computer the words "on device" in
// the interface language of now. Answers stored before the flag carried
// those words in their model's name, in the language of their day; they
// read as answers on the device too.
namespace AnsweredBy {

std::optional<QString> text(const ChatMessage& message);

}  // namespace AnsweredBy
