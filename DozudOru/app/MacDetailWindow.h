#pragma once

#include "ZazorKit/routes/Route.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <memory>
#include <optional>

class AppData;
class EmptyScreen;
class MacViewport;
class Session;
class QStackedWidget;
template <class R> class NavigationStack;

// A window of its own for one route, with its own navigation. It shows the
// route only while the published application state belongs to the session's
// user; otherwise a placeholder.
class MacDetailWindow : public QWidget {
    Q_OBJECT
public:
    MacDetailWindow(Session& session, std::optional<Route> route, QWidget* parent = nullptr);
    ~MacDetailWindow() override;

    const std::optional<Route>& route() const { return route_; }
    bool showsRoute() const { return shownFor_ != nullptr; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();

    Session& session_;
    std::optional<Route> route_;
    MacViewport* viewport_ = nullptr;
    QPointer<AppData> shownFor_;
    std::shared_ptr<NavigationStack<Route>> stack_;
};
