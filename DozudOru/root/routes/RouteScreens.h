#pragma once

#include "ZazorKit/routes/Route.h"
#include "api/records/Item.h"
#include "api/records/Space.h"

#include <QtCore/QString>

#include <functional>

class AppData;
class QWidget;
class Session;

// The screens that routes lead to, by kind of route: a screen registers its
// builder here. Every way of opening a route builds its screen here: a
// space or an item is looked up first (SpaceRoute, ItemRoute), an unknown
// smart list shows the "no longer here" message. A route whose builder was
// never installed (a test, the gallery) shows an empty screen named after
// the screen that belongs there ("screen.ItemDetailView").
namespace RouteScreens {

struct Context {
    AppData& data;
    // The window's session; none where a screen is made without one (the
    // application state's client then stands for the session's).
    Session* session = nullptr;
};

using Builder = std::function<QWidget*(const Route& route, const Context& context)>;
using ItemBuilder = std::function<QWidget*(const Item& item, const Context& context)>;

// The builder of a route kind other than space and item; a smart route's
// identifier is the smart list's raw value, already checked.
void setBuilder(Route::Kind kind, Builder builder);
// The screen of a found item.
void setItemBuilder(ItemBuilder builder);

QWidget* build(const Route& route, const Context& context);
QWidget* buildSpace(const Space& space, const Context& context);
QWidget* buildItem(const Item& item, const Context& context);

// Whether `screen` is the empty stand-in of a builder never installed.
bool isPending(const QWidget* screen);

// The name of the screen a route kind shows.
QString screenName(Route::Kind kind);

}  // namespace RouteScreens
