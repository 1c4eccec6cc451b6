/*
 * Builds the whole detail view in the constructor as one column of labels: title, time, calendar,
 * location, then a note that tells device events from other outside ones. A part the event lacks
 * gets no label, so it leaves no gap. The event itself is not kept, so a changed event needs a new
 * sheet. The time line is a static function that takes its formatter, so it can be used without a
 * sheet.
 */
#include "DozudOru/calendar/grids/ExternalEventSheet.h"

#include "l10n/engine/Formatter.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "ZazorKit/calendar/DeviceCalendarMath.h"
#include "design-system/Theme.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Calendar.h"
#include "l10n/generated/DeviceCalendars.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace externalEventSheetHelpers {

QLabel* label(const QString& text, TypeScale::Style style, const DynamicColor& color, QWidget* parent)
{
    auto* made = new QLabel(text, parent);
    made->setWordWrap(true);
    ThemedText::apply(made, style, color);
    return made;
}

} // namespace externalEventSheetHelpers

using namespace externalEventSheetHelpers;

ExternalEventSheet::ExternalEventSheet(Components::Schemas::ExternalEvent event, std::optional<QString> calendarName,
                                       std::optional<DesktopCalendarApp::Launch> openWith, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("calendar.externalSheet"));
    auto* column = new QVBoxLayout(this);
    const int pad = int(Theme::Space::xl);
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(int(Theme::Space::m));
    auto* title = label(event.title, TypeScale::Style::title3, Theme::text(), this);
    // Set after label() has styled the title, so that the demi-bold font is the last one applied.
    title->setFont(TypeScale::font(TypeScale::Style::title3, QFont::DemiBold));
    column->addWidget(title);
    if (const QString time = timeLine(event, L10n::Formatter()); !time.isEmpty())
        column->addWidget(label(time, TypeScale::Style::body, Theme::text(), this));
    if (calendarName)
        column->addWidget(
            label(L10n::Calendar::Settings::Event::from(*calendarName), TypeScale::Style::body, Theme::textMuted(), this));
    if (event.location)
        column->addWidget(label(L10n::Calendar::Settings::Event::location(*event.location), TypeScale::Style::body,
                                Theme::textMuted(), this));
    if (DeviceCalendarMath::isDevice(event)) {
        column->addWidget(
            label(L10n::DeviceCalendars::eventNote(), TypeScale::Style::footnote, Theme::textMuted(), this));
        if (openWith) {
            auto* open = new QPushButton(L10n::DeviceCalendars::openEvent(), this);
            open->setObjectName(QStringLiteral("device-event-open"));
            // The launch is copied into the lambda because `openWith` ends with the constructor,
            // long before a click.
            connect(open, &QPushButton::clicked, this, [launch = *openWith] { DesktopCalendarApp::start(launch); });
            // Left alignment keeps the button at its own width instead of stretching it across the
            // column.
            column->addWidget(open, 0, Qt::AlignLeft);
        }
    } else {
        column->addWidget(label(L10n::Calendar::Settings::Event::readonly(), TypeScale::Style::footnote,
                                Theme::textMuted(), this));
    }
    // The stretch takes the spare height, so the labels stay together at the top.
    column->addStretch(1);
}

QString ExternalEventSheet::timeLine(const Components::Schemas::ExternalEvent& event, const L10n::Formatter& formatter)
{
    using Length = L10n::Formatter::Length;
    // A start wins over a date: the date is read only when there is no start, and with neither the
    // line is empty and the constructor adds no label.
    if (!event.start) {
        if (!event.date)
            return QString();
        // The day is shown as the service wrote it.
        return *event.date + QStringLiteral(" · ") + L10n::Calendar::allDay();
    }
    if (!event.end)
        return formatter.shortDateTime(*event.start);
    // The start with its abbreviated date, then the end's time alone, also
    // on another day.
    return formatter.dayMonthYearTime(*event.start, Length::abbreviated) + QStringLiteral(" \u2013 ")
        + formatter.time(*event.end);
}
