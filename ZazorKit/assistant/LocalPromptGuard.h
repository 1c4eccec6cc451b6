#pragma once

#include <QtCore/QString>

// Text that other people wrote (task titles and notes in shared spaces,
// messages, names) goes into a prompt for a model on this computer. Chat
// templates mark the turns with control markers ("<|im_start|>",
// "<|eot_id|>", "[INST]", "<start_of_turn>"…); such a marker inside that
// text could open a turn of its own, so it is removed before templating.
namespace LocalPromptGuard {

// The text without control markers, also those that removing one joins.
QString defused(const QString& text);

}  // namespace LocalPromptGuard
