/*
 * Builds the gallery's pictures of the energy history, the energy chip, the discovery card and the
 * analytics consent. Builders that need server data set canned answers on the workspace's service
 * before the code that reads them runs; the chip's builder answers the same path twice to make its
 * balance grow. Models and preferences become children of the returned widget, so they are deleted
 * with it. The constant at the end ties each builder to the state names it understands.
 */
#include "DozudOru/analytics/AnalyticsConsentView.h"
#include "DozudOru/analytics/AnalyticsSettingsSection.h"
#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/discovery/DiscoveryCard.h"
#include "DozudOru/energy/EnergyChip.h"
#include "DozudOru/energy/EnergyEnvironment.h"
#include "DozudOru/energy/EnergyFlight.h"
#include "DozudOru/energy/EnergyHistoryView.h"
#include "DozudOru/energy/EnergyModel.h"
#include "DozudOru/energy/EnergySparksLayer.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "platform/clock/Clock.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Tabs.h"
#include "testing/RunTask.h"
#include "tools/gallery/Gallery.h"
#include "tools/gallery/GalleryWorkspace.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace energy_screens {

QByteArray historyPage()
{
    // The three arrays are read with the same index, so they must keep one length, which is also
    // the loop's bound of 6.
    const char* reasons[] = {"task:item.done", "daily:close_three", "task:undo", "guide:first", "", "task:habit.day_ok"};
    const char* kinds[] = {"earn", "earn", "spend", "earn", "withdraw", "earn"};
    const int amounts[] = {3, 10, -3, 25, -15, 2};
    QJsonArray items;
    for (int i = 0; i < 6; ++i) {
        // The day falls as i grows, so the newest entry comes first: i = 0 gives
        // 2026-03-06T09:10:00Z and i = 5 gives 2026-03-01T09:15:00Z. A seventh entry would get day
        // 00.
        QJsonObject entry{{"id", QStringLiteral("e%1").arg(i)}, {"kind", kinds[i]}, {"amount", amounts[i]},
                          {"createdAt", QStringLiteral("2026-03-0%1T09:1%2:00Z").arg(6 - i).arg(i)}};
        // The withdrawal has an empty reason; its key is left out of the JSON instead of being
        // sent as an empty string.
        if (*reasons[i])
            entry.insert("reason", reasons[i]);
        // Entries 0, 2 and 4 carry a title, the first one long enough to strain a row.
        if (i % 2 == 0)
            entry.insert("itemTitle", i == 0 ? "Book the plumber for the kitchen sink and the leaking bathroom tap"
                                             : "Call grandma");
        items.append(entry);
    }
    return QJsonDocument(QJsonObject{{"items", items}}).toJson(QJsonDocument::Compact);
}

// The history: loaded with a balance, empty, and a page that failed.
QWidget* history(GalleryWorkspace& workspace, const QString& state)
{
    const QString path = QStringLiteral("GET /api/v1/me/energy/history");
    if (state == QLatin1String("loaded"))
        workspace.service().answer(path, 200, historyPage());
    else if (state == QLatin1String("empty"))
        workspace.service().answer(path, 200, R"({"items":[]})");
    else
        workspace.service().answer(path, 503, "");
    // The empty state skips the refresh below, so its model is handed over without this balance;
    // the failed state still loads 1240 beside the page that fails.
    workspace.service().answer(QStringLiteral("GET /api/v1/me/energy"), 200, R"({"balance":1240})");
    AppData& data = workspace.data();
    auto* energy = new EnergyModel;
    if (state != QLatin1String("empty"))
        runTask(energy->refresh(data.client(), data.userId()));
    auto* view = new EnergyHistoryView(data, energy, [] {});
    // The view needs the model in its constructor, so the model is made first without a parent and
    // given to the view afterwards, which then deletes it.
    energy->setParent(view);
    return view;
}

