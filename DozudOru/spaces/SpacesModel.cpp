/*
 * Keeps the user's spaces and circles in two lists, fills them from the local store and then from
 * the service, and tells the screen about changes by signals. Both load() and reload() run
 * loadBody() as a keyed task, and its guard is asked after each wait before an answer is applied.
 * Edits change the lists in memory and raise listChanged, while saveSpaces() and cacheCircles()
 * write them to the store. Navigation goes through the router of the application state, which is
 * held by a weak pointer and tested before use.
 */
#include "DozudOru/spaces/SpacesModel.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/calendar/SpacesCache.h"
#include "DozudOru/spaces/SpacesRules.h"
#include "DozudOru/world/PixelWorldSetting.h"
#include "ZazorKit/routes/Route.h"
#include "api/client/APIError.h"
#include "api/client/JsonWriter.h"
#include "l10n/generated/Spaces.h"
#include "platform/async/SharedOutcome.h"
#include "store/LocalStore.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QSettings>

namespace spaces_model {

Q_LOGGING_CATEGORY(spacesLog, "app.zazor.client.spaces")

// Logs outside coroutine frames, which must not hold the category's types.
void note(const char* context, const char* detail)
{
    qCInfo(spacesLog) << context << detail;
}

} // namespace spaces_model

namespace spaces_model {

// Shared by load() and reload(), which is what makes a new load of either kind displace the one
// still running.
const QString loadKey = QStringLiteral("load");
const QString viewModeKey = QStringLiteral("world.view");

} // namespace spaces_model

SpacesModel::SpacesModel(AppData& data, QObject* parent)
    : QObject(parent), data_(&data), tasks_(new KeyedTasks(this)), wasDisconnected_(data.isDisconnected())
{
    // Revisions that arrive before start() are ignored, since the first load reads the current
    // lists anyway.
    connect(&data, &AppData::revisionChanged, this, [this](AppData::Revision which) {
        if (which == AppData::Revision::circles && started_)
            reload();
    });
    connect(&data, &AppData::changed, this, &SpacesModel::followConnection);
}

ZazorClient SpacesModel::client() const
{
    // Without the application state the caller still gets a client object, built from a default
    // configuration.
    return data_ ? data_->client() : ZazorClient(ZazorClient::Config{}, nullptr);
}

AppData* SpacesModel::data() const
{
    return data_;
}

// Worked out from the current list on each call and not kept, so a caller has to ask again after
// listChanged.
QList<Space> SpacesModel::personalSpaces() const
{
    return SpacesRules::personalSpaces(spaces_);
}

QList<Space> SpacesModel::circleSpaces(const FamilyCircle& circle) const
{
    return SpacesRules::circleSpaces(spaces_, circle);
}

QList<Space> SpacesModel::sharedSpaces() const
{
    return SpacesRules::sharedSpaces(spaces_, circles_);
}

// Returns a copy, which stays valid when a load replaces the list; an unknown id gives nullopt.
std::optional<Space> SpacesModel::space(const QString& id) const
{
    for (const Space& space : spaces_) {
        if (space.id == id)
            return space;
    }
    return std::nullopt;
}

void SpacesModel::start()
{
    started_ = true;
    reload();
}

void SpacesModel::reload()
{
    tasks_->start(spaces_model::loadKey, [this](TaskGuard guard) { return loadBody(guard); });
}

QCoro::Task<> SpacesModel::load()
{
    // Runs under the load key, so that it drops any older load and a newer
    // one drops it; the caller waits until it has ended either way.
    SharedOutcome<bool> ended;
    tasks_->start(spaces_model::loadKey, [this, ended](TaskGuard guard) -> QCoro::Task<> {
        // Captures live in the lambda object and not in the coroutine's frame, so the outcome is
        // copied into a local that lasts as long as the body does.
        SharedOutcome<bool> done = ended;
        try {
            co_await loadBody(guard);
        } catch (...) {
            // Resolved on failure too, or the caller of load() would wait forever. The value is
            // true in both cases: it says that the load ended, not that it succeeded.
            done.resolve(true);
            throw;
        }
        done.resolve(true);
    });
    co_await ended;
}

