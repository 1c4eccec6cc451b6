/*
 * Turns parts of an assistant's proposal into finished interface strings. Most functions collect
 * the fields that are present and then join them or return them as separate lines, so an absent
 * field leaves no empty line or stray separator. Amounts go through one helper that uses the
 * formatting locale, while several date functions take the locale from the caller. Nothing is
 * stored between calls, but some functions read the current calendar and language themselves, so
 * the same input can read differently after a settings change.
 */
#include "DozudOru/assistant/cards/ResultCardTexts.h"

#include "DozudOru/assistant/cards/ResultCardDates.h"
#include "ZazorKit/finance/AssistantMoney.h"
#include "ZazorKit/tasks/ItemTime.h"
#include "ZazorKit/tasks/SpaceDisplay.h"
#include "l10n/engine/Formatter.h"
#include "l10n/engine/SystemDates.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Assistant.h"
#include "l10n/generated/Finance.h"
#include "l10n/generated/Voice.h"

namespace ResultCardTexts {

namespace {

const QString dot = QStringLiteral(" · ");

// Uses the interface's formatting locale even in functions that are handed another locale for
// their dates.
QString amount(const QString& digits, const QString& asset)
{
    return AssistantMoney::format(digits, asset, L10n::formattingLocale());
}

// The first rule that fits wins: a change about another person, then "everyone", then nothing if
// the change is not about the user, then the listed circles, and last "only me". With `me` true,
// `everyone` unset and seenBy holding "Family" and "Work", the text names "Family, Work"; with an
// empty list it is onlyMe().
QString visibility(const Components::Schemas::AiPersonChange& change)
{
    if (change.who.kind == Components::Schemas::AiAssignee::KindPayload::person)
        return L10n::Voice::Web::circleSees();
    if (change.everyone.value_or(false))
        return L10n::Voice::Web::everyone();
    if (!change.who.me.value_or(false))
        return {};
    const QStringList seenBy = change.seenBy.value_or(QList<QString>{});
    if (!seenBy.isEmpty())
        return L10n::string(QStringLiteral("voice.web.seenBy"), {{QStringLiteral("circles"), L10n::Argument::text(seenBy.join(QStringLiteral(", ")))}});
    return L10n::Voice::Web::onlyMe();
}

// The key is put together at run time, so each raw value passed in needs its own entry under
// `assistant.module.`; "mark" looks up `assistant.module.mark`.
QString moduleWord(const QString& word)
{
    return L10n::string(QStringLiteral("assistant.module.") + word);
}

}  // namespace

QString abbreviatedDate(const QDateTime& date, bool withTime)
{
    // The calendar's time zone decides which day an instant falls on, so the same instant can give
    // different dates in two zones.
    const L10n::Formatter formatter(QLocale::languageToCode(L10n::formattingLocale().language()),
                                    Calendar::current().timeZone());
    return withTime ? formatter.dayMonthYearTime(date)
                    : formatter.dayMonthYear(formatter.dateOf(date), L10n::Formatter::Length::abbreviated);
}

QStringList changeLines(const AssistantEdit& edit, const QList<Space>& spaces)
{
    namespace W = L10n::Voice::Web;
    const AssistantEdit::Changes& changes = edit.changes;
    QStringList lines;
    const Calendar calendar = Calendar::current();
    const QString comma = QStringLiteral(", ");
    if (changes.title)
        lines.append(W::editTitle(*changes.title));
    // The due date has three states: a new value gives a date line, a clear gives the "no due"
    // line, and an untouched one gives neither.
    if (changes.due.isSet() && changes.due.value()) {
        const QDateTime due = *changes.due.value();
        lines.append(W::editDue(abbreviatedDate(due, ItemTime::hasClock(due, calendar))));
    } else if (changes.due.isClear()) {
        lines.append(W::editNoDue());
    }
    // Only the removal of a repeat has a line; a newly set recurrence adds none.
    if (changes.recurrence.isClear())
        lines.append(W::editNoRepeat());
    if (changes.addSteps && !changes.addSteps->isEmpty())
        lines.append(W::editSteps(changes.addSteps->join(comma)));
    if (changes.doneSteps && !changes.doneSteps->isEmpty())
        lines.append(W::editStepsDone(changes.doneSteps->join(comma)));
    if (changes.addNotes)
        lines.append(W::editNotes(*changes.addNotes));
    // True reads as done and false as reopened, so an absent value must stay apart from false.
    if (changes.done)
        lines.append(*changes.done ? W::editDone() : W::editReopen());
    if (changes.important.value_or(false))
        lines.append(W::editImportant());
    // A move is named after the island whose id matches. Without an id, or with one that is not in
    // `spaces`, the line falls back to the words that were heard.
    if (changes.place) {
        std::optional<Space> target;
        for (const Space& space : spaces) {
            if (changes.place->spaceId && space.id == *changes.place->spaceId) {
                target = space;
                break;
            }
        }
        lines.append(target ? W::editMove(SpaceDisplay::displayName(*target)) : W::editMoveUnknown(changes.place->heard));
    }
    if (changes.attachFiles && !changes.attachFiles->isEmpty()) {
        QStringList names;
        for (const AssistantEdit::Changes::AttachFile& file : *changes.attachFiles)
            names.append(file.name);
        lines.append(W::editAttach(names.join(comma)));
    }
    return lines;
}

// No money and money without an amount are treated alike: both give no line.
std::optional<QString> factLine(const std::optional<Components::Schemas::AiMoney>& money)
{
    if (!money || !money->amount)
        return std::nullopt;
    return QStringLiteral("→ ") + L10n::Finance::Voice::factFor(amount(*money->amount, money->asset));
}

QString personChangeText(const Components::Schemas::AiPersonChange& change, const QDateTime& now,
                         const Calendar& calendar, const QLocale& locale)
{
    QStringList parts;
    // Mode and mood are looked up by their raw values, so a new enum value also needs a string
    // under `presence.modes.` or `mood.values.`.
    if (change.mode)
        parts.append(L10n::string(QStringLiteral("presence.modes.") + Components::Schemas::toRaw(*change.mode)));
    if (change.mood)
        parts.append(L10n::string(QStringLiteral("mood.values.") + Components::Schemas::toRaw(*change.mood)));
    if (const QString seen = visibility(change); !seen.isEmpty())
        parts.append(seen);
    if (change.until) {
        // A text that isoDate cannot read, such as one without a time zone, drops the "until" part
        // and leaves the rest of the line intact.
        if (const std::optional<QDateTime> until = ResultCardDates::isoDate(*change.until)) {
            parts.append(L10n::string(QStringLiteral("voice.web.until"),
                                      {{QStringLiteral("time"), L10n::Argument::text(untilText(*until, now, calendar, locale))}}));
        }
    }
    const QString subject =
        change.who.me.value_or(false) ? L10n::string(QStringLiteral("voice.web.personMe")) : change.who.name;
    return subject + QStringLiteral(": ") + parts.join(dot);
}

QString untilText(const QDateTime& date, const QDateTime& now, const Calendar& calendar, const QLocale& locale)
{
    const L10n::SystemDates dates(locale, calendar.timeZone());
    const QString time = dates.time(date);
    // Only a difference of 0 or 1 has a short form. Seen from 14 March, 18:00 the same day gives
    // the time alone, the 15th gives "tomorrow" and the time, and the 20th gives day, month and
    // time.
    const qint64 days = calendar.daysBetween(now, date);
    // The space before the time is the card's own, whatever the locale puts
    // between a date and a time.
    if (days == 0)
        return time;
    if (days == 1)
        return L10n::string(QStringLiteral("due.tomorrow")) + u' ' + time;
    return dates.dayMonth(calendar.date(date)) + u' ' + time;
}

QString moneySummary(const Components::Schemas::AiMoney& money)
{
    using Status = Components::Schemas::AiMoney::StatusPayload;
    QStringList parts;
    // `only` replaces the status word but not the tilde below, which depends on the status alone.
    // A planned amount marked `only` thus reads as the "only" word, the dot, and "~" with the
    // amount.
    if (money.only.value_or(false))
        parts.append(L10n::Finance::Voice::only());
    else
        parts.append(money.status == Status::actual ? L10n::Finance::Voice::actual() : L10n::Finance::Voice::planned());
    if (money.amount)
        parts.append((money.status == Status::planned ? QStringLiteral("~") : QString()) + amount(*money.amount, money.asset));
    if (money.categoryName)
        parts.append(L10n::Finance::Voice::newCategory(*money.categoryName));
    if (money.objectName)
        parts.append(L10n::Finance::Voice::newObject(*money.objectName));
    return parts.join(dot);
}

// Both the sum left and the sum per day are written in the budget's own asset, which may differ
// from the asset of the money itself.
std::optional<QString> budgetLine(const Components::Schemas::AiMoney& money)
{
    if (!money.budget)
        return std::nullopt;
    const auto& budget = *money.budget;
    return L10n::Finance::Voice::budget(
        {budget.name, amount(budget.left, budget.asset), amount(budget.perDay, budget.asset)});
}

// Two-way choice: a module other than habit reads as a goal.
QString moduleKind(const Components::Schemas::AiModuleAction& action)
{
    return action.module == Components::Schemas::AiModuleAction::ModulePayload::habit ? L10n::Assistant::Module::habit()
                                                                                     : L10n::Assistant::Module::goal();
}

QString moduleVerb(const Components::Schemas::AiModuleAction& action)
{
    return moduleWord(Components::Schemas::toRaw(action.action));
}

QList<ModuleLine> moduleLines(const Components::Schemas::AiModuleAction& action, const QLocale& locale)
{
    using Action = Components::Schemas::AiModuleAction::ActionPayload;
    using Mark = Components::Schemas::AiModuleAction::MarkValuePayload;
    using Kind = Components::Schemas::AiModuleAction::HabitKindPayload;
    const Calendar calendar = Calendar::current();
    const L10n::SystemDates dates(locale, calendar.timeZone());
    constexpr TypeScale::Style raised = TypeScale::Style::subheadline;
    QList<ModuleLine> lines;
    if (action.spaceName)
        lines.append({*action.spaceName});
    if (action.dueAt)
        lines.append({dates.abbreviatedDateTime(*action.dueAt)});
    if (action.date) {
        // An unmark wins over a mark value that may also be present. Without a value the plain
        // "mark" word is used, skip has a word of its own, and other values are looked up by their
        // raw name.
        QString mark;
        if (action.action == Action::unmark)
            mark = moduleWord(QStringLiteral("unmark"));
        else if (!action.markValue)
            mark = moduleWord(QStringLiteral("mark"));
        else if (*action.markValue == Mark::skip)
            mark = moduleWord(QStringLiteral("markSkip"));
        else
            mark = moduleWord(Components::Schemas::toRaw(*action.markValue));
        // The date is put in as the text it arrives as, unlike the instants around it, which the
        // locale formats. A skip on "2026-03-14" reads "2026-03-14 · " and the markSkip word.
        lines.append({*action.date + dot + mark, raised});
    }
    if (action.goalStatus)
        lines.append({moduleWord(Components::Schemas::toRaw(*action.goalStatus)), raised});
    if (action.reachedAt)
        lines.append({dates.dayMonth(calendar.date(*action.reachedAt), true)});
    const bool habit = action.module == Components::Schemas::AiModuleAction::ModulePayload::habit;
    // Kind and frequency make sense only where a habit is being defined, so marks and other
    // actions on a habit leave them out. With neither kind nor target given, the line reads build,
    // the dot, 7 and the "per week" words.
    if (habit && (action.action == Action::create || action.action == Action::update)) {
        const QString kind = action.habitKind == Kind::reduce ? L10n::Assistant::Module::reduce()
                             : action.habitKind == Kind::quit ? L10n::Assistant::Module::quit()
                                                              : L10n::Assistant::Module::build();
        lines.append({kind + dot + QString::number(action.target.value_or(7)) + u' ' + L10n::Assistant::Module::perWeek()});
        // The privacy line belongs to a new habit; an update says nothing about it.
        if (action.action == Action::create)
            lines.append({moduleWord(QStringLiteral("private"))});
    }
    return lines;
}

QString guestQuestion(const AssistantResult::GuestAction& action)
{
    using Kind = AssistantResult::GuestAction::KindPayload;
    const QString step = action.stepTitle.value_or(QString());
    switch (action.kind) {
    case Kind::answer:
        // A status other than declined, an absent one included, reads as going.
        return action.status == AssistantResult::GuestAction::StatusPayload::declined
                   ? L10n::Assistant::GuestAction::declined(action.title)
                   : L10n::Assistant::GuestAction::going(action.title);
    case Kind::take:
        return L10n::Assistant::GuestAction::take({step, action.title});
    case Kind::untake:
        return L10n::Assistant::GuestAction::untake({step, action.title});
    }
    // The switch has no default, so the compiler can warn about a new kind; this return covers a
    // value outside the enum.
    return {};
}

// A slot other than thumb reads as a banner.
QString lookText(const AssistantResult::Look& look)
{
    return look.slot == AssistantResult::Look::SlotPayload::thumb ? L10n::Assistant::Look::thumb(look.name)
                                                                  : L10n::Assistant::Look::banner(look.name);
}

}  // namespace ResultCardTexts
