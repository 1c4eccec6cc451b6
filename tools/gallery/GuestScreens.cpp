/*
 * Builds the guest screens, most of them on the workspace's guest state. A state's name picks the
 * fixture values or the widget, and the widgets get models that already hold their content where
 * the model allows it. Settings are read and cleared through the standard defaults, which the
 * workspace points at its temporary folder. Sessions and models are given a parent in the
 * picture's widget tree, so they last as long as the widgets that use them.
 */
#include "DozudOru/app/AppData.h"
#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/guest/FirstTaskGuide.h"
#include "DozudOru/guest/GuestFamilyCard.h"
#include "DozudOru/guest/GuestKeepCard.h"
#include "DozudOru/guest/GuestMomentRules.h"
#include "DozudOru/guest/GuestMomentSheet.h"
#include "DozudOru/guest/GuideSheet.h"
#include "DozudOru/guest/GuideSheetModel.h"
#include "DozudOru/guest/HintBanner.h"
#include "DozudOru/guest/HintsModel.h"
#include "DozudOru/guest/LocalTransferModel.h"
#include "DozudOru/guest/LocalTransferView.h"
#include "ZazorKit/session/Session.h"
#include "api/records/Item.h"
#include "design-system/Theme.h"
#include "l10n/generated/Guest.h"
#include "l10n/generated/Hints.h"
#include "platform/clock/Clock.h"
#include "tools/gallery/Gallery.h"
#include "tools/gallery/GallerySecrets.h"
#include "tools/gallery/GalleryWorkspace.h"

#include <QtCore/QJsonArray>
#include <QtWidgets/QVBoxLayout>