QCoro::Task<> SpacesModel::loadBody(TaskGuard guard)
{
    QPointer<AppData> data = data_;
    if (!data)
        co_return;
    // The store is read only while the list is empty, so a reload does not put older stored spaces
    // over those already shown.
    if (spaces_.isEmpty()) {
        try {
            const QList<Space> cached = data->store().spaces();
            if (!cached.isEmpty()) {
                spaces_ = cached;
                Q_EMIT listChanged();
            }
        } catch (const std::exception& failure) {
            spaces_model::note("cached spaces not read:", failure.what());
        }
    }
    if (circles_.isEmpty()) {
        const QList<FamilyCircle> cached = SpacesCache::load(data->store());
        if (!cached.isEmpty()) {
            circles_ = cached;
            Q_EMIT listChanged();
        }
    }
    // Loading is reported only when there is nothing to show, and an error from an earlier load is
    // cleared. With three cached spaces this sets loading to false, and the refresh goes on
    // unseen.
    setState(spaces_.isEmpty(), std::nullopt);

    const ZazorClient client = data->client();
    // QCoro tasks begin running when they are created, so both requests are under way before the
    // first wait.
    QCoro::Task<QList<Space>> spacesRequest = client.spaces();
    QCoro::Task<QList<FamilyCircle>> circlesRequest = client.circles();
    try {
        QList<Space> answered = co_await std::move(spacesRequest);
        if (!guard)
            co_return;
        // The spaces are shown as soon as they arrive, without waiting for the circles. Both lists
        // are stored only after both answers are in.
        spaces_ = std::move(answered);
        Q_EMIT listChanged();
        QList<FamilyCircle> circles = co_await std::move(circlesRequest);
        if (!guard)
            co_return;
        circles_ = std::move(circles);
        Q_EMIT listChanged();
        saveSpaces();
        cacheCircles();
        setState(false, std::nullopt);
    } catch (const ZazorClient::APIError& failure) {
        // An error is shown only in place of an empty list. With three spaces listed a failed
        // refresh passes false and nullopt, which setState() already holds, so no signal is
        // raised.
        if (guard)
            setState(false, spaces_.isEmpty() ? std::optional<QString>(failure.message) : std::nullopt);
    } catch (const std::exception& failure) {
        spaces_model::note("spaces not loaded:", failure.what());
        if (guard)
            setState(false, spaces_.isEmpty() ? std::optional<QString>(L10n::Spaces::noConnection()) : std::nullopt);
    }
}

void SpacesModel::setState(bool loading, std::optional<QString> error)
{
    // Equal values raise no signal, so callers may report the state at each step without causing
    // needless redraws.
    if (isLoading_ == loading && error_ == error)
        return;
    isLoading_ = loading;
    error_ = std::move(error);
    Q_EMIT stateChanged();
}

void SpacesModel::followConnection()
{
    if (!data_)
        return;
    // AppData::changed does not say what changed, so the connection is compared with the value
    // last seen. Only the step from disconnected to connected reloads; the step the other way is
    // just remembered.
    const bool disconnected = data_->isDisconnected();
    if (disconnected == wasDisconnected_)
        return;
    wasDisconnected_ = disconnected;
    if (!disconnected && started_)
        reload();
}

// A failed write is logged and goes no further: the list in memory stays as it is and the caller
// carries on.
void SpacesModel::saveSpaces()
{
    if (!data_)
        return;
    try {
        data_->store().saveSpaces(spaces_);
    } catch (const std::exception& failure) {
        spaces_model::note("spaces not stored:", failure.what());
    }
}

void SpacesModel::cacheCircles()
{
    if (!data_)
        return;
    try {
        SpacesCache::save(data_->store(), circles_);
    } catch (const std::exception& failure) {
        spaces_model::note("circles not cached:", failure.what());
    }
}

QString SpacesModel::viewMode() const
{
    return UserDefaults::standard().value(spaces_model::viewModeKey, toRaw(SpaceViewMode::list)).toString();
}

void SpacesModel::setViewMode(SpaceViewMode mode)
{
    if (viewMode() == toRaw(mode))
        return;
    UserDefaults::standard().setValue(spaces_model::viewModeKey, toRaw(mode));
    Q_EMIT viewModeChanged();
}

void SpacesModel::setSheet(std::optional<SpacesSheet> sheet)
{
    // The new value is kept even when its identity equals the old one, but sheetChanged is raised
    // only when the identity differs.
    const QString before = sheetIdentity();
    sheet_ = std::move(sheet);
    if (sheetIdentity() != before)
        Q_EMIT sheetChanged();
}

void SpacesModel::replaceSpace(const Space& space)
{
    for (Space& entry : spaces_) {
        if (entry.id == space.id) {
            entry = space;
            saveSpaces();
            Q_EMIT listChanged();
            // Returning here matters beyond speed: a listener of listChanged may change spaces_,
            // and the loop must not go on over a list that has moved. An id that is not listed
            // changes nothing.
            return;
        }
    }
}

void SpacesModel::removeSpace(const Space& space)
{
    // removeIf() gives the number of entries removed, so an unknown id raises no signal.
    if (spaces_.removeIf([&](const Space& entry) { return entry.id == space.id; }) > 0)
        Q_EMIT listChanged();
}

