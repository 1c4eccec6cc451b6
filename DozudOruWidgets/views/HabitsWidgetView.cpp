/*
 * Builds the small habit tile once, in the constructor, taking one of three paths: the signed-out
 * view without a snapshot, a leaf with a hint when there are no habits, or the featured habit with
 * its streak and one mark chip. The habit comes from featured and the words under the number from
 * caption. The chip does the marking itself; a press elsewhere follows the link set on the whole
 * tile.
 */
#include "DozudOruWidgets/views/HabitsWidgetView.h"

#include "DozudOruWidgets/art/WidgetLinks.h"
#include "DozudOruWidgets/views/HabitMarkChip.h"
#include "DozudOruWidgets/views/SignedOutView.h"
#include "DozudOruWidgets/views/WidgetLinkTarget.h"
#include "DozudOruWidgets/views/WidgetText.h"
#include "ZazorKit/tasks/HabitMath.h"
#include "design-system/Theme.h"
#include "l10n/engine/L10n.h"

#include <QtCore/QTimeZone>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

HabitsWidgetView::HabitsWidgetView(const ZazorEntry& entry, QWidget* parent)
    : WidgetFace(WidgetFamily::small, Theme::surface().current(), parent)
{
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(2);
    // This path returns before the link target is set, so the signed-out tile gets no habits link
    // here.
    if (!entry.snapshot) {
        stack->addWidget(new SignedOutView(Theme::text().current()));
        return;
    }
    WidgetLinkTarget::set(this, WidgetLinks::habits());
    // The habit list is optional in the snapshot; a missing list is treated like an empty one, and
    // both lead to the empty face.
    const std::optional<WidgetSnapshot::Habit> habit = featured(entry.snapshot->habits.value_or(QList<WidgetSnapshot::Habit>{}));
    if (!habit) {
        setObjectName(QStringLiteral("habitsEmpty"));
        stack->setSpacing(6);
        // This stretch and the one at the end share the spare height, which keeps the leaf and the
        // hint centred vertically.
        stack->addStretch(1);
        QLabel* leaf = WidgetText::symbol(QStringLiteral("leaf"), TypeScale::size(TypeScale::Style::title2) + 4,
                                          Theme::success().current());
        stack->addWidget(leaf, 0, Qt::AlignHCenter);
        QLabel* empty = WidgetText::label(L10n::string(QStringLiteral("widgets.habits.empty")), TypeScale::Style::caption,
                                          QFont::Normal, Theme::textMuted().current(), 3);
        empty->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        stack->addWidget(empty);
        stack->addStretch(1);
        return;
    }
    setObjectName(QStringLiteral("habitsFeatured"));
    auto* header = new QHBoxLayout;
    header->addWidget(WidgetText::symbol(habit->symbol, TypeScale::size(TypeScale::Style::footnote), Theme::text().current()));
    header->addWidget(WidgetText::label(habit->title, TypeScale::Style::caption, QFont::Bold, Theme::text().current()), 1);
    stack->addLayout(header);
    stack->addStretch(1);
    QFont digits = TypeScale::system(40, QFont::Bold);
    stack->addWidget(WidgetText::label(QString::number(habit->streak), digits, Theme::text().current()));
    stack->addWidget(WidgetText::label(caption(*habit), TypeScale::Style::caption2, QFont::Normal,
                                       Theme::textMuted().current()));
    stack->addStretch(1);
    // A habit with no quick values shows its streak without a chip.
    const QStringList quick = habit->quick();
    if (!quick.isEmpty()) {
        // The day comes from the entry's own date, read in the system time zone, so the chip's
        // active state and the mark it sends belong to the moment the tile shows.
        const QString day = HabitMath::today(entry.date, QTimeZone::systemTimeZone());
        // Only the first quick value has room here. The left alignment keeps the chip at its own
        // width instead of stretching it across the tile.
        stack->addWidget(new HabitMarkChip(*habit, quick.first(), day), 0, Qt::AlignLeft);
    }
}

std::optional<WidgetSnapshot::Habit> HabitsWidgetView::featured(const QList<WidgetSnapshot::Habit>& habits)
{
    // List order decides between several candidates: for the kinds "build", "quit", "quit" the
    // second habit is returned. With "build" habits alone the loop finds nothing and the first one
    // is used below.
    for (const WidgetSnapshot::Habit& habit : habits)
        if (habit.kind != QLatin1String("build"))
            return habit;
    if (habits.isEmpty())
        return std::nullopt;
    return habits.first();
}

QString HabitsWidgetView::caption(const WidgetSnapshot::Habit& habit)
{
    // The number is already shown in large digits above, and it is passed here as well so that the
    // text can take its form from it.
    const QString key = habit.kind == QLatin1String("build") ? QStringLiteral("widgets.habits.inRow")
                                                             : QStringLiteral("widgets.habits.days");
    return L10n::string(key, {{QStringLiteral("n"), L10n::Argument::number(habit.streak)}});
}
