/*
 * Holds the main window's navigation in memory and mirrors the tab and the paths to the local
 * store as one text. Operations such as showWorld are built from setPath and setTab, so a single
 * call can save and signal several times. At construction, restore passes the stored snapshot
 * through exists and fills the members directly, without signals. Standard exceptions from the
 * store are caught and logged, so navigation goes on with what is in memory.
 */
#include "DozudOru/app/AppRouter.h"

#include "DozudOru/app/MacSceneState.h"

#include "ZazorKit/routes/NavigationSnapshot.h"
#include "ZazorKit/tasks/SmartList.h"
#include "store/LocalStore.h"

#include <QtCore/QLoggingCategory>

namespace app_router {

Q_LOGGING_CATEGORY(log, "app.zazor.client.router")

// Logs outside coroutine frames, which must not hold the category's types.
void note(const char* context, const char* detail)
{
    qCInfo(log) << context << detail;
}

[[maybe_unused]] void warn(const char* context, const char* detail = "")
{
    qCWarning(log) << context << detail;
}

const QString navigationKey = QStringLiteral("navigation");

// The tab and the paths as the store keeps them.
QString navigationText(const AppRouter& router)
{
    NavigationSnapshot snapshot;
    snapshot.tab = router.tab();
    for (const AppTab tab : AppTab::allCases())
        snapshot.paths.insert(tab, router.path(tab));
    return snapshot.storedText();
}

}  // namespace app_router

AppRouter::AppRouter(LocalStore& store, QObject* parent) : QObject(parent), store_(store)
{
    restore();
}

// Gives the member itself, so a write through it is neither saved nor announced; setPath and
// restore rely on that. A tab value outside the six cases falls back to today's stack.
QList<Route>& AppRouter::pathRef(AppTab tab)
{
    switch (tab) {
    case AppTab::today:
        return todayPath_;
    case AppTab::calendar:
        return calendarPath_;
    case AppTab::ai:
        return aiPath_;
    case AppTab::spaces:
        return spacesPath_;
    case AppTab::talk:
        return talkPath_;
    case AppTab::finance:
        return financePath_;
    }
    return todayPath_;
}

QList<Route> AppRouter::path(AppTab tab) const
{
    // The cast only lets a const method reuse pathRef; the list is returned by value, so callers
    // cannot change the stack through it.
    return const_cast<AppRouter*>(this)->pathRef(tab);
}

void AppRouter::setShowsSettings(bool value)
{
    // Cleared before the assignment, so that a listener of changed() already finds the place
    // empty.
    if (!value)
        settingsPlace_ = {};
    assign(showsSettings_, value);
}

void AppRouter::setTab(AppTab tab)
{
    const bool changedTab = tab_ != tab;
    tab_ = tab;
    if (tab != AppTab::talk && talkFromToday_) {
        talkFromToday_ = false;
        Q_EMIT changed();
    }
    // Runs even when the tab is the same; only the signals below depend on a change.
    saveNavigation();
    if (changedTab) {
        Q_EMIT tabChanged();
        Q_EMIT changed();
    }
}

void AppRouter::setPath(AppTab tab, const QList<Route>& path)
{
    QList<Route>& member = pathRef(tab);
    // Compared before the assignment, since member refers to the stored list itself.
    const bool changedPath = member != path;
    member = path;
    saveNavigation();
    if (changedPath) {
        Q_EMIT pathChanged(tab);
        Q_EMIT changed();
    }
}

bool AppRouter::topRoute() const
{
    const QList<Route> current = currentPath();
    return !current.isEmpty() && current.last().kind() == Route::Kind::item;
}

