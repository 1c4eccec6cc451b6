#pragma once

#include "ZazorKit/assistant/LocalAssistantAnswer.h"
#include "ZazorKit/assistant/LocalAssistantContext.h"
#include "ZazorKit/assistant/LocalMessage.h"
#include "ZazorKit/assistant/LocalModel.h"
#include "ZazorKit/tasks/Calendar.h"

#include <QCoro/QCoroTask>
#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// The assistant that answers without the service. A request takes one of
// four roads, chosen by word lists and patterns before any model runs: a
// built-in reply (no model), a goal or habit turn, a question answered in
// free text, or a request that may name tasks, answered as JSON drafts.
// No state; every operation is a function of its arguments.
namespace LocalAssistant {

// The grammars of the drafts and reply answers.
const QString& grammar();
const QString& replyGrammar();

// One turn. `model` must outlive the returned task. Fails only when the
// model fails, with its error.
QCoro::Task<Answer> ask(LocalModel& model, QString text, QStringList openTasks, QDateTime now, Calendar calendar,
                        QString locale, std::optional<QString> stats, QList<LocalMessage> history, Context context);

// The conversation of the question and drafts roads. Text that other people
// may have written (task titles, names, notes, earlier turns) reaches the
// model without chat-template control markers; the person's own request is
// sent unchanged.
QList<LocalMessage> messages(const QString& text, const QStringList& openTasks, const QDateTime& now,
                             const Calendar& calendar, const QString& locale, const std::optional<QString>& stats,
                             const QList<LocalMessage>& history, const Context& context);

// Reads a drafts answer; an unreadable one gives the empty answer.
Answer parse(const QString& answer, const QString& source, const Calendar& calendar, const Context& context);
// "yyyy-MM-dd" (the end of that day, 23:59) or "yyyy-MM-ddTHH:mm" in the
// calendar's zone; none for any other form.
std::optional<QDateTime> date(const QString& text, const Calendar& calendar);

// The fixed reply to a product-help or circle-roster question, else none.
std::optional<QString> builtinReply(const QString& text);
bool isQuestion(const QString& text);
bool isTaskQuestion(const QString& text);
bool isTaskListQuestion(const QString& text);
bool productHelpRequest(const QString& text);
// A new goal or habit request (and no task command or feature request).
bool moduleRequest(const QString& text);
// A goal or habit request, or the answer to the assistant's clarifying
// question about one.
bool isModuleTurn(const QString& text, const QList<LocalMessage>& history);

// The gate patterns the dictation rules share.
bool isTaskCommand(const QString& text);
bool isFeatureRequest(const QString& text);
bool mentionsHabitOrGoal(const QString& text);

}  // namespace LocalAssistant
