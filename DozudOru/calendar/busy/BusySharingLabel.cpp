/*
 * Stacks a circle's name over a muted line about who shares. Both texts are set once, in the
 * constructor, so other sharers need a new label.
 */
#include "DozudOru/calendar/busy/BusySharingLabel.h"

#include "DozudOru/mainwindow/ThemedText.h"
#include "design-system/Theme.h"
#include "l10n/generated/Calendar.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

BusySharingLabel::BusySharingLabel(const QString& circleName, const QStringList& sharers, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* name = new QLabel(circleName);
    // A long circle name wraps rather than pushing the switch off the form.
    name->setWordWrap(true);
    ThemedText::apply(name, TypeScale::Style::body, Theme::text());
    auto* line = new QLabel(sharersLine(sharers));
    line->setObjectName(QStringLiteral("sharers"));
    line->setWordWrap(true);
    ThemedText::apply(line, TypeScale::Style::caption, Theme::textMuted());
    // The labels were made without a parent; the layout hands them to this widget, which then
    // deletes them.
    layout->addWidget(name);
    layout->addWidget(line);
}

QString BusySharingLabel::sharersLine(const QStringList& sharers)
{
    // An empty list gets its own sentence, since joining it would leave the other text without
    // names.
    if (sharers.isEmpty())
        return L10n::Calendar::Busy::nobodyShares();
    return L10n::Calendar::Busy::sharedBy(sharers.join(QStringLiteral(", ")));
}
