#pragma once

#include "ZazorKit/calendar/CalendarEntry.h"
#include "ZazorKit/calendar/ExpandedItems.h"
#include "ZazorKit/calendar/TodayTimeline.h"
#include "ZazorKit/tasks/Calendar.h"
#include "api/client/ZazorClient.h"
#include "api/records/Item.h"
#include "api/schema/Schemas/ExternalCalendar.h"
#include "api/schema/Schemas/ExternalEvent.h"

#include <QCoro/QCoroTask>
#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

class Clock;

// What happens today for the signed-in user, as the rows of the Today
// timeline: the service's calendar of the day (items, bookings, guest
// events), the mirrored outside calendars, and the device's own items
// expanded into today's occurrences, so that changes not yet synced show at
// once.
//
// The rows are recomputed from the stored sources by setLocal() and load()
// only; the passing of midnight alone changes nothing until the next one.
// Every observed field signals only a real change, so an equal rebuild
// redraws nothing. A long day's rows (`workerFrom` local items and more) are
// built on a worker thread, one build at a time: entries() then follows a
// rebuild a moment later, and a rebuild asked meanwhile runs when the build
// under way is in, from the sources as they are then. Main thread only; no
// failure reaches the user.
class TodayTimelineModel : public QObject {
    Q_OBJECT
public:
    // What a rebuild reads; every field as the model holds it.
    struct Sources {
        QList<CalendarEntry> server;
        QList<Components::Schemas::ExternalEvent> external;
        QList<Components::Schemas::ExternalCalendar> calendars;
        QList<Item> local;
        // The items of service rows that the device holds besides `local`:
        // the device speaks for those rows too.
        QSet<QString> stored;
        std::optional<QString> mine;
        QString viewer;
    };

    TodayTimelineModel(ZazorClient client, QString viewer, Clock& clock, Calendar calendar = Calendar::current(),
                       QObject* parent = nullptr);

    const QList<TodayTimeline::Entry>& entries() const { return entries_; }
    // Counts the changes of entries(): what is worked out from them keeps.
    quint64 entriesRevision() const { return entriesRevision_; }
    const QList<CalendarEntry>& server() const { return server_; }
    const QList<Components::Schemas::ExternalEvent>& external() const { return external_; }
    const QList<Components::Schemas::ExternalCalendar>& calendars() const { return calendars_; }
    // The device's items of the last setLocal(), each id once.
    QList<Item> local() const;
    // Whether a build on the worker is under way.
    bool isBuilding() const { return building_; }
    // A long day's line, split on the worker along with its rows at the
    // moment of setLineMoment(), and the items its rows now and next stand
    // for; none when entries() were built here or changed since.
    struct Split {
        QDateTime at;
        TodayTimeline::Line line;
        QSet<QString> aheadItemIds;
    };
    const std::optional<Split>& split() const { return split_; }
    // The moment the screen splits the line at (its minute).
    void setLineMoment(const QDateTime& at) { lineAt_ = at; }
    // The fewest local items whose rows are built on the worker.
    static constexpr qsizetype workerFrom = 3000;
    const std::optional<QString>& mine() const { return mine_; }
    const QString& viewer() const { return viewer_; }

    // Sets `mine`, asks the service for today's calendar and, while none is
    // known, the outside calendars (one after the other), then rebuilds. A
    // failed request keeps what it would have replaced. Never throws.
    QCoro::Task<> load(std::optional<QString> mine);
    // `items` are the device's items of the day (those that can have rows
    // today); `stored` tells which of the service rows' items the device
    // holds at all. Without it only `items` count as the device's.
    using StoredLookup = std::function<QSet<QString>(const QStringList& itemIds)>;
    void setStoredLookup(StoredLookup stored);
    void setLocal(const QList<Item>& items);
    void rebuild();
    // Today from its first to its last second, both inside.
    std::pair<QDateTime, QDateTime> dayWindow() const;
    QList<TodayTimeline::Entry> outsideEntries(const Components::Schemas::ExternalEvent& event) const;

    // The rows of a day: the merged calendar rows by due time, then the
    // outside events' rows, keeping those that touch [start, end]. With
    // `kept`, only the items changed since its last call are expanded again.
    static QList<TodayTimeline::Entry> build(const Sources& sources, const QDateTime& start, const QDateTime& end,
                                             const QDateTime& now, const Calendar& calendar,
                                             ExpandedItems* kept = nullptr);

Q_SIGNALS:
    void entriesChanged();
    // A build on the worker is in, its rows applied (changed or not).
    void built();
    void serverChanged();
    void externalChanged();
    void calendarsChanged();
    void mineChanged();

private:
    template <class T> bool assign(T& member, const T& value, void (TodayTimelineModel::*signal)())
    {
        if (member == value)
            return false;
        member = value;
        Q_EMIT(this->*signal)();
        return true;
    }
    Sources sources(QList<Item> local) const;
    void rebuild(QList<Item> local);
    void runBuild();
    // With `same`, whether `rows` are entries() is known already.
    void apply(QList<TodayTimeline::Entry> rows, std::optional<Split> split = std::nullopt,
               std::optional<bool> same = std::nullopt);
    void replaceSplit(std::optional<Split> split);
    // A long day's line and ids let go of beside the window.
    static void dropSplitAside(Split& split);

    ZazorClient client_;
    QString viewer_;
    Clock& clock_;
    Calendar calendar_;
    QList<TodayTimeline::Entry> entries_;
    quint64 entriesRevision_ = 0;
    QList<CalendarEntry> server_;
    QList<Components::Schemas::ExternalEvent> external_;
    QList<Components::Schemas::ExternalCalendar> calendars_;
    // The local items as of the last setLocal(), and their entries as of
    // the last build (shared with a build under way on the worker, which
    // alone uses it then).
    QList<Item> local_;
    std::shared_ptr<ExpandedItems> expanded_ = std::make_shared<ExpandedItems>();
    bool building_ = false;
    bool rebuildAsked_ = false;
    QDateTime lineAt_;
    std::optional<Split> split_;
    StoredLookup stored_;
    std::optional<QString> mine_;
};