std::optional<QString> AppRouter::currentSpaceId() const
{
    const QList<Route> current = currentPath();
    // Walks from the top of the stack down, and only the topmost item is looked up. With space A,
    // item X, space B on the path and X stored in space C, the answer is C; if X is not stored or
    // cannot be read, it is B.
    for (auto it = current.crbegin(); it != current.crend(); ++it) {
        if (it->kind() != Route::Kind::item)
            continue;
        try {
            if (const std::optional<Item> item = store_.item(it->id()))
                return item->spaceId;
        } catch (const std::exception& error) {
            app_router::note("item of the path not read:", error.what());
        }
        break;
    }
    for (auto it = current.crbegin(); it != current.crend(); ++it) {
        if (it->kind() == Route::Kind::space)
            return it->id();
    }
    if (tab_ == AppTab::spaces)
        return worldSpaceId_;
    return std::nullopt;
}

void AppRouter::open(const Route& route)
{
    // A window with a navigation of its own keeps what is opened in it.
    if (const MacSceneState::Opener own = MacSceneState::shared().activeWindowOpener(); own && own(route))
        return;
    QList<Route> current = currentPath();
    // Only the top is compared: on A, B, opening B does nothing, while opening A gives A, B, A.
    if (!current.isEmpty() && current.last() == route)
        return;
    current.append(route);
    setPath(tab_, current);
}

void AppRouter::select(const AssistantRequest& request)
{
    setAssistantRequest(request);
    setPath(AppTab::ai, {});
    setTab(AppTab::ai);
}

void AppRouter::requestVoice(bool waitsForInput, bool isList)
{
    assign(voiceWaitsForInput_, waitsForInput);
    assign(voiceIsList_, isList);
    // The count makes a request with the same flags as the last one a new request. The flags are
    // set first, so whoever sees the new number reads the flags that belong to it.
    ++voiceRequest_;
    Q_EMIT changed();
}

void AppRouter::requestVoiceInbox()
{
    ++voiceInboxRequest_;
    Q_EMIT changed();
}

void AppRouter::showWorld(const QString& spaceId)
{
    setWorldSpaceId(spaceId);
    ++worldRequestRevision_;
    Q_EMIT changed();
    // The stack is emptied before the tab is selected, so tabChanged() finds the spaces tab at its
    // root.
    setPath(AppTab::spaces, {});
    setTab(AppTab::spaces);
}

void AppRouter::openTalkFromToday()
{
    setPath(AppTab::talk, {});
    setPath(AppTab::finance, {});
    setTab(AppTab::talk);
    setTalkFromToday(true);
}

void AppRouter::backToToday()
{
    setTalkFromToday(false);
    setTab(AppTab::today);
}

bool AppRouter::exists(const Route& route) const
{
    try {
        switch (route.kind()) {
        case Route::Kind::space: {
            const QList<Space> spaces = store_.spaces();
            return std::any_of(spaces.cbegin(), spaces.cend(),
                               [&](const Space& space) { return space.id == route.id(); });
        }
        case Route::Kind::item:
            return store_.item(route.id()).has_value();
        case Route::Kind::smart:
            return SmartList::fromRaw(route.id()).has_value();
        default:
            return true;
        }
    } catch (const std::exception& error) {
        // A failed lookup counts as a route that no longer exists.
        app_router::note("route not checked:", error.what());
        return false;
    }
}

void AppRouter::restore()
{
    // Stays empty both when nothing was saved and when the read failed; either way the state is
    // written at the end.
    std::optional<QString> stored;
    try {
        stored = store_.meta(app_router::navigationKey);
    } catch (const std::exception& error) {
        app_router::note("saved navigation not read:", error.what());
    }
    const NavigationSnapshot snapshot =
        NavigationSnapshot::fromStoredText(stored).restored([this](const Route& route) { return exists(route); });
    tab_ = snapshot.tab;
    for (const AppTab tab : AppTab::allCases())
        pathRef(tab) = snapshot.path(tab);
    // Written back only when restoring changed it: a start writes nothing
    // before its window is drawn.
    if (!stored || app_router::navigationText(*this) != *stored)
        saveNavigation();
}

// Writes the tab and every stack each time, so a later successful save also covers one that
// failed.
void AppRouter::saveNavigation()
{
    try {
        store_.setMeta(app_router::navigationKey, app_router::navigationText(*this));
    } catch (const std::exception& error) {
        app_router::note("navigation not saved:", error.what());
    }
}
