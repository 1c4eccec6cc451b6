/*
 * Fills a sheet with one row for each all-day item of a day, under a header with the date and a
 * done button. It uses the same two filters as the header row, so it lists the items that row's
 * chip and link stand for. The rows are built once in the constructor and the model is not kept,
 * so later changes to it do not appear in an open sheet. Clicks only emit signals; nothing here
 * closes the sheet.
 */
#include "DozudOru/calendar/grids/WeekGridOverflow.h"

#include "l10n/engine/Formatter.h"
#include "DozudOru/calendar/CalendarModel.h"
#include "DozudOru/calendar/grids/CalendarEntryRow.h"
#include "DozudOru/calendar/grids/ExternalEventRow.h"
#include "DozudOru/calendar/grids/WeekGridHeader.h"
#include "DozudOru/mainwindow/SheetHeader.h"
#include "DozudOru/root/layout/NativeSheetFrame.h"
#include "design-system/Theme.h"
#include "l10n/engine/L10n.h"

#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace weekGridOverflowHelpers {

QColor listTint(const CalendarModel& model, const Components::Schemas::ExternalEvent& event)
{
    if (const auto rgb = model.deviceColor(event))
        return QColor::fromRgbF(rgb->red, rgb->green, rgb->blue);
    // Without a device colour the tint is a pale shade of the event's hue. fromHsvF() takes the
    // hue from 0 to 1, so 210 degrees becomes about 0.583.
    return QColor::fromHsvF(model.hue(event) / 360.0, 0.35, 0.95);
}

} // namespace weekGridOverflowHelpers

using namespace weekGridOverflowHelpers;

WeekGridOverflow::WeekGridOverflow(CalendarModel& model, const QDateTime& day, bool pixelWorld, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("calendar.overflow"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new SheetHeader(L10n::Formatter().dayMonth(model.calendar().date(day)));
    header->addDoneButton(QStringLiteral("calendar.overflow.done"), [this] { Q_EMIT done(); });
    column->addWidget(header);

    // Created without a parent: setWidget() below gives it to the scroll area, which the column
    // layout in turn places under this sheet.
    auto* list = new QWidget;
    auto* rows = new QVBoxLayout(list);
    const int pad = int(Theme::Space::l);
    rows->setContentsMargins(pad, pad, pad, pad);
    rows->setSpacing(int(Theme::Space::s));
    for (const CalendarEntry& entry : WeekGridHeader::allDayEntries(model, day)) {
        auto* row = new CalendarEntryRow(entry, model.space(entry.spaceId), pixelWorld, list);
        row->setObjectName(QStringLiteral("calendar.overflow.") + entry.title);
        connect(row, &CalendarEntryRow::clicked, this, [this](const CalendarEntry& e) { Q_EMIT chosen(e); });
        rows->addWidget(row);
    }
    for (const auto& event : WeekGridHeader::allDayEvents(model, day)) {
        auto* row = new ExternalEventRow(event, listTint(model, event), list);
        row->addChevron();
        // The event is captured by value because the list being looped over is gone by the time of
        // a click.
        connect(row, &ExternalEventRow::clicked, this, [this, event] { Q_EMIT chosen(event); });
        rows->addWidget(row);
    }
    // Takes up the spare height, so that a few rows stay at the top instead of spreading out.
    rows->addStretch(1);
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(list);
    column->addWidget(scroll, 1);
}
