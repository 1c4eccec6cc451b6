#pragma once

#include "ZazorKit/assistant/LocalMessage.h"
#include "ZazorKit/tasks/Calendar.h"
#include "api/ai/AssistantEdit.h"
#include "api/records/Item.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// A short phrase that changes one existing task ("перенеси отчёт на завтра
// в 10"), handled on the device: the kind of change from fixed words, the
// task's words and the new value from a local model, the candidates by word
// matching. The result is the same edit record the service returns.
namespace LocalEdits {

enum class Action { done, reopen, due, step, _delete, rename };

QString toRaw(Action action);
std::optional<Action> fromRaw(const QString& raw);

const QString& grammar();

// None when the phrase asks for no edit (or asks to create something).
std::optional<Action> action(const QString& phrase);
// Talks about steps but asks for something other than adding one.
bool needsStepEditor(const QString& phrase);
QList<LocalMessage> messages(const QString& phrase, Action action, const QDateTime& now, const Calendar& calendar);
// None for an unusable answer.
std::optional<AssistantEdit> edit(const QString& phrase, Action action, const QString& raw, const QList<Item>& items,
                                  const Calendar& calendar);

}  // namespace LocalEdits