// The guest's road to an account: the moment sheet for each moment, the
// Today cards, the transfer screen in each of its states, the guide sheet,
// the hint banner and the first-task guide.
namespace guest_screens {

// The filled frame gives a card the background and margins of a page, and the stretch keeps it at
// its own height at the top.
QWidget* framed(QWidget* content)
{
    auto* frame = new QWidget;
    frame->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(frame);
    const int pad = int(Theme::Space::l);
    layout->setContentsMargins(pad, pad, pad, pad);
    layout->addWidget(content);
    layout->addStretch(1);
    return frame;
}

// Makes a session with in-memory secrets that hands out the state's own client whatever
// authorisation is asked for, so its requests meet the same fixtures. Unlike the workspace's
// guestSession(), it does not start the local session.
Session* session(AppData& data, QObject* owner)
{
    const ZazorClient client = data.client();
    auto* made = new Session(KeychainStore(QStringLiteral("app.zazor.gallery"), false, std::make_shared<GallerySecrets>()),
                             &UserDefaults::standard(), [client](ZazorClient::Auth) { return client; }, data.clock());
    made->setParent(owner);
    return made;
}

// Compares the state's name with the raw value of each listed moment. A name that matches none,
// "account" among them, gives the account moment, so a new moment has to be added to the list or
// its picture would show the wrong sheet.
GuestMoment momentOf(const QString& state)
{
    for (GuestMoment moment : {GuestMoment::invite, GuestMoment::device, GuestMoment::cloud, GuestMoment::keep})
        if (state == GuestMomentRules::rawValue(moment))
            return moment;
    return GuestMoment::account;
}

QWidget* moment(GalleryWorkspace& workspace, const QString& state)
{
    // guestData() has to be the first call for data on this workspace, or the state would be an
    // account's.
    AppData& data = workspace.guestData();
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    // The sheet is given the session by reference; the page owns both, so neither is left behind
    // when it is deleted.
    layout->addWidget(new GuestMomentSheet(momentOf(state), data, *session(data, page), UserDefaults::standard(), {}));
    layout->addStretch(1);
    return page;
}

// The id serves as the title too. Only the status says that the item is done; no time of
// completion is set.
Item item(const QString& id, const QDateTime& createdAt, bool done)
{
    Item made;
    made.id = id;
    made.title = id;
    made.createdAt = createdAt;
    made.version = 1;
    made.status = done ? ItemStatus::done : ItemStatus::open;
    return made;
}

QWidget* cards(GalleryWorkspace& workspace, const QString& state)
{
    AppData& data = workspace.guestData();
    QSettings& defaults = UserDefaults::standard();
    // The dates count back from the state's clock, not the system's, so the items keep their
    // distance from what the card takes as now.
    const QDateTime now = data.clock().now();
    // Three finished items on three days in a row: today, yesterday and the day before.
    const QList<Item> items{item("a", now, true), item("b", now.addDays(-1), true), item("c", now.addDays(-2), true)};
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    if (state == QLatin1String("keep")) {
        // Each branch clears its card's keys before the card is made, so that no record of an
        // earlier showing or of a "later" decides what the picture shows.
        defaults.remove(QStringLiteral("guest.keepShown"));
        defaults.remove(QStringLiteral("guest.keepShownAt"));
        defaults.remove(QStringLiteral("guest.moment.proactiveAt"));
        layout->addWidget(new GuestKeepCard(items, {}, data, session(data, page), defaults));
    } else {
        defaults.remove(QStringLiteral("guest.family.later"));
        defaults.remove(QStringLiteral("guest.family.laterAt"));
        layout->addWidget(new GuestFamilyCard(items, data, defaults));
    }
    return framed(page);
}

// The owner is acc1, the id of the account that transfer() moves the guest's work to, so these are
// islands that the account already has.
Space space(const QString& id, const QString& name)
{
    return Space::fromJson(QJsonObject{{"id", id},
                                       {"owner", QJsonObject{{"kind", "user"}, {"id", "acc1"}}},
                                       {"kind", "home"},
                                       {"name", name},
                                       {"modules", QJsonArray{"tasks"}},
                                       {"encMode", "standard"},
                                       {"keyEpoch", 1},
                                       {"memberScope", "inherit"}});
}

// Leaves the workspace alone: the preview carries the whole content of the screen, and the model
// is made from it without a request.
QWidget* transfer(GalleryWorkspace&, const QString& state)
{
    LocalTransferModel::Preview preview;
    preview.spaces = 3;
    preview.items = 42;
    // True for "ready" only, the one state that passes through the branches below without a
    // change.
    preview.discardable = state == QLatin1String("ready");
    const LocalTransfer::Resource garden{QStringLiteral("garden"), QStringLiteral("space"), {}};
    const LocalTransfer::Resource task{QStringLiteral("i7"), QStringLiteral("item"), {}};
    // A report of 40 out of 45 with two entries: an island whose name is taken, and a task that
    // has to wait for its parent.
    const LocalTransfer::Report partial{40, 45,
                                        {{garden, QStringLiteral("Garden"), QStringLiteral("space_conflict"),
                                          QStringLiteral("An island with this name already exists.")},
                                         {task, QStringLiteral("Water the roses"), QStringLiteral("dependency_pending"),
                                          QStringLiteral("Transfer the parent island or task first.")}}};
    if (state == QLatin1String("running")) {
        preview.busy = true;
        preview.completed = 18;
        preview.total = 45;
    } else if (state == QLatin1String("partial")) {
        preview.report = partial;
        // Offered only with the partial report, where the island's conflict leaves a choice to
        // make.
        preview.availableSpaces = {space("acc-home", "Home"), space("acc-work", "Work")};
    } else if (state == QLatin1String("failed")) {
        // The localised failure text comes first, then a line in the manner of a service's
        // message, so the picture shows both together.
        preview.failure = L10n::Guest::importFailure() + QStringLiteral("\nThe service is not answering.");
    } else if (state == QLatin1String("finished")) {
        preview.finished = true;
        // Sets both numbers to 45, so that the progress is full.
        preview.completed = preview.total = 45;
    }
    const AuthUser guest(QStringLiteral("guest-1"), QString(), std::nullopt, std::nullopt, std::nullopt,
                         QStringLiteral("user"), QStringLiteral("active"));
    const AuthUser account(QStringLiteral("acc1"), QStringLiteral("aida@example.test"), QStringLiteral("Aida"),
                           std::nullopt, std::nullopt, QStringLiteral("user"), QStringLiteral("active"));
    auto* model = new LocalTransferModel(guest, account, preview);
    auto* view = new LocalTransferView(*model);
    // The view takes the model by reference, so the model is made first and handed over
    // afterwards. As a child it is deleted in the QObject base destructor, after the view's own
    // destructor has run.
    model->setParent(view);
    return view;
}

// The steps are the same whatever the status: the first complete at 1 of 1, the second open with 1
// of the 3 tasks closed. Stories differ only in id, title, status and reward.
GuideStory story(const QString& id, const QString& title, GuideStory::Status status, qint64 reward)
{
    GuideStory made;
    made.id = id;
    made.title = title;
    made.description = QStringLiteral("A few small steps to settle in");
    made.reward = reward;
    made.status = status;
    made.steps = {GuideStory::Step{QStringLiteral("Add a task"), 1, 1, true},
                  GuideStory::Step{QStringLiteral("Close three tasks"), 3, 1, false}};
    return made;
}

QWidget* guide(GalleryWorkspace& workspace, const QString& state)
{
    const bool guest = state == QLatin1String("guest");
    AppData& data = guest ? workspace.guestData() : workspace.data();
    // One story for each of three statuses. The one that is done is what "done-open" unfolds.
    const GuideState stories{true,
                             {story("first", "Your first island", GuideStory::Status::ready, 20),
                              story("week", "A calm week", GuideStory::Status::available, 30),
                              story("start", "Hello", GuideStory::Status::done, 5)}};
    const Dailies dailies{QStringLiteral("2026-03-10"),
                          {Daily{QStringLiteral("close_three"), QStringLiteral("personal"), 3, 3, 10, true, false, std::nullopt},
                           Daily{QStringLiteral("no_overdue"), QStringLiteral("personal"), 0, 1, 5, false, false, std::nullopt},
                           Daily{QStringLiteral("clear_overdue"), QStringLiteral("personal"), 1, 1, 5, true, true, std::nullopt}}};
    // The service is not asked: the sheet shows what its presenter holds.
    workspace.service().answer(QStringLiteral("GET /api/v1/guide"), 200,
                               QJsonDocument(stories.toJson().toObject()).toJson());
    // Both answers repeat the values given to the model, so a request that is made after all would
    // bring the same content. They may follow the making of the data, because the service looks
    // them up at the time of a request.
    workspace.service().answer(QStringLiteral("GET /api/v1/dailies"), 200,
                               QJsonDocument(dailies.toJson().toObject()).toJson());
    auto* model = new GuideSheetModel(data, stories, dailies);
    // Set before the sheet is made, so that the sheet is built with the finished stories showing.
    if (state == QLatin1String("done-open"))
        model->setShowsDone(true);
    return new GuideSheet(model, [] {});
}

QWidget* hints(GalleryWorkspace& workspace, const QString& state)
{
    AppData& data = workspace.guestData();
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* model = new HintsModel(UserDefaults::standard(), page);
    // No answer is set for the hints here, so on a fresh workspace a request for them ends in the
    // service's 404.
    model->load(data.client(), QStringLiteral("gallery-guest"));
    if (state == QLatin1String("banner")) {
        auto* banner = new HintBanner(QStringLiteral("space"), L10n::Hints::space(), page);
        banner->setModel(model);
        layout->addWidget(banner);
    } else {
        // The key ends in the same id that the guide is given below; the two must stay alike for
        // the guide to start without a saved record.
        UserDefaults::standard().remove(QStringLiteral("first-task-guide.gallery-guest"));
        auto* card = new FirstTaskGuide(QStringLiteral("gallery-guest"), true, false, model, data.clock(),
                                        UserDefaults::standard(), page);
        card->setCalm(true);
        layout->addWidget(card);
    }
    return framed(page);
}

const bool registered = [] {
    // The functions fit the builder's signature and are passed as they are. The names of the
    // states are matched as text inside them, and a name that a function does not know falls to
    // its last branch or default, so a state added here needs its case there as well.
    Gallery::add({QStringLiteral("guest-moment"),
                  {QStringLiteral("invite"), QStringLiteral("device"), QStringLiteral("cloud"), QStringLiteral("keep"),
                   QStringLiteral("account")},
                  QSize(480, 520), moment});
    Gallery::add({QStringLiteral("guest-cards"), {QStringLiteral("keep"), QStringLiteral("family")}, QSize(460, 220), cards});
    Gallery::add({QStringLiteral("guest-transfer"),
                  {QStringLiteral("ready"), QStringLiteral("running"), QStringLiteral("partial"), QStringLiteral("failed"),
                   QStringLiteral("finished")},
                  QSize(620, 640), transfer});
    Gallery::add({QStringLiteral("guide-sheet"), {QStringLiteral("stories"), QStringLiteral("done-open"), QStringLiteral("guest")},
                  QSize(620, 760), guide});
    Gallery::add({QStringLiteral("guest-hints"), {QStringLiteral("banner"), QStringLiteral("first-task")}, QSize(460, 180), hints});
    return true;
}();

}  // namespace guest_screens
