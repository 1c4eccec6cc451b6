/*
 * Turns the stored snapshot, or a sample for previews, into the entry for one moment. The language
 * is applied before either is prepared, because the sample takes its titles and locale from the
 * language in force.
 */
#include "DozudOruWidgets/timeline/ZazorEntry.h"

#include "DozudOruWidgets/timeline/ZazorWidgetLocale.h"
#include "ZazorKit/tasks/Calendar.h"
#include "l10n/engine/L10n.h"

namespace {

WidgetSnapshot::Entry sampleEntry(const QString& id, const QString& title, std::optional<QDateTime> due, bool clock,
                                  bool overdue)
{
    WidgetSnapshot::Entry e;
    e.id = id;
    e.title = title;
    e.dueAt = due;
    e.hasClock = clock;
    e.overdue = overdue;
    return e;
}

}  // namespace

ZazorEntry ZazorEntry::current(bool preview, const QDateTime& now, const Calendar& calendar,
                               const std::optional<QString>& folder)
{
    std::optional<WidgetSnapshot> stored = WidgetSnapshot::read(folder);
    // Called even when nothing was read, so the language step also runs ahead of the sample.
    ZazorWidgetLocale::apply(stored);
    ZazorEntry entry{now, std::nullopt};
    if (stored)
        entry.snapshot = stored->projected(now, calendar);
    else if (preview)
        entry.snapshot = sampleSnapshot(now, calendar);
    return entry;
}

WidgetSnapshot ZazorEntry::sampleSnapshot(const QDateTime& now, const Calendar& calendar)
{
    const QStringList titles = ZazorWidgetLocale::sampleTitles();
    // Falls back to `now` when the calendar cannot give 18:00 on that day.
    const QDateTime evening = calendar.settingTime(now, 18, 0, 0).value_or(now);
    // `value` returns an empty title when the list is too short, where indexing would be out of
    // range. The first task, due a day ago, doubles as the tip.
    QList<WidgetSnapshot::Entry> open{
        sampleEntry(QStringLiteral("sample-1"), titles.value(0), now.addSecs(-86400), false, true),
        sampleEntry(QStringLiteral("sample-2"), titles.value(1), evening, true, false),
        sampleEntry(QStringLiteral("sample-3"), titles.value(2), std::nullopt, false, false),
    };
    return WidgetSnapshot(now, L10n::locale(), open, {}, {open.first()});
}
