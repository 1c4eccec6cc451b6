/*
 * Polls the account's pending sign-in requests and sends the user's answer to one of them at a
 * time. The poll loop and a finished decision both refresh the list through load(), which signals
 * when the list differs from the one held. The digits typed for each request live in numbers_
 * under its id until its decision succeeds, and busy_ blocks a second decision while one runs.
 * load() and decide() check after each network wait that the model still exists.
 */
#include "DozudOru/mainwindow/LoginApprovalModel.h"

#include "ZazorKit/session/Session.h"
#include "platform/clock/Clock.h"

LoginApprovalModel::LoginApprovalModel(Session& session, Clock& clock, QObject* parent)
    : QObject(parent), session_(&session), clock_(clock), tasks_(new KeyedTasks(this))
{
}

QString LoginApprovalModel::numberFrom(const QString& edited)
{
    QString digits;
    int count = 0;
    // Walks whole code points, so a digit stored as a surrogate pair counts as one character and
    // is not cut in half. From "4a27" it takes 4, skips a, takes 2 and stops at the limit, giving
    // "42".
    for (const char32_t character : edited.toUcs4()) {
        if (count == numberLength)
            break;
        if (!QChar::isNumber(character))
            continue;
        digits += QString::fromUcs4(&character, 1);
        ++count;
    }
    return digits;
}

void LoginApprovalModel::setNumber(const QString& requestId, const QString& edited)
{
    const QString number = numberFrom(edited);
    if (numbers_.contains(requestId) && numbers_.value(requestId) == number)
        return;
    numbers_.insert(requestId, number);
    Q_EMIT numbersChanged();
}

bool LoginApprovalModel::canApprove(const QString& requestId) const
{
    return !busy_ && numbers_.contains(requestId) && numbers_.value(requestId).toUcs4().size() == numberLength;
}

void LoginApprovalModel::startPolling()
{
    tasks_->start(QStringLiteral("poll"), [this](TaskGuard guard) { return poll(guard); });
}

void LoginApprovalModel::stopPolling()
{
    tasks_->cancel(QStringLiteral("poll"));
}

QCoro::Task<> LoginApprovalModel::poll(TaskGuard guard)
{
    while (guard) {
        co_await load();
        // Polling may have been stopped during the fetch; without this check the loop would begin
        // another wait.
        if (!guard)
            co_return;
        co_await clock_.sleep(pollInterval);
    }
}

QCoro::Task<> LoginApprovalModel::load()
{
    if (!session_)
        co_return;
    const QPointer<LoginApprovalModel> self(this);
    try {
        QList<LoginApprovalRequest> requests = co_await session_->client().loginApprovals();
        if (!self)
            co_return;
        // A poll that finds the same requests changes nothing on screen.
        if (requests == requests_)
            co_return;
        requests_ = std::move(requests);
        Q_EMIT requestsChanged();
    } catch (const std::exception&) {
        if (self)
            setFailed(true);
    }
}

void LoginApprovalModel::startDecision(const QString& requestId, bool approve)
{
    // Unkeyed: a decision finishes even when the screen goes away meanwhile.
    tasks_->start(QStringLiteral("decide:") + requestId, [this, requestId, approve](TaskGuard) {
        return decide(requestId, approve);
    });
}

QCoro::Task<> LoginApprovalModel::decide(QString requestId, bool approve)
{
    if (!session_ || busy_)
        co_return;
    // Raised before the first suspension, so a second decide() started meanwhile returns at the
    // check above.
    setBusy(true);
    setFailed(false);
    const ZazorClient client = session_->client();
    const std::optional<QString> number =
        numbers_.contains(requestId) ? std::optional<QString>(numbers_.value(requestId)) : std::nullopt;
    const QPointer<LoginApprovalModel> self(this);
    bool decided = false;
    try {
        co_await client.decideLoginApproval(requestId, number, approve);
        decided = true;
    } catch (const std::exception&) {
    }
    if (!self)
        co_return;
    if (!decided) {
        setFailed(true);
        setBusy(false);
        co_return;
    }
    // Dropped only on success: after a failure the typed number stays for another try.
    numbers_.remove(requestId);
    Q_EMIT numbersChanged();
    // Busy lasts through the reload, so the buttons stay off until the answered request has had
    // its chance to leave the list.
    co_await load();
    if (self)
        setBusy(false);
}

void LoginApprovalModel::setBusy(bool busy)
{
    if (busy_ == busy)
        return;
    busy_ = busy;
    Q_EMIT stateChanged();
}

void LoginApprovalModel::setFailed(bool failed)
{
    if (failed_ == failed)
        return;
    failed_ = failed;
    Q_EMIT stateChanged();
}
