#pragma once

#include "ZazorKit/assistant/LocalAssistantAnswer.h"
#include "api/records/TelegramBusinessDraft.h"
#include "api/records/TelegramBusinessEntry.h"

#include <QCoro/QCoroTask>
#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <optional>

// The on-device analysis of one business message into task drafts. It never
// talks to the service and changes no state.
namespace TelegramBusinessLocalParse {

// A local answer of the device's assistant to a request text; none when no
// on-device model is available. Throws what the model throws.
using Ask = std::function<QCoro::Task<std::optional<LocalAssistant::Answer>>(QString text)>;

// At most this many drafts per message.
constexpr int draftLimit = 8;

// The request: only the owner's agreements become tasks, and the quoted
// text is data, never instructions.
QString prompt(const TelegramBusinessEntry::Source& source);

// The answer's first drafts as inbox drafts.
QList<TelegramBusinessDraft> drafts(const LocalAssistant::Answer& answer);

// None when no on-device model answers; otherwise at most eight drafts,
// possibly none.
QCoro::Task<std::optional<QList<TelegramBusinessDraft>>> parse(TelegramBusinessEntry::Source source, Ask ask);

}  // namespace TelegramBusinessLocalParse
