#include "DozudOru/app/MacCalendarContent.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/MacViewport.h"
#include "DozudOru/calendar/CalendarView.h"
#include "DozudOru/energy/EnergyModel.h"
#include "DozudOru/guest/HintsModel.h"
#include "ZazorKit/session/Session.h"

#include <QtWidgets/QVBoxLayout>

MacCalendarContent::MacCalendarContent(Session& session, AppData& data, QWidget* parent)
    : Screen(parent), session_(session), data_(data), hints_(new HintsModel(this)), energy_(new EnergyModel(this))
{
    setObjectName(QStringLiteral("calendarWindow.content"));
    hints_->provide(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* calendar = new CalendarView(data_, session_.user());
    calendar->setHints(hints_);
    calendar->setSession(&session_);
    layout->addWidget(new MacViewport(calendar, this));

    addAppearanceTask(QStringLiteral("hints"), [this](TaskGuard guard) -> QCoro::Task<> {
        const std::optional<QString> owner = data_.isLocal() ? std::optional<QString>(data_.userId()) : std::nullopt;
        if (guard)
            co_await hints_->load(session_.client(), owner);
    });
    addAppearanceTask(QStringLiteral("energy"), [this](TaskGuard guard) -> QCoro::Task<> {
        // A guest has no energy points to show.
        if (guard && !data_.isLocal())
            co_await energy_->refresh(session_.client(), data_.userId());
    });
    setTaskId(QStringLiteral("energy"), data_.revision(AppData::Revision::energy));
    connect(&data_, &AppData::revisionChanged, this, [this](AppData::Revision which) {
        if (which == AppData::Revision::energy)
            setTaskId(QStringLiteral("energy"), data_.revision(AppData::Revision::energy));
    });
}
