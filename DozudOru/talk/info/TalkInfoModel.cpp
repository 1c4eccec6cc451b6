/*
 * Backs a chat's information sheet: it turns actions into service calls and the chat record into
 * the plain answers the widgets show. The actions that reach the service pass through perform,
 * which admits one at a time, and run, which awaits the work, raises the revision on success and
 * then releases the sheet. The work puts a returned record in with store, so changed goes out
 * while busy_ is still set and again once run has ended. Coroutines hold the model by QPointer,
 * because it may be destroyed while a request is under way.
 */
#include "DozudOru/talk/info/TalkInfoModel.h"

#include "DozudOru/app/AppData.h"
#include "api/schema/Schemas/TalkInviteLink.h"
#include "api/schema/Schemas/TalkMuteResult.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Talk.h"

#include <QtCore/QTextBoundaryFinder>

using Components::Schemas::TalkMemberSettings;
using Components::Schemas::TalkPerson;
using Components::Schemas::TalkRole;
using Components::Schemas::TalkThread;
using Components::Schemas::TalkThreadKind;
using Components::Schemas::UpdateTalkThreadBody;

TalkInfoModel::TalkInfoModel(AppData& data, QString threadId, QObject* parent)
    : QObject(parent), data_(&data), threadId_(std::move(threadId))
{
}

ZazorClient TalkInfoModel::client() const
{
    return data_->client();
}

QString TalkInfoModel::me() const
{
    return data_ ? data_->userId() : QString();
}

// Keeps the typed text only; nothing is sent until saveTitle. The equality check spares the sheet
// a full refresh when the text is already here.
void TalkInfoModel::setTitle(const QString& title)
{
    if (title_ == title)
        return;
    title_ = title;
    Q_EMIT changed();
}

// The sheet's refresh hands ai() to the AI section, and the section's stateChanged leads back
// here. Ignoring an equal state keeps that circle from running on.
void TalkInfoModel::setAi(const std::optional<Components::Schemas::TalkAiState>& ai)
{
    if (ai_ == ai)
        return;
    ai_ = ai;
    Q_EMIT changed();
}

bool TalkInfoModel::managerView() const
{
    return thread_ && thread_->canManage.value_or(false) && thread_->kind != TalkThreadKind::direct;
}

bool TalkInfoModel::isOwner() const
{
    // Nobody signed in and no owner named count as the same person.
    return thread_ && thread_->ownerId.value_or(QString()) == me();
}

// Spaces around the name are no edit: with "Team" saved, typing "Team " shows no Save. A cleared
// field does show it, and saveEnabled then keeps it off.
bool TalkInfoModel::showsSave() const
{
    return managerView() && title_.trimmed() != thread_->title;
}

bool TalkInfoModel::saveEnabled() const
{
    return showsSave() && !title_.trimmed().isEmpty();
}

// Counts as visible before the chat is loaded and when the record leaves the field out.
bool TalkInfoModel::historyVisible() const
{
    return !thread_ || thread_->historyVisible.value_or(true);
}

int TalkInfoModel::memberCount() const
{
    return thread_ ? int(thread_->members.size()) : 0;
}

// Without a limit in the record the count stands in for it, so five members give 5 and 5. Removed
// people are not counted.
int TalkInfoModel::memberLimit() const
{
    return thread_ && thread_->memberLimit ? int(*thread_->memberLimit) : memberCount();
}

QList<TalkPerson> TalkInfoModel::people() const
{
    if (!thread_)
        return {};
    return thread_->members + thread_->excludedMembers.value_or(QList<TalkPerson>());
}

// Returns a copy of the first matching entry. An empty result can mean no chat yet, no settings
// list or no entry for this person.
std::optional<TalkMemberSettings> TalkInfoModel::settings(const QString& userId) const
{
    if (!thread_ || !thread_->memberSettings)
        return std::nullopt;
    for (const TalkMemberSettings& entry : *thread_->memberSettings) {
        if (entry.userId == userId)
            return entry;
    }
    return std::nullopt;
}

// The order decides: a removed guest is captioned as removed, not as a guest, and the role is
// named only when neither applies.
std::optional<QString> TalkInfoModel::caption(const QString& userId) const
{
    const std::optional<TalkMemberSettings> entry = settings(userId);
    if (!entry)
        return std::nullopt;
    if (entry->excluded)
        return L10n::Talk::Info::excluded();
    if (entry->guest)
        return L10n::Talk::Info::guest();
    return L10n::string(QStringLiteral("talk.info.roles.") + Components::Schemas::toRaw(entry->role));
}

