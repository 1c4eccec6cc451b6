/*
 * Keeps one date poll in step with the service and works out what a view asks about it. load()
 * fetches the poll and then the circles that give its people names; answerOption(), fix() and
 * cancel() each wrap one request in a function and hand it to run(), which stores the poll that
 * comes back or reloads after a failure. State that changes is followed by changed(), on which a
 * view reads the getters again. Nothing is fetched on construction, so the owner has to call
 * load(). A request can outlive the model, so the coroutines check a QPointer to it after waiting.
 */
#include "DozudOru/calendar/polls/DatePollModel.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/calendar/SpacesCache.h"
#include "DozudOru/calendar/busy/BusyCircle.h"
#include "DozudOru/main/Haptics.h"
#include "ZazorKit/calendar/DatePollMath.h"
#include "ZazorKit/session/Session.h"
#include "api/client/APIError.h"
#include "l10n/generated/Calendar.h"
#include "l10n/generated/Members.h"

using Components::Schemas::DatePoll;
using Components::Schemas::PollAnswerValue;

namespace date_poll_model {

// Only the id and the start are passed on, so an option's end plays no part in finding the best
// one.
QList<DatePollMath::Option> options(const DatePoll& poll)
{
    QList<DatePollMath::Option> result;
    for (const auto& option : poll.options)
        result.append({option.id, option.start});
    return result;
}

QList<DatePollMath::Answer> answers(const DatePoll& poll)
{
    QList<DatePollMath::Answer> result;
    for (const auto& answer : poll.answers) {
        // The math has its own value type, reached through the raw value. An answer whose raw
        // value it does not know is left out and counts neither in best() nor in waiting().
        if (const auto value = DatePollMath::valueFromRaw(Components::Schemas::toRaw(answer.value)))
            result.append({answer.userId, answer.optionId, *value});
    }
    return result;
}

// Not allowed to see it, or it is gone.
bool isRefusal(const std::exception_ptr& error)
{
    // Rethrowing is how the type inside an exception_ptr is found. The pointer must not be null;
    // load() asks only when the request threw. A 404 gives true, a 500 or a lost connection false.
    try {
        std::rethrow_exception(error);
    } catch (const ZazorClient::APIError& refusal) {
        return refusal.status == 401 || refusal.status == 403 || refusal.status == 404;
    } catch (...) {
        return false;
    }
}

}  // namespace date_poll_model

using namespace date_poll_model;

// fromData_ stays false here, so data serves only the offline circles and the reload signal, and
// it may be null. Once the session is gone, me() and client() give nothing instead of turning to
// data.
DatePollModel::DatePollModel(Session& session, AppData* data, QString pollId, QObject* parent)
    : QObject(parent), session_(&session), data_(data), pollId_(std::move(pollId))
{
    if (data_) {
        connect(data_, &AppData::revisionChanged, this, [this](AppData::Revision which) {
            if (which == AppData::Revision::circles)
                load();
        });
    }
}

DatePollModel::DatePollModel(AppData& data, QString pollId, QObject* parent)
    : QObject(parent), fromData_(true), data_(&data), pollId_(std::move(pollId))
{
    connect(data_, &AppData::revisionChanged, this, [this](AppData::Revision which) {
        if (which == AppData::Revision::circles)
            load();
    });
}

std::optional<QString> DatePollModel::me() const
{
    if (session_)
        return session_->user() ? std::optional<QString>(session_->user()->id) : std::nullopt;
    // Local data counts as having no account, which makes isCreator() and answersOwn() false.
    if (fromData_ && data_ && !data_->isLocal())
        return data_->userId();
    return std::nullopt;
}

std::optional<ZazorClient> DatePollModel::client() const
{
    if (session_)
        return session_->client();
    if (fromData_ && data_)
        return data_->client();
    return std::nullopt;
}

bool DatePollModel::isCreator() const
{
    return poll_ && me() && *me() == poll_->createdBy;
}

bool DatePollModel::isOpen() const
{
    return poll_ && poll_->status == DatePoll::StatusPayload::open;
}

bool DatePollModel::answersOwn() const
{
    return isOpen() && me() && poll_->participants.contains(*me());
}

std::optional<QString> DatePollModel::best() const
{
    if (!poll_)
        return std::nullopt;
    return DatePollMath::best(options(*poll_), poll_->participants, answers(*poll_));
}

std::optional<QString> DatePollModel::selected() const
{
    if (!poll_)
        return std::nullopt;
    if (poll_->fixedOptionId)
        return poll_->fixedOptionId;
    // A pick survives reloads, since load() does not clear it; only a fixed option goes before it.
    if (picked_)
        return picked_;
    return best();
}

QStringList DatePollModel::waiting() const
{
    return poll_ ? DatePollMath::waiting(poll_->participants, answers(*poll_)) : QStringList();
}

// Whoever is not waiting has answered: five participants with two waiting give 3.
int DatePollModel::answeredCount() const
{
    return poll_ ? int(poll_->participants.size() - waiting().size()) : 0;
}