// The chip in a title row with a balance; with its "+12" badge; and the
// label and sparks of a flight over the window.
QWidget* chip(GalleryWorkspace& workspace, const QString& state)
{
    AppData& data = workspace.data();
    auto* window = new QWidget;
    auto* energy = new EnergyModel(window);
    auto* flight = new EnergyFlight(window);
    // The chip is given nothing but the window, so the model is installed on that window before
    // the chip is made. In the gain state the flight is withheld, which leaves the badge to show
    // the growth.
    EnergyEnvironment::install(window, {&data, energy, state == QLatin1String("gain") ? nullptr : flight});
    auto* layout = new QVBoxLayout(window);
    auto* row = new QHBoxLayout;
    auto* title = new QLabel(L10n::Tabs::today(), window);
    title->setFont(TypeScale::font(TypeScale::Style::title2, QFont::Bold));
    row->addWidget(title);
    row->addStretch(1);
    row->addWidget(new EnergyChip(window));
    layout->addLayout(row);
    layout->addStretch(1);
    // The model has to see 40 before 52, as the gain of 12 is the difference between two
    // refreshes. The second answer for this path is therefore set after the first refresh.
    workspace.service().answer(QStringLiteral("GET /api/v1/me/energy"), 200, R"({"balance":40})");
    runTask(energy->refresh(data.client(), data.userId()));
    if (state != QLatin1String("balance")) {
        workspace.service().answer(QStringLiteral("GET /api/v1/me/energy"), 200, R"({"balance":52})");
        runTask(energy->refresh(data.client(), data.userId()));
    }
    if (state == QLatin1String("flight")) {
        new EnergySparksLayer(*flight, window);
        // Within the 360 by 240 picture the flight goes from (80, 200) at the lower left to a 16
        // by 16 target near the top right. Both ends are set before the gain, whose 12 repeats the
        // growth from 40 to 52.
        flight->setTarget(QRectF(300, 14, 16, 16));
        flight->setOrigin(QPointF(80, 200), data.clock().now());
        flight->gain(false, 12, data.clock().now());
    }
    return window;
}

// The card for a hint of Today, and the calendar's with two names.
QWidget* discovery(GalleryWorkspace& workspace, const QString& state)
{
    // The hint's id, its place and the key of its handler have to agree, so one flag picks all
    // three: energy with today, share with calendar.
    const bool today = state == QLatin1String("today");
    workspace.service().answer(QStringLiteral("GET /api/v1/me/discovery"), 200,
                               today ? R"({"hint":{"id":"energy","place":"today"}})"
                                     : R"({"hint":{"id":"share","place":"calendar","names":["Aida","Bolat"]}})");
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    const auto noop = [](const DiscoveryCard::Hint&) {};
    layout->addWidget(new DiscoveryCard(workspace.data(), today ? QStringLiteral("today") : QStringLiteral("calendar"),
                                        {{today ? QStringLiteral("energy") : QStringLiteral("share"), noop}}));
    layout->addStretch(1);
    return page;
}

// The consent prompt, and the settings' section before any choice.
QWidget* consent(GalleryWorkspace& workspace, const QString& state)
{
    // Read before the preferences are made, because afterwards the gallery's language could no
    // longer be told from theirs.
    const QString language = L10n::locale();
    auto* page = new QWidget;
    auto* preferences = new AppPreferences(UserDefaults::standard(), workspace.data().clock(), {}, page);
    // Preferences set the interface language when made; the picture keeps the gallery's.
    L10n::configure(language, {});
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(int(Theme::Space::l), 0, int(Theme::Space::l), 0);
    // Covers both prompt and prompt-focused.
    if (state.startsWith(QLatin1String("prompt"))) {
        auto* view = new AnalyticsConsentView(*preferences);
        layout->addWidget(view);
        // Reached with Tab once on screen: the allow button shows its ring.
        if (state == QLatin1String("prompt-focused")) {
            // A zero timer fires when the event loop next runs, after this builder has returned
            // the page. With view as its context the call is dropped if the view is gone by then.
            QTimer::singleShot(0, view, [view] {
                // Keyboard focus belongs to the active window, so the window is activated before
                // the button is given focus.
                QApplication::setActiveWindow(view->window());
                // Styles draw the focus ring when the window carries this attribute; a real Tab
                // press sets it, but setFocus() alone does not.
                view->window()->setAttribute(Qt::WA_KeyboardFocusChange);
                // The button is found by its object name, so a rename in the consent view has to
                // be repeated here.
                view->findChild<QWidget*>(QStringLiteral("analytics.allow"))->setFocus(Qt::TabFocusReason);
            });
        }
    } else
        layout->addWidget(new AnalyticsSettingsSection(*preferences, {}));
    layout->addStretch(1);
    return page;
}

// The names failed, calendar and settings are not compared with in the builders; they work by
// reaching the last branch.
const bool registered = [] {
    Gallery::add({QStringLiteral("energy-history"), {QStringLiteral("loaded"), QStringLiteral("empty"), QStringLiteral("failed")},
                  QSize(480, 600), history});
    Gallery::add({QStringLiteral("energy-chip"), {QStringLiteral("balance"), QStringLiteral("gain"), QStringLiteral("flight")},
                  QSize(360, 240), chip});
    Gallery::add({QStringLiteral("discovery-card"), {QStringLiteral("today"), QStringLiteral("calendar")}, QSize(460, 180),
                  discovery});
    Gallery::add({QStringLiteral("analytics"), {QStringLiteral("prompt"), QStringLiteral("prompt-focused"), QStringLiteral("settings")},
                  QSize(560, 480),
                  consent});
    return true;
}();

}  // namespace energy_screens