void SpacesModel::appendCreated(const Space& space, const std::optional<FamilyCircle>& circle)
{
    // The circle joins before the one signal for both, so listeners never see the new space
    // without the circle it came with.
    if (circle)
        circles_.append(*circle);
    spaces_.append(space);
    Q_EMIT listChanged();
    saveSpaces();
}

void SpacesModel::spaceCreated(const Space& space, const std::optional<FamilyCircle>& circle)
{
    appendCreated(space, circle);
    openCreatedSpace(space);
}

void SpacesModel::circleCreated(const Space& space, const std::optional<FamilyCircle>& circle)
{
    appendCreated(space, circle);
    // appendCreated() stores only the spaces, so the circles are written here.
    cacheCircles();
    openCreatedSpace(space);
}

void SpacesModel::openCreatedSpace(const Space& space)
{
    // In the pixel world a new island opens as its world, which the pixel
    // presentation follows from the router's request.
    if (data_ && PixelWorldSetting::enabled())
        data_->router().showWorld(space.id);
    else
        openSpace(space.id);
}

QCoro::Task<> SpacesModel::toggleFavorite(Space space)
{
    // The model may be destroyed while the request is out, so the rest reaches it through this
    // pointer and not through `this`. The space is taken by value for the same reason: the
    // coroutine keeps its own copy.
    QPointer<SpacesModel> self(this);
    if (!data_)
        co_return;
    const ZazorClient client = data_->client();
    try {
        const Space answered = co_await client.setSpaceFavorite(space.id, SpacesRules::favoriteAfterToggle(space));
        if (self)
            self->replaceSpace(answered);
    } catch (const std::exception& failure) {
        spaces_model::note("favourite not changed:", failure.what());
    }
}

void SpacesModel::startToggleFavorite(const Space& space)
{
    // Not keyed: every press reaches the service and its answer the list.
    tasks_->start(QStringLiteral("favorite-") + space.id,
                  [this, space](TaskGuard) -> QCoro::Task<> { co_await toggleFavorite(space); });
}

void SpacesModel::openSpace(const QString& spaceId)
{
    push(Route::space(spaceId));
}

// One click can arrive as a click and an activation both: a screen already
// on top is not pushed again.
void SpacesModel::push(const Route& route)
{
    if (!data_)
        return;
    QList<Route> path = data_->router().spacesPath();
    // Only the top of the path is compared. On a path of A, pushing A does nothing and pushing B
    // gives A, B; pushing A then gives A, B, A.
    if (!path.isEmpty() && path.last() == route)
        return;
    path.append(route);
    data_->router().setSpacesPath(path);
}

void SpacesModel::openSmartList(const QString& routeWord)
{
    push(Route::smart(routeWord));
}

void SpacesModel::openCircle(const QString& circleId)
{
    // The sheet gets the listed circle; an id that is not in the list opens nothing.
    for (const FamilyCircle& circle : circles_) {
        if (circle.id == circleId) {
            setSheet(SpacesSheet::circleSheet(circle));
            return;
        }
    }
}

void SpacesModel::newSpace()
{
    setSheet(SpacesSheet::newSpace());
}

void SpacesModel::showSettings()
{
    if (data_)
        data_->router().setShowsSettings(true);
}

void SpacesModel::showSearch()
{
    if (data_)
        data_->router().setShowsSearch(true);
}

void SpacesModel::showQuickAdd()
{
    if (data_)
        data_->router().setShowsQuickAdd(true);
}

void SpacesModel::joinWithInvitation()
{
    // An empty token, not none: the invitation sheet opens for typing a code.
    if (data_)
        data_->router().setPendingInviteToken(QString());
}

void SpacesModel::circleChanged(const FamilyCircle& circle)
{
    for (qsizetype i = 0; i < circles_.size(); ++i) {
        if (circles_.at(i).id == circle.id) {
            setCircle(i, circle);
            // setCircle() raises listChanged, so the loop stops here instead of reading on in a
            // list that a listener may have changed.
            break;
        }
    }
    cacheCircles();
}

void SpacesModel::circleGone(const FamilyCircle& circle)
{
    circles_.removeIf([&circle](const FamilyCircle& kept) { return kept.id == circle.id; });
    spaces_.removeIf([&circle](const Space& space) {
        // Both kind and id have to match: a space whose owner is of another kind stays, even if
        // the ids are equal.
        return space.owner.kind == QLatin1String("circle") && space.owner.id == circle.id;
    });
    saveSpaces();
    cacheCircles();
    // Raised once, after both lists are cut, so listeners do not find spaces of a circle that is
    // already gone.
    Q_EMIT listChanged();
}

void SpacesModel::setCircle(qsizetype index, const FamilyCircle& circle)
{
    // With two circles, 0 and 1 are accepted, while -1 and 2 are ignored without a signal.
    if (index < 0 || index >= circles_.size())
        return;
    circles_[index] = circle;
    Q_EMIT listChanged();
}
