/*
 * Loads the user's threads and contacts and sends pin, mute and open requests to the service. The
 * work runs as keyed tasks, so first-page loads, further pages and each kind of action are kept
 * apart. A first load shows a fresh cached list, then replaces it with the service's answer.
 * Pinning and muting change no thread locally: they send the wish and reload, so the list ends up
 * as the service holds it even after a failure. One signal tells of the list, the other of the
 * contact and pin states around it.
 */
#include "DozudOru/talk/TalkListModel.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppRouter.h"
#include "platform/clock/Clock.h"
#include "DozudOru/talk/TalkCache.h"
#include "ZazorKit/routes/Route.h"
#include "api/client/APIError.h"
#include "api/schema/Schemas/OpenTalkThreadBody.h"
#include "api/schema/Schemas/TalkMuteResult.h"
#include "api/schema/Schemas/TalkThreadPage.h"
#include "platform/async/SharedOutcome.h"

using Components::Schemas::OpenTalkThreadBody;
using Components::Schemas::TalkConfig;
using Components::Schemas::TalkPerson;
using Components::Schemas::TalkThread;
using Components::Schemas::TalkThreadPage;

namespace talk_list_model {

const QString loadKey = QStringLiteral("load");
const QString moreKey = QStringLiteral("more");
// The cached list keeps the first threads of the first page.
constexpr int cachedThreads = 50;

// The thread is gone or closed to the user: what was shown must go too.
bool isRefusal(int status)
{
    return status == 401 || status == 403 || status == 404;
}

}  // namespace talk_list_model

TalkListModel::TalkListModel(AppData& data, QObject* parent)
    : QObject(parent), data_(&data), tasks_(new KeyedTasks(this))
{
    connect(&data, &AppData::revisionChanged, this, [this](AppData::Revision which) {
        // A change while the list is hidden is passed over, because start() reloads anyway.
        if (which == AppData::Revision::talk && shown_)
            reload();
    });
}

bool TalkListModel::isLocal() const
{
    return data_ && data_->isLocal();
}

QString TalkListModel::me() const
{
    return data_ ? data_->userId() : QString();
}

ZazorClient TalkListModel::client() const
{
    return data_->client();
}

void TalkListModel::setFilter(const QString& filter)
{
    if (filter_ == filter)
        return;
    filter_ = filter;
    // The contacts are filtered as they are read, so a new filter needs only the signal and no
    // request.
    Q_EMIT listChanged();
}

QList<TalkPerson> TalkListModel::contactsWithoutChat() const
{
    return TalkListRules::contactsWithoutChat(threads_, contacts_, filter_, config_);
}

bool TalkListModel::showsEmptyText() const
{
    // Before the first load has ended, an empty list only means that nothing is known yet.
    return loaded_ && chatsOn() && sections().isEmpty() && contactsWithoutChat().isEmpty();
}

void TalkListModel::start()
{
    shown_ = true;
    reload();
}

void TalkListModel::stop()
{
    shown_ = false;
    // Only the first-page load is cancelled; a pin, mute or contact request already sent goes on.
    tasks_->cancel(talk_list_model::loadKey);
}

void TalkListModel::reload()
{
    tasks_->start(talk_list_model::loadKey, [this](TaskGuard guard) { return loadBody(false, guard); });
}

void TalkListModel::loadMore()
{
    tasks_->start(talk_list_model::moreKey, [this](TaskGuard guard) { return loadBody(true, guard); });
}

QCoro::Task<> TalkListModel::load(bool more)
{
    // Lets a caller wait for a load that runs as a keyed task. The value only marks the end: it is
    // true after a failure too.
    SharedOutcome<bool> ended;
    tasks_->start(more ? talk_list_model::moreKey : talk_list_model::loadKey,
                  [this, more, ended](TaskGuard guard) -> QCoro::Task<> {
                      // This copy lives in the coroutine's own frame, so it is there after the
                      // wait.
                      SharedOutcome<bool> done = ended;
                      try {
                          co_await loadBody(more, guard);
                      } catch (...) {
                          // Resolved on an exception too, or the caller waiting below would never
                          // go on.
                          done.resolve(true);
                          throw;
                      }
                      done.resolve(true);
                  });
    co_await ended;
}

void TalkListModel::restoreCache()
{
    std::optional<TalkCache::ListHistory> cached = TalkCache::list(data_->store());
    // A missing or outdated cache leaves the list as it is. The cache holds neither contacts nor a
    // cursor, so those appear only with the service's answer.
    if (!cached || !TalkCache::isFresh(cached->savedAt, data_->clock().now()))
        return;
    config_ = std::move(cached->config);
    threads_ = std::move(cached->threads);
    Q_EMIT listChanged();
}

void TalkListModel::forget()
{
    threads_.clear();
    contacts_.clear();
    next_.reset();
    // The saved copy goes with the one in memory; otherwise the next start could bring the dropped
    // threads back. Signalling is left to the caller.
    TalkCache::deleteList(data_->store());
}

