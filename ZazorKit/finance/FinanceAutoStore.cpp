/*
 * Keeps the automatic recording state in one file shared between processes. Each operation builds
 * an Access, which holds the lock until it is destroyed, so a load, change and write cannot mix
 * with another holder's. publish sets the owner and settings, record queues payments, pending
 * hands them out and acknowledge removes them. Without a folder or the lock, queries come back
 * empty or false, changes are skipped and record reports failed.
 */
#include "ZazorKit/finance/FinanceAutoStore.h"

#include "ZazorKit/finance/FinanceAutoRecord.h"
#include "api/client/JsonDecodingError.h"
#include "api/finance/FinanceDateForm.h"
#include "platform/files/PrivateFile.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QLockFile>
#include <QtCore/QLoggingCategory>

namespace finance_auto_store {

Q_LOGGING_CATEGORY(logAuto, "app.zazor.client.finance.auto")

// How long an operation waits for another process before it gives up.
constexpr int lockWaitMs = 10000;

// The file as one access finds it.
struct Loaded {
    bool exists = false;
    std::optional<FinanceAutoState> state;
    // The bytes of a file that exists but does not read.
    QByteArray unreadable;
};

// Lock and file access for one operation. No function may call another of this store while its
// Access is alive: the second would wait on the same lock for ten seconds and give up.
class Access {
public:
    explicit Access(const QString& folder)
        : m_path(QDir(folder).filePath(FinanceAutoStore::fileName)),
          m_lock(QDir(folder).filePath(FinanceAutoStore::lockName))
    {
        // A lock left by a crashed process is taken over; a living holder is
        // waited for, however long it has held the lock.
        m_lock.setStaleLockTime(0);
        m_locked = m_lock.tryLock(lockWaitMs);
        if (!m_locked)
            qCWarning(logAuto) << "the automatic recording file stays locked:" << m_lock.error();
    }

    // Must be checked before load or write, which do not check it themselves.
    bool locked() const { return m_locked; }
    const QString& path() const { return m_path; }

    // Tells three failures apart: no file leaves exists false, a file that cannot be opened sets
    // only exists, and one that does not decode also hands over its bytes.
    Loaded load() const
    {
        Loaded loaded;
        QFile file(m_path);
        if (!file.exists())
            return loaded;
        loaded.exists = true;
        if (!file.open(QIODevice::ReadOnly))
            return loaded;
        const QByteArray bytes = file.readAll();
        try {
            loaded.state = FinanceAutoState::decode(bytes);
        } catch (const JsonDecodingError& error) {
            qCWarning(logAuto) << "the automatic recording file does not read:" << error.what();
            loaded.unreadable = bytes;
        }
        return loaded;
    }

    bool write(const FinanceAutoState& state) const { return replace(m_path, state.encoded()); }

    // Keeps what an unreadable file said beside it, under its own name.
    void setAside(const QByteArray& bytes) const
    {
        // The time in the name keeps a new copy from replacing one set aside earlier.
        const QString name = FinanceAutoStore::setAsidePrefix
                             + QString::number(QDateTime::currentMSecsSinceEpoch()) + QStringLiteral(".json");
        if (!replace(QFileInfo(m_path).dir().filePath(name), bytes))
            qCWarning(logAuto) << "the unreadable automatic recording file could not be set aside";
    }

private:
    static bool replace(const QString& path, const QByteArray& bytes)
    {
        if (const std::optional<FileFailure> failure = PrivateFile::save(path, bytes)) {
            qCWarning(logAuto) << "the automatic recording file was not written:" << failure->message();
            return false;
        }
        return true;
    }

    QString m_path;
    QLockFile m_lock;
    bool m_locked = false;
};

// A state that is missing or did not read belongs to nobody, so callers may use the state's fields
// once this is true.
bool sameOwner(const std::optional<FinanceAutoState>& state, const QString& ownerId)
{
    return state && state->ownerId == ownerId;
}

FinanceAutoStore::Outcome outcome(FinanceAutoStore::Outcome::Kind kind)
{
    return {kind, std::nullopt, std::nullopt};
}

}  // namespace finance_auto_store

