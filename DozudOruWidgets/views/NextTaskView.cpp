/*
 * Shows the nearest scheduled task on a small tile and falls back to a tighter layout when the
 * normal one is too tall. The constructor builds the regular content, measures it and either keeps
 * it or replaces it with the compact variant; content does the building for both. It takes its
 * task from nextTask and puts a short message in its place when there is no snapshot or no task
 * with a time.
 */
#include "DozudOruWidgets/views/NextTaskView.h"

#include "DozudOruWidgets/views/WidgetText.h"
#include "ZazorKit/tasks/Calendar.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "l10n/engine/Formatter.h"
#include "l10n/engine/L10n.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

using Style = TypeScale::Style;

NextTaskView::NextTaskView(const ZazorEntry& entry, QWidget* parent)
    : WidgetFace(WidgetFamily::small, Theme::surface().current(), parent)
{
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    QWidget* regular = content(entry, false);
    // The tile's size is read inside the constructor, so it must already be set by the time the
    // base class is done. The padding is taken off on both sides.
    const int room = height() - 2 * WidgetFamilies::padding;
    regular->setFixedWidth(width() - 2 * WidgetFamilies::padding);
    if (regular->sizeHint().height() <= room) {
        stack->addWidget(regular);
    } else {
        // The rejected content has no parent and was not put into the layout, so it is deleted
        // here directly; otherwise nothing would free it.
        delete regular;
        // The compact content is not measured: it is the last resort, whatever its height.
        stack->addWidget(content(entry, true));
    }
    stack->addStretch(1);
}

std::optional<WidgetSnapshot::Entry> NextTaskView::nextTask(const ZazorEntry& entry)
{
    if (!entry.snapshot)
        return std::nullopt;
    const QList<WidgetSnapshot::Entry> schedule = entry.snapshot->watchSchedule(entry.date);
    // Only the first task of the schedule is looked at. If it has no time the result is empty,
    // even when a later one has a time.
    if (schedule.isEmpty() || !schedule.first().scheduleAt())
        return std::nullopt;
    return schedule.first();
}

QWidget* NextTaskView::content(const ZazorEntry& entry, bool compact)
{
    // The box is created without a parent: the caller must either add it to a layout or delete it.
    auto* box = new QWidget;
    auto* lines = new QVBoxLayout(box);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(6);
    const QColor text = Theme::text().current();
    const QColor muted = Theme::textMuted().current();
    // Compact saves height by dropping this header, using a smaller time and title, and allowing
    // the title two lines instead of three.
    if (!compact) {
        auto* header = new QHBoxLayout;
        header->setSpacing(4);
        header->addWidget(WidgetText::symbol(QStringLiteral("clock"), TypeScale::size(Style::caption), muted));
        header->addWidget(WidgetText::label(L10n::string(QStringLiteral("widgets.next.name")), Style::caption,
                                            QFont::DemiBold, muted), 1);
        lines->addLayout(header);
    }
    const QFont headline = TypeScale::font(Style::headline);
    if (!entry.snapshot) {
        lines->addWidget(WidgetText::label(L10n::string(QStringLiteral("widgets.next.openPhone")), headline, text, 3));
        return box;
    }
    const std::optional<WidgetSnapshot::Entry> task = nextTask(entry);
    if (!task) {
        lines->addWidget(WidgetText::label(L10n::string(QStringLiteral("widgets.next.empty")), headline, text, 3));
        return box;
    }
    // Safe to dereference because nextTask returns a task only when scheduleAt() holds a value.
    const QDateTime at = *task->scheduleAt();
    const QLocale locale = L10n::formattingLocale();
    QLabel* time = WidgetText::label(locale.toString(at.toLocalTime().time(), QLocale::ShortFormat),
                                     TypeScale::font(compact ? Style::title3 : Style::title2, QFont::Bold), text);
    time->setObjectName(QStringLiteral("time"));
    lines->addWidget(time);
    // The date line appears only when the task falls on another day than the entry: shown at
    // 23:50, a task at 00:10 gets its date, one at 23:55 does not.
    if (!Calendar::current().isSameDay(at, entry.date))
        lines->addWidget(WidgetText::label(L10n::Formatter().dayMonth(at.toLocalTime().date(),
                                                                      L10n::Formatter::Length::abbreviated),
                                           Style::caption, QFont::Normal, muted));
    const QFont title = compact ? TypeScale::font(Style::footnote, QFont::DemiBold) : headline;
    QLabel* name = WidgetText::label(task->title, title, text, compact ? 2 : 3);
    name->setObjectName(QStringLiteral("title"));
    lines->addWidget(name);
    return box;
}
