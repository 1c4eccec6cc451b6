/*
 * Builds one row from a habit in the snapshot: symbol, title with an optional summary line, then a
 * chip for each value that chipValues lets through. The row keeps no state of its own; the chips
 * carry the habit, the value and the day and do the marking.
 */
#include "DozudOruWidgets/views/HabitLine.h"

#include "DozudOruWidgets/views/HabitMarkChip.h"
#include "DozudOruWidgets/views/WidgetText.h"
#include "design-system/Theme.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

HabitLine::HabitLine(const WidgetSnapshot::Habit& habit, const QString& day, bool compact, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("habit-") + habit.id);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    QLabel* symbol = WidgetText::symbol(habit.symbol, 13, Theme::text().current());
    symbol->setFixedWidth(22);
    symbol->setAlignment(Qt::AlignCenter);
    row->addWidget(symbol);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(0);
    lines->addWidget(WidgetText::label(habit.title, TypeScale::Style::caption, QFont::DemiBold, Theme::text().current()));
    if (!compact)
        lines->addWidget(WidgetText::label(habit.line, TypeScale::Style::caption2, QFont::Normal,
                                           Theme::textMuted().current()));
    // Stretch 1 gives the text all the width left over, which pushes the chips to the right edge.
    row->addLayout(lines, 1);
    row->addSpacing(4);
    for (const QString& value : chipValues(habit, compact))
        row->addWidget(new HabitMarkChip(habit, value, day));
}

QStringList HabitLine::chipValues(const WidgetSnapshot::Habit& habit, bool compact)
{
    // The order of quick() decides which chip survives in compact mode: of three values the first
    // is kept. An empty list stays empty and the row then has no chips.
    QStringList values = habit.quick();
    if (compact && values.size() > 1)
        values = values.mid(0, 1);
    return values;
}
