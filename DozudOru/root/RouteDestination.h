#pragma once

#include "ZazorKit/routes/Route.h"

#include <QtWidgets/QWidget>

#include <functional>

class AppData;
class QToolButton;
class Session;

// The screen of a route, as every navigation stack shows it: the route's
// screen (spaces and items found first, an unknown smart list as the "no
// longer here" message) under the off-line capsule, with a profile button
// that opens the settings and, on a pushed screen, a back button. Screens that report views do so with their
// route template, never the identifier.
class RouteDestination : public QWidget {
    Q_OBJECT
public:
    RouteDestination(const Route& route, AppData& data, Session* session, QWidget* parent = nullptr);
    // Without the window's session: the application state's client stands
    // for the session's.
    RouteDestination(const Route& route, AppData& data, QWidget* parent = nullptr);

    const Route& route() const { return route_; }
    // Shows the back button ("route.back"), which calls `back`; `label`
    // names where it leads ("Back" when empty).
    void setBack(std::function<void()> back, const QString& label = QString());
    QWidget* screen() const { return screen_; }
    // What the back button does, for a screen that closes itself (an
    // island archived from its own page); nothing without a way back.
    void goBack();

    // The template a route's screen reports ("/spaces/:id"); empty for none.
    static QString screenTemplate(const Route& route);
    // Whether the route's screen needs the service (all but space, item and
    // smart list).
    static bool requiresConnection(Route::Kind kind);

private:
    QWidget* build(AppData& data, Session* session) const;

    Route route_;
    QWidget* screen_ = nullptr;
    QToolButton* back_ = nullptr;
    std::function<void()> onBack_;
};