namespace FinanceAutoStore {

namespace store = finance_auto_store;

std::optional<FinanceAutoState> read(const std::optional<QString>& folder)
{
    if (!folder)
        return std::nullopt;
    const store::Access access(*folder);
    return access.locked() ? access.load().state : std::nullopt;
}

// False also covers a missing file and a lock not obtained, so it does not prove that the file
// reads.
bool unreadable(const std::optional<QString>& folder)
{
    if (!folder)
        return false;
    const store::Access access(*folder);
    if (!access.locked())
        return false;
    const store::Loaded loaded = access.load();
    return loaded.exists && !loaded.state;
}

void publish(const QString& ownerId, const QString& locale, bool enabled,
             const std::optional<FinanceAutoRecord::Config>& config, const std::optional<QString>& folder)
{
    if (!folder)
        return;
    const store::Access access(*folder);
    if (!access.locked())
        return;
    const store::Loaded loaded = access.load();
    // The queue and the old settings carry over only for the same owner; another user starts with
    // neither.
    const bool same = store::sameOwner(loaded.state, ownerId);
    FinanceAutoState next{ownerId, locale, enabled, config, {}};
    // No config means "not known now", so the last one is kept and recording can go on.
    if (!config && same)
        next.config = loaded.state->config;
    if (same)
        next.pending = loaded.state->pending;
    // Records that did not read stay for whoever can recover them.
    if (loaded.state)
        next.setAside = loaded.state->setAside;
    // An unchanged state is not written again.
    if (loaded.state && *loaded.state == next)
        return;
    // Has to come before the write, which replaces the only copy of these bytes.
    if (loaded.exists && !loaded.state && !loaded.unreadable.isEmpty())
        access.setAside(loaded.unreadable);
    if (!access.write(next))
        qCWarning(store::logAuto) << "the automatic recording file could not be written";
}

// Once the file is gone, record reports signedOut until the next publish.
void erase(const std::optional<QString>& folder)
{
    if (!folder)
        return;
    const store::Access access(*folder);
    if (access.locked())
        QFile::remove(access.path());
}

// The entries stay in the file until acknowledge names their ids, so a caller that stops halfway
// gets them again.
QList<FinanceOutbox::Entry> pending(const QString& ownerId, const std::optional<QString>& folder)
{
    if (!folder)
        return {};
    const store::Access access(*folder);
    if (!access.locked())
        return {};
    const std::optional<FinanceAutoState> state = access.load().state;
    return store::sameOwner(state, ownerId) ? state->pending : QList<FinanceOutbox::Entry>{};
}

void acknowledge(const QSet<QString>& ids, const QString& ownerId, const std::optional<QString>& folder)
{
    if (!folder)
        return;
    const store::Access access(*folder);
    if (!access.locked())
        return;
    // Loaded afresh under the lock, so records queued since the caller asked for pending are kept;
    // only the named ids go.
    std::optional<FinanceAutoState> state = access.load().state;
    if (!store::sameOwner(state, ownerId))
        return;
    state->pending.removeIf([&](const FinanceOutbox::Entry& entry) { return ids.contains(entry.id); });
    access.write(*state);
}

Outcome record(const FinanceAutoRecord::Event& event, const QString& id, const QDateTime& now,
               const std::optional<QString>& folder)
{
    using Kind = Outcome::Kind;
    // A date outside the readable range is refused here, because the entry would not decode on the
    // next load and would end up set aside.
    if (!folder || !FinanceDates::readable(event.at) || !FinanceDates::readable(now))
        return store::outcome(Kind::failed);
    const store::Access access(*folder);
    if (!access.locked())
        return store::outcome(Kind::failed);
    const store::Loaded loaded = access.load();
    std::optional<FinanceAutoState> state = loaded.state;
    if (!state)
        return store::outcome(loaded.exists ? Kind::unreadable : Kind::signedOut);
    if (!state->enabled)
        return store::outcome(Kind::disabled);
    if (!state->config)
        return store::outcome(Kind::noAccounts);
    const FinanceAutoRecord::Decision decision = FinanceAutoRecord::decide(event, *state->config);
    if (decision.kind == FinanceAutoRecord::Decision::Kind::noAccounts)
        return store::outcome(Kind::noAccounts);
    if (decision.kind == FinanceAutoRecord::Decision::Kind::otherSource)
        return store::outcome(Kind::otherSource);
    // Checked before duplicates are looked for, so a repeated payment on a full queue reports
    // full.
    if (state->pending.size() >= limit)
        return store::outcome(Kind::full);
    FinanceAutoRecord::Record record = *decision.record;
    QList<FinanceAutoRecord::Side> sides;
    for (const FinanceOutbox::Entry& entry : std::as_const(state->pending))
        sides.append(FinanceAutoRecord::side(entry));
    const FinanceAutoRecord::Side side{Components::Schemas::toRaw(event.source), event.at, record.sourceKey};
    // A possible duplicate from the other source is still queued, only marked for review; the
    // entry already waiting is not changed.
    if (FinanceAutoRecord::resolve(side, sides).kind == FinanceAutoRecord::Resolution::Kind::review)
        record = record.reviewed();
    // Works on a copy of the queue. If addAuto refuses the entry, the function returns before
    // writing and the file stays as it was.
    FinanceOutbox outbox(state->pending);
    if (!outbox.addAuto(record.draft(event.at), id, event.source, record.sourceKey, record.needsReview, now))
        return store::outcome(Kind::duplicate);
    state->pending = outbox.entries();
    // Success is reported only after the write, so a recorded or review outcome means the entry is
    // in the file.
    if (!access.write(*state))
        return store::outcome(Kind::failed);
    // The flag may come from build or from the duplicate check above; either one gives review.
    return {record.needsReview ? Kind::review : Kind::recorded, record, std::nullopt};
}

}  // namespace FinanceAutoStore
