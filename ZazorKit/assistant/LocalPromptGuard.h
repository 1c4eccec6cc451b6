#pragma once

#include "ZazorKit/assistant/LocalMessage.h"

#include <QtCore/QList>
#include <QtCore/QString>

// Text that other people wrote (task titles and notes in shared spaces,
// messages, names) goes into a prompt for a model on this computer. Chat
// templates mark the turns with control markers ("<|im_start|>",
// "<|eot_id|>", "[INST]", "<start_of_turn>"…); such a marker inside that
// text could open a turn of its own, so it is removed before templating.
namespace LocalPromptGuard {

// The text without control markers, also those that removing one joins.
QString defused(const QString& text);

// The last `most` earlier turns of the person and of the assistant, each
// cut to `longest` characters when given and defused. Turns stored under
// any other role are left out: the template would render them as
// instructions of their own.
QList<LocalMessage> earlierTurns(const QList<LocalMessage>& history, qsizetype most,
                                 qsizetype longest = -1);

}  // namespace LocalPromptGuard
