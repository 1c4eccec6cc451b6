#pragma once

#include "ZazorKit/assistant/LocalAssistantAnswer.h"
#include "ZazorKit/assistant/LocalAssistantContext.h"
#include "ZazorKit/assistant/LocalMessage.h"
#include "ZazorKit/tasks/Calendar.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>

// Goal and habit turns of the on-device assistant: the prompt asking for
// proposed actions, and the check of every action against what the prompt
// showed. An answer passes whole or becomes one clarification.
namespace LocalModules {

// Nothing is saved until the person confirms the cards.
const QString& clarification();
const QString& defaultReply();
const QString& grammar();

// The context's tasks are not used.
QList<LocalMessage> messages(const QString& text, const QDateTime& now, const Calendar& calendar,
                             const LocalAssistant::Context& context, const QList<LocalMessage>& history);
// Never fails; the drafts are always empty.
LocalAssistant::Answer parse(const QString& answer, const QDateTime& now, const Calendar& calendar,
                             const LocalAssistant::Context& context);

}  // namespace LocalModules
