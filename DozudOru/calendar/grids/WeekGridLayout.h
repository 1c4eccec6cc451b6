#pragma once

#include "DozudOru/calendar/grids/WeekGridGeometry.h"
#include "ZazorKit/calendar/CalendarEntry.h"
#include "api/schema/Schemas/ExternalEvent.h"

#include <QtCore/QList>
#include <QtCore/QRectF>
#include <QtCore/QStringList>

#include <optional>

// What the timed area of the week grid draws, placed: the cards of local
// entries and outside events, the badges of clusters too crowded to read and
// the pieces of a draft. Pure: it knows no widget, so it is tested on its own
// and laid out again whenever anything it reads changes.
class WeekGridLayout {
public:
    // A local entry of one day with the interval it is shown at (a pending
    // change's while one is staged).
    struct Local {
        CalendarEntry entry;
        CalendarInterval shown;
    };

    struct Day {
        QDateTime day;
        QList<Local> locals;
        // Timed outside events; all-day ones are left out by the caller.
        QList<Components::Schemas::ExternalEvent> outside;
    };

    struct Input {
        QList<Day> days;
        double columnWidth = 100;
        // Crowded clusters collapse only with several days and an open-day
        // action.
        bool canOpenDay = false;
        std::optional<CalendarInterval> draft;
        // Key of the selected entry, drawn above every other card.
        std::optional<QString> selected;
    };

    struct Card {
        enum class Kind { local, external, crowd, draft };
        Kind kind = Kind::local;
        // The entry's or event's key; the first key of a crowd badge's group.
        QString key;
        QRectF rect;
        double layer = 0;
        // The column and day the card is drawn in.
        int column = 0;
        QDateTime day;
        std::optional<CalendarEntry> entry;
        std::optional<Components::Schemas::ExternalEvent> event;
        // The span the card shows (a pending change's while one is staged);
        // no start for an entry with a due time alone.
        std::optional<QDateTime> start;
        QDateTime end;
        // A crowd badge's lane count and keys.
        qint64 lanes = 0;
        QStringList keys;
    };

    static constexpr double draftLayer = 150;
    static constexpr double selectedLayer = 100;

    // The cards in drawing order: of two on the same layer the later is
    // drawn above.
    static QList<Card> cards(const WeekGridGeometry& geometry, const Input& input);

private:
    static void addDay(const WeekGridGeometry& geometry, const Input& input, int column, QList<Card>& out);
    static void addDraft(const WeekGridGeometry& geometry, const Input& input, int column, QList<Card>& out);
};
