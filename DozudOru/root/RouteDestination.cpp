/*
 * Stacks a toolbar over the route's screen, which sits in a sync status header that takes the
 * remaining height. The constructor does all the building, so route and screen are fixed from then
 * on; only the way back changes later, through setBack. Two static functions decide from the route
 * alone which template is reported and whether the header is told that a connection is needed.
 */
#include "DozudOru/root/RouteDestination.h"

#include "DozudOru/analytics/TrackScreen.h"
#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/root/layout/ToolbarIconButton.h"
#include "DozudOru/root/routes/RouteMessage.h"
#include "DozudOru/root/routes/RouteScreens.h"
#include "DozudOru/root/sync/SyncStatusHeader.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "ZazorKit/tasks/SmartList.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Settings.h"

#include <QtCore/QPointer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QVBoxLayout>

RouteDestination::RouteDestination(const Route& route, AppData& data, QWidget* parent)
    : RouteDestination(route, data, nullptr, parent)
{
}

RouteDestination::RouteDestination(const Route& route, AppData& data, Session* session, QWidget* parent)
    : QWidget(parent), route_(route)
{
    setObjectName(QStringLiteral("route.") + toRaw(route.kind()));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* toolbar = new QHBoxLayout;
    const int edge = int(Theme::Space::m);
    toolbar->setContentsMargins(edge, int(Theme::Space::s), edge, 0);
    back_ = new ToolbarIconButton("chevron.left"_sym, this);
    back_->setObjectName(QStringLiteral("route.back"));
    back_->setAccessibleName(L10n::Common::back());
    back_->setToolTip(L10n::Common::back());
    // Stays hidden until setBack receives a callable function.
    back_->hide();
    connect(back_, &QToolButton::clicked, this, &RouteDestination::goBack);
    toolbar->addWidget(back_);
    toolbar->addStretch(1);
    auto* profile = new ToolbarIconButton("person.circle"_sym, this);
    profile->setObjectName(QStringLiteral("route.profile"));
    profile->setAccessibleName(L10n::Settings::profile());
    profile->setToolTip(L10n::Settings::profile());
    // The router is held weakly, so a click after its destruction does nothing.
    connect(profile, &QToolButton::clicked, this, [router = QPointer<AppRouter>(&data.router())] {
        if (router)
            router->setShowsSettings(true);
    });
    toolbar->addWidget(profile);
    column->addLayout(toolbar);

    // Built before the tracking is decided, since only the finished widget shows whether the route
    // ended in a message instead of its screen.
    screen_ = build(data, session);
    const QString trackedAs = screenTemplate(route_);
    // findChild searches the descendants but not the widget itself, hence the extra cast. A
    // message found either way means no view is reported.
    if (!trackedAs.isEmpty() && !screen_->findChild<RouteMessage*>() && !qobject_cast<RouteMessage*>(screen_))
        TrackScreen::attach(screen_, trackedAs);
    column->addWidget(new SyncStatusHeader(screen_, data, true, requiresConnection(route_.kind())), 1);
}

void RouteDestination::setBack(std::function<void()> back, const QString& label)
{
    const QString text = label.isEmpty() ? L10n::Common::back() : label;
    back_->setAccessibleName(text);
    back_->setToolTip(text);
    onBack_ = std::move(back);
    // An empty function hides the button again, so setBack can also take the way back away.
    back_->setVisible(bool(onBack_));
}

// The click and outside callers both come through here. Nothing of this object may be used after
// the call, as it may be deleted by then.
void RouteDestination::goBack()
{
    // The way back may drop this page: the call runs from a copy.
    if (const std::function<void()> back = onBack_)
        back();
}

QWidget* RouteDestination::build(AppData& data, Session* session) const
{
    return RouteScreens::build(route_, RouteScreens::Context{data, session});
}

QString RouteDestination::screenTemplate(const Route& route)
{
    using K = Route::Kind;
    switch (route.kind()) {
    case K::space: return QStringLiteral("/spaces/:id");
    case K::item: return QStringLiteral("/items/:id");
    // A list identifier that fromRaw does not know gives an empty template, which the constructor
    // takes as nothing to report.
    case K::smart: return SmartList::fromRaw(route.id()) ? QStringLiteral("/lists/:id") : QString();
    case K::feedback: return QString();
    case K::event: return QStringLiteral("/events/:id");
    case K::poll: return QStringLiteral("/polls/:id");
    case K::goal: return QStringLiteral("/goals/:id");
    case K::talkThread: return QStringLiteral("/talk/:id");
    case K::bookings: return QStringLiteral("/bookings");
    case K::habits: return QStringLiteral("/habits");
    case K::goals: return QStringLiteral("/goals");
    case K::talk: return QStringLiteral("/talk");
    case K::finance: return QStringLiteral("/finance");
    }
    // With no default case, a compiler that checks switches can point out a kind added later;
    // until it has a case, it reports nothing.
    return QString();
}

bool RouteDestination::requiresConnection(Route::Kind kind)
{
    // A kind added later counts as needing the connection unless it is listed here: poll gives
    // true, smart gives false.
    return kind != Route::Kind::space && kind != Route::Kind::item && kind != Route::Kind::smart;
}