QCoro::Task<> TalkListModel::loadBody(bool more, TaskGuard guard)
{
    // The guard also ends with a newer load: self alone tells that the list
    // is still there for what a dropped load leaves behind.
    const QPointer<TalkListModel> self(this);
    QPointer<AppData> data = data_;
    if (!data || data->isLocal())
        co_return;
    // Runs before the first wait, so a cached list is on screen while the requests are under way.
    if (!loaded_)
        restoreCache();
    const ZazorClient client = data->client();
    const std::optional<QString> cursor = more ? next_ : std::nullopt;
    try {
        const TalkConfig config = co_await client.talkConfig();
        if (!guard || !data)
            co_return;
        config_ = config;
        if (!config.chats) {
            // Chats that are switched off are treated like a refusal as far as the data goes, but
            // the configuration is kept, since it is what says they are off.
            forget();
            loaded_ = true;
            Q_EMIT listChanged();
            co_return;
        }
        const TalkThreadPage page = co_await client.talkThreads(cursor);
        if (!guard || !data) {
            // A newer load took over; this page is dropped.
            if (self && data)
                loaded_ = true;
            co_return;
        }
        if (more) {
            // A further page only adds threads; the contacts stay those of the first page.
            threads_.append(page.items);
        } else {
            threads_ = page.items;
            contacts_ = page.contacts.value_or(QList<TalkPerson>());
            // Only the first page is saved, cut to 50 threads: a page of 80 saves 50, a page of 20
            // saves all 20.
            TalkCache::saveList(data->store(), {data->clock().now(), config, threads_.mid(0, talk_list_model::cachedThreads)});
        }
        next_ = page.nextCursor;
    } catch (const ZazorClient::APIError& error) {
        // Self is tested here instead of the guard, so a refusal clears the list even when it
        // answers a load that a newer one has replaced.
        if (!self || !data)
            co_return;
        if (talk_list_model::isRefusal(error.status)) {
            forget();
            config_.reset();
        }
    } catch (const std::exception&) {
        // Whatever was shown stays; the next load tries again.
    }
    if (!self || !data)
        co_return;
    // A failed load counts as loaded too, so the next one does not put the cached list back over
    // what is shown.
    loaded_ = true;
    Q_EMIT listChanged();
}

void TalkListModel::open(const QString& threadId)
{
    if (data_)
        data_->router().open(Route::talkThread(threadId));
}

void TalkListModel::openContact(const TalkPerson& person)
{
    // One contact is opened at a time; a second click does nothing until the first request has
    // ended.
    if (!data_ || openingContact_)
        return;
    openingContact_ = true;
    contactError_ = false;
    // Signalled before the request, so the contact rows are disabled while it runs and an earlier
    // error goes away.
    Q_EMIT stateChanged();
    OpenTalkThreadBody::Case3Payload direct;
    direct.userId = person.id;
    const ZazorClient client = data_->client();
    tasks_->start(QStringLiteral("contact"), [this, client, direct](TaskGuard guard) -> QCoro::Task<> {
        try {
            const TalkThread thread = co_await client.openTalkThread(OpenTalkThreadBody(direct));
            if (!guard)
                co_return;
            open(thread.id);
        } catch (const std::exception&) {
            // A failure can arrive after the task has ended as well, so the guard is checked here
            // before the members are written.
            if (!guard)
                co_return;
            contactError_ = true;
        }
        openingContact_ = false;
        Q_EMIT stateChanged();
    });
}

void TalkListModel::togglePin(const TalkThread& thread)
{
    const std::optional<QStringList> pins = TalkListRules::togglePin(TalkListRules::pinnedIds(threads_), thread.id);
    // No list back means that one more pin is over the limit. The signal goes out on success too,
    // which clears an earlier limit notice.
    pinLimit_ = !pins;
    Q_EMIT stateChanged();
    if (pins)
        tasks_->start(QStringLiteral("pins"), [this, ids = *pins](TaskGuard) { return savePins(ids); });
}

void TalkListModel::movePin(const QString& dragged, const QString& target)
{
    // Without a new order nothing is sent. The key is the same as for pinning, and the request
    // carries the list of ids, not a single move.
    if (const auto pins = TalkListRules::movePin(TalkListRules::pinnedIds(threads_), dragged, target))
        tasks_->start(QStringLiteral("pins"), [this, ids = *pins](TaskGuard) { return savePins(ids); });
}

QCoro::Task<> TalkListModel::savePins(QStringList ids)
{
    // The model may be destroyed during the wait, so it is reached through a guarded pointer
    // afterwards.
    QPointer<TalkListModel> self = this;
    if (!data_)
        co_return;
    try {
        co_await data_->client().setTalkPins(ids);
    } catch (const std::exception&) {
        // The reload shows the pins as the service holds them.
    }
    if (self)
        reload();
}

void TalkListModel::toggleMute(const TalkThread& thread)
{
    if (!data_)
        return;
    const ZazorClient client = data_->client();
    const QString id = thread.id;
    // The wanted state is fixed at the click, so the request names a value instead of a flip: a
    // muted thread sends false.
    const bool muted = !thread.muted;
    QPointer<TalkListModel> self = this;
    // The thread's id is part of the key, so muting one thread does not replace a running request
    // for another.
    tasks_->start(QStringLiteral("mute.") + id, [self, client, id, muted](TaskGuard) -> QCoro::Task<> {
        try {
            co_await client.muteTalkThread(id, muted);
        } catch (const std::exception&) {
            // Shown as the service holds it after the reload.
        }
        if (self)
            self->reload();
    });
}

void TalkListModel::backToToday()
{
    if (data_)
        data_->router().backToToday();
}

bool TalkListModel::showsBackToToday() const
{
    if (!data_)
        return false;
    const AppRouter& router = data_->router();
    // All three must hold: the chats were opened from Today, their tab is in front, and no page is
    // open above the list.
    return router.talkFromToday() && router.tab() == AppTab::talk && router.talkPath().isEmpty();
}
