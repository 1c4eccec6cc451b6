/*
 * Puts the calendar at the root of a navigation stack that belongs to this window. Routes reach
 * the stack in two ways: from the calendar's own callback, and through the window opener that
 * appear registers with the shared scene state. Two appearance tasks load the hints and the energy
 * into models owned by this screen.
 */
#include "DozudOru/app/MacCalendarContent.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/MacSceneState.h"
#include "DozudOru/app/MacViewport.h"
#include "DozudOru/calendar/CalendarView.h"
#include "DozudOru/energy/EnergyEnvironment.h"
#include "DozudOru/energy/EnergyModel.h"
#include "DozudOru/guest/HintsModel.h"
#include "DozudOru/root/RouteDestination.h"
#include "ZazorKit/session/Session.h"

#include <QtCore/QPointer>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

MacCalendarContent::MacCalendarContent(Session& session, AppData& data, QWidget* parent)
    : Screen(parent), session_(session), data_(data), hints_(new HintsModel(this)), energy_(new EnergyModel(this))
{
    setObjectName(QStringLiteral("calendarWindow.content"));
    hints_->provide(this);
    // The calendar window's own energy, without a flight.
    EnergyEnvironment::install(this, {&data_, energy_, nullptr});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* calendar = new CalendarView(data_, session_.user(), nullptr, [this](const Route& route) {
        // The calendar is the stack's root and so has to exist before it. The callback therefore
        // looks stack_ up when it is called, and does nothing while it is still null.
        if (stack_)
            stack_->push(route);
    });
    calendar->setHints(hints_);
    calendar->setSession(&session_);
    auto* pages = new QStackedWidget;
    stack_ = std::make_unique<NavigationStack<Route>>(pages, calendar, [this](const Route& route) -> QWidget* {
        auto* page = new RouteDestination(route, data_, &session_);
        page->setBack([this] {
            if (stack_)
                stack_->back();
        });
        return page;
    });
    layout->addWidget(new MacViewport(pages, this));

    addAppearanceTask(QStringLiteral("hints"), [this](TaskGuard guard) -> QCoro::Task<> {
        // Only local data passes its user id as the owner; otherwise the hints are loaded without
        // one.
        const std::optional<QString> owner = data_.isLocal() ? std::optional<QString>(data_.userId()) : std::nullopt;
        if (guard)
            co_await hints_->load(session_.client(), owner);
    });
    addAppearanceTask(QStringLiteral("energy"), [this](TaskGuard guard) -> QCoro::Task<> {
        // A guest has no energy points to show.
        if (guard && !data_.isLocal())
            co_await energy_->refresh(session_.client(), data_.userId());
    });
    // The energy counter's value serves as the task's id. It is set here for the start and again
    // on each energy revision; other revisions are ignored.
    setTaskId(QStringLiteral("energy"), data_.revision(AppData::Revision::energy));
    connect(&data_, &AppData::revisionChanged, this, [this](AppData::Revision which) {
        if (which == AppData::Revision::energy)
            setTaskId(QStringLiteral("energy"), data_.revision(AppData::Revision::energy));
    });
}

// Registered on appearing because window() returns this widget itself until it sits inside a
// window. The shared state keeps the callback, so it holds a guarded pointer and answers false
// once this screen is gone.
void MacCalendarContent::appear()
{
    // What the window's screens open stays in the window.
    MacSceneState::shared().setWindowOpener(window(), [self = QPointer<MacCalendarContent>(this)](const Route& route) {
        if (!self || !self->stack_)
            return false;
        self->stack_->push(route);
        return true;
    });
}
