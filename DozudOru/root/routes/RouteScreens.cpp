/*
 * Chooses the widget that shows a route. Spaces and items get a lookup screen, and ItemRoute comes
 * back through buildItem() once it has the record. Other kinds go to the builder installed for
 * them, then to the built-in smart list view, and at last to an empty placeholder. The installed
 * builders sit in one registry for the whole program, so they have to be set before the screens
 * that need them are built.
 */
#include "DozudOru/root/routes/RouteScreens.h"

#include "DozudOru/root/routes/ItemRoute.h"
#include "DozudOru/root/routes/RouteMessage.h"
#include "DozudOru/root/routes/SpaceRoute.h"
#include "DozudOru/spaces/SmartListView.h"
#include "DozudOru/spaces/SpaceItemsView.h"
#include "l10n/generated/Route.h"

#include <QtCore/QHash>
#include <QtWidgets/QWidget>

namespace route_screens {

struct Registry {
    QHash<int, RouteScreens::Builder> builders;
    RouteScreens::ItemBuilder item;
};

Registry& registry()
{
    // Created on first use, so a builder may be installed during static initialisation without
    // depending on the order of source files.
    static Registry value;
    return value;
}

// Marks placeholders for isPending(), which therefore does not depend on object names.
constexpr const char* pendingProperty = "zazorPendingScreen";

// An empty screen on the background, named after the screen that belongs
// in its place: only where that screen's builder was never installed.
QWidget* pending(const QString& name)
{
    // Has no parent: it belongs to the caller until it is put into a stack or layout.
    auto* screen = new QWidget;
    screen->setObjectName(QStringLiteral("screen.") + name);
    screen->setProperty(pendingProperty, true);
    screen->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    screen->setAutoFillBackground(true);
    return screen;
}

}  // namespace route_screens

namespace RouteScreens {

void setBuilder(Route::Kind kind, Builder builder)
{
    // A second builder for the same kind replaces the first. One set for space or item is not used
    // by build(), which answers those kinds before it looks here; an item's card comes from
    // setItemBuilder().
    route_screens::registry().builders.insert(int(kind), std::move(builder));
}

void setItemBuilder(ItemBuilder builder)
{
    route_screens::registry().item = std::move(builder);
}

QWidget* build(const Route& route, const Context& context)
{
    // Spaces and items are looked up first, whoever opens them.
    switch (route.kind()) {
    case Route::Kind::space: return new SpaceRoute(route.id(), context.data, context.session);
    case Route::Kind::item: return new ItemRoute(route.id(), context.data, context.session);
    default: break;
    }
    // A kind with no entry yields an empty builder, which fails the test below.
    const Builder builder = route_screens::registry().builders.value(int(route.kind()));
    if (builder)
        return builder(route, context);
    // Tested after the registry, so an installed builder takes precedence over the built-in view.
    if (route.kind() == Route::Kind::smart) {
        if (const std::optional<SmartList> list = SmartList::fromRaw(route.id()))
            return new SmartListView(*list, context.data);
        // An id that names no smart list gets the message, not a placeholder: the screen exists,
        // the list does not.
        return new RouteMessage(L10n::Route::missing());
    }
    return route_screens::pending(screenName(route.kind()));
}

QWidget* buildSpace(const Space& space, const Context& context)
{
    return new SpaceItemsView(space, context.data, context.session);
}

QWidget* buildItem(const Item& item, const Context& context)
{
    // Reads the separate item builder and never goes through build(), so a found item does not
    // start another lookup.
    const ItemBuilder builder = route_screens::registry().item;
    return builder ? builder(item, context) : route_screens::pending(screenName(Route::Kind::item));
}

bool isPending(const QWidget* screen)
{
    // False for null and for a screen that never had the property, whose value is then invalid.
    return screen && screen->property(route_screens::pendingProperty).toBool();
}

// The names end up in the placeholder's object name: a goals route without a builder gives
// "screen.GoalsView".
QString screenName(Route::Kind kind)
{
    using K = Route::Kind;
    switch (kind) {
    case K::space: return QStringLiteral("SpaceItemsView");
    case K::item: return QStringLiteral("ItemDetailView");
    case K::smart: return QStringLiteral("SmartListView");
    case K::feedback: return QStringLiteral("FeedbackDetailView");
    case K::event: return QStringLiteral("GuestEventView");
    case K::bookings: return QStringLiteral("MyBookingsView");
    case K::poll: return QStringLiteral("DatePollView");
    case K::habits: return QStringLiteral("HabitsView");
    case K::goals: return QStringLiteral("GoalsView");
    case K::goal: return QStringLiteral("GoalView");
    case K::talk: return QStringLiteral("TalkListView");
    case K::talkThread: return QStringLiteral("TalkThreadView");
    case K::finance: return QStringLiteral("FinanceView");
    }
    return QString();
}

}  // namespace RouteScreens