bool TalkInfoModel::canOpenMember(const QString& userId) const
{
    const std::optional<TalkMemberSettings> entry = settings(userId);
    // An entry can only come from a loaded chat, so thread_ may be dereferenced once entry is
    // known to be set.
    if (!entry || !thread_->canManage.value_or(false) || entry->role == TalkRole::owner)
        return false;
    // An admin who is not the owner can open plain members but not other admins; the owner can
    // open both.
    return isOwner() || entry->role != TalkRole::admin;
}

bool TalkInfoModel::hasInvite() const
{
    return link_ || (thread_ && thread_->inviteExpiresAt);
}

QCoro::Task<> TalkInfoModel::load()
{
    const QPointer<TalkInfoModel> self(this);
    const ZazorClient caller = client();
    try {
        const TalkThread loaded = co_await caller.talkThread(threadId_);
        // The model may have been deleted during the wait, so no member is touched before this
        // check.
        if (!self)
            co_return;
        thread_ = loaded;
        // Replaces whatever has been typed so far with the saved name. Records that arrive through
        // store leave title_ alone.
        title_ = loaded.title;
    } catch (const std::exception&) {
        if (!self)
            co_return;
        failed_ = true;
    }
    Q_EMIT changed();
}

// A failed request does not set failed_; it leaves state empty, which clears the AI state shown
// before.
QCoro::Task<> TalkInfoModel::loadAi()
{
    const QPointer<TalkInfoModel> self(this);
    const ZazorClient caller = client();
    std::optional<Components::Schemas::TalkAiState> state;
    try {
        state = co_await caller.talkAi(threadId_);
    } catch (const std::exception&) {
    }
    if (!self)
        co_return;
    ai_ = state;
    Q_EMIT changed();
}

// A call made while busy_ is set is dropped, not queued. The flags change and changed goes out
// before the work starts, so the sheet is already disabled when the request leaves.
void TalkInfoModel::perform(Work work)
{
    if (busy_)
        return;
    busy_ = true;
    failed_ = false;
    Q_EMIT changed();
    run(QPointer<TalkInfoModel>(this), std::move(work));
}

// Static, with work taken by value: the coroutine's frame then owns the closure, and the captures
// that the work reads after each wait stay alive even if the model does not.
QCoro::Task<> TalkInfoModel::run(QPointer<TalkInfoModel> self, Work work)
{
    const QPointer<AppData> data = self->data_;
    bool succeeded = false;
    try {
        co_await work();
        succeeded = true;
    } catch (const std::exception&) {
    }
    // Uses its own pointer to the data, so a change that succeeded is announced even when the
    // sheet was closed meanwhile.
    if (succeeded && data)
        data->raise(AppData::Revision::talk);
    if (!self)
        co_return;
    self->failed_ = !succeeded;
    self->busy_ = false;
    Q_EMIT self->changed();
}

void TalkInfoModel::store(const TalkThread& thread)
{
    thread_ = thread;
    Q_EMIT changed();
}

// The client and the id are copied into the closure, so the request does not depend on the model
// still being there.
void TalkInfoModel::update(const UpdateTalkThreadBody& body)
{
    const QPointer<TalkInfoModel> self(this);
    perform([self, body, caller = client(), id = threadId_]() -> QCoro::Task<> {
        const TalkThread answer = co_await caller.updateTalkThread(id, body);
        if (self)
            self->store(answer);
    });
}

// Counts grapheme clusters, while position() is an offset in UTF-16 units. A name of 80 emoji made
// of two units each is thus kept whole at 160 units, and the cut never splits a character.
QString TalkInfoModel::savedTitle(const QString& typed)
{
    const QString trimmed = typed.trimmed();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, trimmed);
    int characters = 0;
    while (finder.toNextBoundary() != -1) {
        if (++characters == titleLimit)
            return trimmed.left(finder.position());
    }
    return trimmed;
}

void TalkInfoModel::saveTitle()
{
    if (!saveEnabled())
        return;
    UpdateTalkThreadBody body;
    body.title = savedTitle(title_);
    update(body);
}

void TalkInfoModel::toggleMute()
{
    if (!thread_)
        return;
    const QPointer<TalkInfoModel> self(this);
    // The wanted state is fixed at the click and sent as such, not as a request to flip whatever
    // the service holds.
    const bool muted = !thread_->muted;
    perform([self, muted, caller = client(), id = threadId_]() -> QCoro::Task<> {
        const Components::Schemas::TalkMuteResult answer = co_await caller.muteTalkThread(id, muted);
        if (self && self->thread_) {
            TalkThread shown = *self->thread_;
            shown.muted = answer.muted;
            self->store(shown);
        }
        // The rest of the chat may have changed too; a reload that fails
        // keeps what the change's answer showed, and a reload that is older
        // than the change never takes its mute state back.
        try {
            TalkThread fresh = co_await caller.talkThread(id);
            fresh.muted = answer.muted;
            if (self)
                self->store(fresh);
        } catch (const std::exception&) {
        }
    });
}

