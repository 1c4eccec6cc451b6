#pragma once

#include "ZazorKit/assistant/LocalAssistantContext.h"
#include "api/records/Item.h"

#include <QtCore/QList>
#include <QtCore/QString>

// The person's tasks as a compact block for a local model's small context:
// tasks of the known places only, those matching the person's words first,
// one JSON line each, as many as fit the character budget. Their notes and
// steps may come from other people, so the lines carry no chat-template
// control markers.
namespace LocalTaskContext {

QString prompt(const QList<Item>& tasks, const QList<LocalAssistant::Context::Place>& places, const QString& query,
               qsizetype budget);

}  // namespace LocalTaskContext
