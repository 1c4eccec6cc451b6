#pragma once

#include "ZazorKit/tasks/Calendar.h"
#include "api/ai/AssistantEdit.h"
#include "api/ai/AssistantResult.h"
#include "api/records/Space.h"
#include "design-system/TypeScale.h"

#include <QtCore/QDateTime>
#include <QtCore/QLocale>
#include <QtCore/QString>
#include <QtCore/QStringList>

// The words of the result cards, built from a proposal and the interface
// language; no widget here.
namespace ResultCardTexts {

// A date in the abbreviated style of the interface language, its year
// included ("Mar 14, 2026"), with the short time when asked, joined as the
// language joins them ("Mar 14, 2026, 9:30 AM").
QString abbreviatedDate(const QDateTime& date, bool withTime);
// One line per change of an edit, in a fixed order; `spaces` names the
// island of a move. Changes the card does not describe give no line.
QStringList changeLines(const AssistantEdit& edit, const QList<Space>& spaces);
// "→ Actual for the task: 1 500,00 KZT", when the money has an amount.
std::optional<QString> factLine(const std::optional<Components::Schemas::AiMoney>& money);

// "You: Gym · Tired · visible only to you · until 18:00".
QString personChangeText(const Components::Schemas::AiPersonChange& change, const QDateTime& now,
                         const Calendar& calendar, const QLocale& locale);
// The time alone today, "tomorrow" and the time, else day, month and time.
QString untilText(const QDateTime& date, const QDateTime& now, const Calendar& calendar, const QLocale& locale);

// The money box: status word, amount, new category, new object.
QString moneySummary(const Components::Schemas::AiMoney& money);
std::optional<QString> budgetLine(const Components::Schemas::AiMoney& money);

// One line of a goal or habit card and its text style: the day's mark and
// the goal's status stand out a size above the rest.
struct ModuleLine {
    QString text;
    TypeScale::Style style = TypeScale::Style::footnote;
    bool operator==(const ModuleLine&) const = default;
};
// The lines of a goal or habit card under its title, in order; its dates
// as `locale`, the desktop's, writes them.
QList<ModuleLine> moduleLines(const Components::Schemas::AiModuleAction& action, const QLocale& locale);
QString moduleKind(const Components::Schemas::AiModuleAction& action);
QString moduleVerb(const Components::Schemas::AiModuleAction& action);

QString guestQuestion(const AssistantResult::GuestAction& action);
QString lookText(const AssistantResult::Look& look);

}  // namespace ResultCardTexts
