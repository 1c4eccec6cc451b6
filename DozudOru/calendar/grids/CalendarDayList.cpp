/*
 * Builds the column of rows for one day from the model's entries and outside events. Each change
 * of the model runs rebuild, which first compares a signature of the day's content with the one
 * last shown and leaves the rows alone if they match. Otherwise the whole column is taken down and
 * made anew. Clicks on rows and on the add button are passed to the callbacks in actions_, each of
 * which may be unset.
 */
#include "DozudOru/calendar/grids/CalendarDayList.h"

#include "DozudOru/calendar/CalendarModel.h"
#include "DozudOru/calendar/grids/CalendarEntryRow.h"
#include "DozudOru/calendar/grids/CalendarGridRules.h"
#include "DozudOru/calendar/grids/ExternalEventRow.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/world/PixelWorldSetting.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "l10n/engine/L10n.h"
#include "l10n/engine/SystemDates.h"
#include "l10n/generated/Calendar.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

CalendarDayList::CalendarDayList(CalendarModel& model, std::optional<QDateTime> day, Actions actions, QWidget* parent)
    : QWidget(parent), model_(model), day_(std::move(day)), actions_(std::move(actions))
{
    setObjectName(QStringLiteral("calendar.dayList"));
    rows_ = new QVBoxLayout(this);
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(int(Theme::Space::s));
    connect(&model_, &CalendarModel::changed, this, &CalendarDayList::rebuild);
    // The rows take the pixel world's look from the stored switch.
    pixelWorld_ = PixelWorldSetting::enabled();
    connect(&PixelWorldSetting::shared(), &PixelWorldSetting::changed, this, &CalendarDayList::setPixelWorld);
    rebuild();
}

void CalendarDayList::setPixelWorld(bool on)
{
    pixelWorld_ = on;
    // The look is not part of the signature, so without clearing it rebuild would find nothing
    // changed and keep the old rows.
    shown_.clear();
    rebuild();
}

QDateTime CalendarDayList::shownDay() const
{
    // Asked anew each time, so a list without its own day moves along with the selection at the
    // next model change.
    return day_.value_or(model_.selectedDay());
}

void CalendarDayList::rebuild()
{
    const QDateTime day = shownDay();
    const QList<CalendarEntry> entries = model_.entries(day);
    const auto outside = model_.externalEvents(day);
    // The day, then one hash per entry and per event, in their order. The day is included so that
    // two empty days still differ and the heading is renewed.
    QStringList signature{day.toString(Qt::ISODate)};
    for (const CalendarEntry& entry : entries)
        signature << QString::number(qHash(entry));
    for (const auto& event : outside)
        signature << QString::number(qHash(event));
    if (signature.join(QLatin1Char(',')) == shown_)
        return;
    shown_ = signature.join(QLatin1Char(','));
    // Rows go later: a row's own click may be what started this rebuild.
    while (QLayoutItem* item = rows_->takeAt(0)) {
        if (QWidget* row = item->widget()) {
            // Deletion waits for the event loop; until then the old row would still be drawn among
            // the new ones.
            row->hide();
            row->deleteLater();
        }
        // The header is a nested layout. Its label and button are children of this widget, so
        // deleting the layout alone would leave them behind.
        if (QLayout* layout = item->layout()) {
            while (QLayoutItem* inner = layout->takeAt(0)) {
                if (QWidget* widget = inner->widget()) {
                    widget->hide();
                    widget->deleteLater();
                }
                delete inner;
            }
            // For a nested layout, item and layout are the same object, so just one of them is
            // deleted.
            delete layout;
        } else {
            delete item;
        }
    }

    auto* header = new QHBoxLayout;
    const QDate date = model_.calendar().date(day);
    // The day's heading reads as the desktop writes dates.
    const L10n::SystemDates system;
    auto* title = new QLabel(system.capitalizedFirst(system.weekdayDayMonth(date)), this);
    ThemedText::apply(title, TypeScale::font(TypeScale::Style::title3, QFont::DemiBold), Theme::text());
    header->addWidget(title, 1);
    auto* add = new QPushButton(SymbolTable::icon(u"plus", Theme::primary()), L10n::Calendar::add(), this);
    add->setObjectName(QStringLiteral("calendar.dayList.add"));
    connect(add, &QPushButton::clicked, this, [this] {
        if (actions_.add)
            actions_.add();
    });
    // Without a way to add, the button would do nothing.
    add->setVisible(bool(actions_.add));
    header->addWidget(add);
    rows_->addLayout(header);

    // The empty text needs both lists empty; a day with only outside events shows those.
    if (entries.isEmpty() && outside.isEmpty()) {
        auto* empty = new QLabel(L10n::Calendar::empty(), this);
        empty->setObjectName(QStringLiteral("calendar.dayList.empty"));
        ThemedText::apply(empty, TypeScale::Style::body, Theme::textMuted());
        empty->setContentsMargins(0, int(Theme::Space::l), 0, int(Theme::Space::l));
        rows_->addWidget(empty);
    }
    for (const CalendarEntry& entry : entries) {
        auto* row = new CalendarEntryRow(entry, model_.space(entry.spaceId), pixelWorld_, this);
        connect(row, &CalendarEntryRow::clicked, this, [this](const CalendarEntry& e) {
            if (actions_.open)
                actions_.open(e);
        });
        rows_->addWidget(row);
    }
    for (const auto& event : outside) {
        QColor tint;
        // The device's own colour goes first. Otherwise the model's hue in degrees is scaled to
        // Qt's 0 to 1, so 180 becomes 0.5, with a fixed pale saturation.
        if (const auto rgb = model_.deviceColor(event))
            tint = QColor::fromRgbF(rgb->red, rgb->green, rgb->blue);
        else
            tint = QColor::fromHsvF(model_.hue(event) / 360.0, 0.35, 0.95);
        auto* row = new ExternalEventRow(event, tint, this);
        // The event is captured by value, since the list it comes from ends with this method while
        // the row lives on.
        connect(row, &ExternalEventRow::clicked, this, [this, event] {
            if (actions_.openExternal)
                actions_.openExternal(event);
        });
        rows_->addWidget(row);
    }
}
