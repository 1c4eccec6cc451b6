/*
 * Keeps one window's content in step with whether the session may show its route. The constructor
 * builds an empty viewport, connects two signals to refresh() and calls it once; refresh() then
 * fills the viewport with either a placeholder or a navigation stack whose root is the route.
 * Showing the window registers an opener with the shared scene state, so that routes opened from
 * its screens are pushed on that stack.
 */
#include "DozudOru/app/MacDetailWindow.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/EmptyScreen.h"
#include "DozudOru/app/MacSceneState.h"
#include "DozudOru/app/MacViewport.h"
#include "DozudOru/app/MacWindowCheck.h"
#include "DozudOru/root/RouteDestination.h"
#include "ZazorKit/session/Session.h"
#include "design-system/SymbolTable.h"
#include "design-system/ui/NavigationStack.h"
#include "l10n/generated/Desktop.h"

#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

MacDetailWindow::MacDetailWindow(Session& session, std::optional<Route> route, QWidget* parent)
    : QWidget(parent), session_(session), route_(std::move(route))
{
    setObjectName(QStringLiteral("detailWindow"));
    setWindowTitle(L10n::Desktop::appName());
    setMinimumSize(480, 400);
    resize(680, 720);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    viewport_ = new MacViewport(nullptr, this);
    layout->addWidget(viewport_);
    connect(&MacSceneState::shared(), &MacSceneState::dataChanged, this, &MacDetailWindow::refresh);
    connect(&session_, &Session::stateChanged, this, &MacDetailWindow::refresh);
    refresh();
}

MacDetailWindow::~MacDetailWindow() = default;

void MacDetailWindow::refresh()
{
    // A window made without a route keeps the placeholder whatever the session's state.
    AppData* data = route_ ? MacWindowCheck::passing(session_) : nullptr;
    // While the same state passes, the pages stay, with what the user has pushed on them.
    // shownFor_ turns null when its state is destroyed, so a new state at the same address still
    // gets a new stack.
    if (data && data == shownFor_)
        return;
    shownFor_ = data;
    stack_.reset();
    if (!data) {
        viewport_->setContent(new EmptyScreen(QStringLiteral("detailWindow.placeholder"), L10n::Desktop::appName(),
                                              "person.crop.circle"_sym));
        return;
    }
    auto* pages = new QStackedWidget;
    stack_ = std::make_shared<NavigationStack<Route>>(pages, new RouteDestination(*route_, *data, &session_),
                                                      [this, data](const Route& route) -> QWidget* {
                                                          auto* page = new RouteDestination(route, *data, &session_);
                                                          // stack_ is looked up when the user goes back, since
                                                          // refresh() may have reset or replaced it after the
                                                          // page was made.
                                                          page->setBack([this] {
                                                              if (stack_)
                                                                  stack_->back();
                                                          });
                                                          return page;
                                                      });
    viewport_->setContent(pages);
}

void MacDetailWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // What the window's screens open stays in the window.
    MacSceneState::shared().setWindowOpener(window(), [self = QPointer<MacDetailWindow>(this)](const Route& route) {
        // False tells the caller that the route was not taken: the window is gone or shows its
        // placeholder.
        if (!self || !self->stack_)
            return false;
        self->stack_->push(route);
        return true;
    });
}