std::optional<PollAnswerValue> DatePollModel::answer(const QString& userId, const QString& optionId) const
{
    if (!poll_)
        return std::nullopt;
    for (const auto& answer : poll_->answers) {
        if (answer.userId == userId && answer.optionId == optionId)
            return answer.value;
    }
    return std::nullopt;
}

std::optional<PollAnswerValue> DatePollModel::ownAnswer(const QString& optionId) const
{
    const auto mine = me();
    return mine ? answer(*mine, optionId) : std::nullopt;
}

// The pointer leads into poll_, so it must be used before a load or an action replaces the poll.
const Components::Schemas::DatePollOption* DatePollModel::option(const std::optional<QString>& id) const
{
    if (!poll_ || !id)
        return nullptr;
    for (const auto& option : poll_->options) {
        if (option.id == *id)
            return &option;
    }
    return nullptr;
}

QString DatePollModel::name(const QString& userId) const
{
    // Checked first, so the user's own entry needs neither a poll nor circles.
    if (me() && *me() == userId)
        return L10n::Calendar::Poll::me();
    for (const auto& circle : circles_) {
        if (poll_ && circle.id == poll_->circleId) {
            if (const auto member = BusyCircle::member(circle, userId))
                return BusyCircle::displayName(*member);
        }
    }
    return L10n::Members::unnamed();
}

QCoro::Task<> DatePollModel::load()
{
    const std::optional<ZazorClient> reached = this->client();
    if (!reached)
        co_return;
    // Marks this load as the newest. If another starts while this one waits, loadId_ no longer
    // equals this token, and the late reply is dropped below without touching the state.
    const QUuid token = QUuid::createUuid();
    loadId_ = token;
    if (circles_.isEmpty() && data_)
        circles_ = SpacesCache::load(data_->store());
    QPointer<DatePollModel> self(this);
    const ZazorClient client = *reached;
    std::optional<DatePoll> loaded;
    std::exception_ptr error;
    try {
        loaded = co_await client.poll(pollId_);
    } catch (...) {
        error = std::current_exception();
    }
    if (!self || self->loadId_ != token)
        co_return;
    // A refusal takes away even a poll already on show. Any other failure keeps that poll, and
    // sets missing_ only when there is none.
    if (loaded) {
        poll_ = std::move(loaded);
        missing_ = false;
    } else if (isRefusal(error)) {
        poll_.reset();
        missing_ = true;
    } else if (!poll_) {
        missing_ = true;
    }
    Q_EMIT changed();
    co_await loadCircles();
}

QCoro::Task<> DatePollModel::loadCircles()
{
    const std::optional<ZazorClient> reached = this->client();
    if (!reached)
        co_return;
    QPointer<DatePollModel> self(this);
    const ZazorClient client = *reached;
    try {
        QList<FamilyCircle> circles = co_await client.circles();
        if (!self)
            co_return;
        circles_ = std::move(circles);
        Q_EMIT changed();
    } catch (...) {
        // Names fall back to the circles kept offline.
    }
}

QCoro::Task<> DatePollModel::run(Operation operation)
{
    const std::optional<ZazorClient> reached = this->client();
    // An empty operation is how the callers say there is no poll or option to act on; nothing is
    // marked busy or emitted then.
    if (!reached || !operation)
        co_return;
    busy_ = true;
    failed_ = false;
    Q_EMIT changed();
    QPointer<DatePollModel> self(this);
    // The operation's request runs on this client, which lives in this frame.
    const ZazorClient client = *reached;
    std::optional<DatePoll> updated;
    try {
        updated = co_await operation(client);
    } catch (...) {
    }
    if (!self)
        co_return;
    if (updated) {
        poll_ = std::move(updated);
    } else {
        // Set before load(), so the failure is already known when the reload emits changed().
        // busy_ stays true until the reload is over, and failed_ until the next run().
        failed_ = true;
        Q_EMIT changed();
        co_await load();
        if (!self)
            co_return;
    }
    Haptics::tap();
    busy_ = false;
    Q_EMIT changed();
}

QCoro::Task<> DatePollModel::answerOption(QString optionId, PollAnswerValue value)
{
    Operation operation;
    if (poll_) {
        operation = [id = poll_->id, optionId, value](const ZazorClient& client) {
            return client.answerPoll(id, optionId, value);
        };
    }
    return run(std::move(operation));
}

void DatePollModel::pick(const QString& optionId)
{
    if (!isCreator() || !isOpen() || poll_->fixedOptionId)
        return;
    picked_ = optionId;
    Q_EMIT changed();
}

QCoro::Task<> DatePollModel::fix()
{
    Operation operation;
    // A creator who never tapped a row fixes the best option, because selected() falls back to it.
    const auto chosen = selected();
    if (poll_ && chosen) {
        operation = [id = poll_->id, optionId = *chosen](const ZazorClient& client) {
            return client.fixPoll(id, optionId);
        };
    }
    return run(std::move(operation));
}

QCoro::Task<> DatePollModel::cancel()
{
    Operation operation;
    if (poll_)
        operation = [id = poll_->id](const ZazorClient& client) { return client.cancelPoll(id); };
    return run(std::move(operation));
}