void TalkInfoModel::setHistoryVisible(bool visible)
{
    UpdateTalkThreadBody body;
    body.historyVisible = visible;
    update(body);
}

void TalkInfoModel::setDefaultRight(TalkRight right, bool enabled)
{
    const QPointer<TalkInfoModel> self(this);
    perform([self, right, enabled, caller = client(), id = threadId_]() -> QCoro::Task<> {
        // No user id here means the chat's default rights; setMemberRight makes the same call with
        // an id.
        const TalkThread answer = co_await caller.setTalkPermission(id, std::nullopt, TalkRights::raw(right), enabled);
        if (self)
            self->store(answer);
    });
}

void TalkInfoModel::setMemberRight(TalkRight right, bool enabled, const QString& userId)
{
    const QPointer<TalkInfoModel> self(this);
    perform([self, right, enabled, userId, caller = client(), id = threadId_]() -> QCoro::Task<> {
        const TalkThread answer = co_await caller.setTalkPermission(id, userId, TalkRights::raw(right), enabled);
        if (self)
            self->store(answer);
    });
}

void TalkInfoModel::resetRights(const QString& userId)
{
    const QPointer<TalkInfoModel> self(this);
    perform([self, userId, caller = client(), id = threadId_]() -> QCoro::Task<> {
        const TalkThread answer = co_await caller.resetTalkPermissions(id, userId);
        if (self)
            self->store(answer);
    });
}

// Only the role is filled in, and setExcluded likewise fills in only the removal flag, so each
// request names the one thing it changes.
void TalkInfoModel::setAdmin(const QString& userId, bool admin)
{
    UpdateTalkThreadBody::MemberPayload member;
    member.userId = userId;
    member.role = admin ? UpdateTalkThreadBody::MemberPayload::RolePayload::admin
                        : UpdateTalkThreadBody::MemberPayload::RolePayload::member;
    UpdateTalkThreadBody body;
    body.member = member;
    update(body);
}

void TalkInfoModel::setExcluded(const QString& userId, bool excluded)
{
    UpdateTalkThreadBody::MemberPayload member;
    member.userId = userId;
    member.excluded = excluded;
    UpdateTalkThreadBody body;
    body.member = member;
    update(body);
}

QUrl TalkInfoModel::webAddress()
{
    return QUrl(QStringLiteral("https://zazor.app/"));
}

// Adds the slash a base may lack, so that the path does not run into the host. A base without a
// scheme gives a relative URL, which can be valid, hence the separate scheme check.
std::optional<QUrl> TalkInfoModel::inviteLink(const QUrl& base, const QString& token)
{
    QString text = base.toString();
    if (!text.endsWith(QLatin1Char('/')))
        text += QLatin1Char('/');
    const QUrl link(text + QStringLiteral("talk/join?token=") + token, QUrl::StrictMode);
    if (!link.isValid() || link.scheme().isEmpty())
        return std::nullopt;
    return link;
}

void TalkInfoModel::createLink()
{
    if (!thread_)
        return;
    const QPointer<TalkInfoModel> self(this);
    perform([self, caller = client(), id = threadId_]() -> QCoro::Task<> {
        const Components::Schemas::TalkInviteLink invite = co_await caller.createTalkInvite(id);
        if (self) {
            // Set before the second request, so the new link is shown even if the reload throws
            // and the action ends as failed.
            self->link_ = inviteLink(webAddress(), invite.token);
            Q_EMIT self->changed();
        }
        const TalkThread fresh = co_await caller.talkThread(id);
        if (self)
            self->store(fresh);
    });
}

void TalkInfoModel::revokeLink()
{
    if (!thread_)
        return;
    const QPointer<TalkInfoModel> self(this);
    perform([self, caller = client(), id = threadId_]() -> QCoro::Task<> {
        co_await caller.revokeTalkInvite(id);
        if (self) {
            // Forgets the link as soon as the service has revoked it; the expiry that hasInvite
            // also looks at is replaced by the reload below.
            self->link_.reset();
            Q_EMIT self->changed();
        }
        const TalkThread fresh = co_await caller.talkThread(id);
        if (self)
            self->store(fresh);
    });
}
