/*
 * Holds the state of a new poll and sends it. The setters change one field and emit changed(),
 * which the sheet answers by reading everything again, so there are no finer signals. canSend()
 * gates both the button and send(). send() copies what it needs before it waits, because the model
 * may be destroyed before the answer comes.
 */
#include "DozudOru/calendar/polls/CreatePollModel.h"

#include "DozudOru/main/Haptics.h"
#include "ZazorKit/session/Session.h"
#include "api/schema/Schemas/CreatePollBody.h"
#include "platform/clock/Clock.h"

#include <QtCore/QTextBoundaryFinder>
#include <QtCore/QTimeZone>

using Components::Schemas::CreatePollBody;
using Components::Schemas::DatePoll;

namespace create_poll_model {

// The first `count` characters as a reader counts them (a letter with its
// marks, an emoji with its joiners, one each).
QString firstCharacters(const QString& text, int count)
{
    // Boundary positions count UTF-16 units, as left() does, so the cut never splits a surrogate
    // pair. With count 120, "ab" gives boundaries 1 and 2, then -1, and comes back whole.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int seen = 0;
    while (finder.toNextBoundary() != -1) {
        if (++seen == count)
            return text.left(finder.position());
    }
    return text;
}

// Spaces and tabs only, at both ends.
QString withoutBlanks(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (start < end && blank(text[start]))
        ++start;
    // For text of blanks alone, start has already reached end, so this loop does not run and the
    // result is empty.
    while (end > start && blank(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}

}  // namespace create_poll_model

using namespace create_poll_model;

CreatePollModel::CreatePollModel(Session& session, Clock& clock, FamilyCircle circle,
                                 QList<CircleBusyMath::Span> windows, OnCreated onCreated, QObject* parent)
    : QObject(parent), session_(&session), clock_(clock), circle_(std::move(circle)), windows_(std::move(windows)),
      onCreated_(std::move(onCreated))
{
}

bool CreatePollModel::tooMany() const
{
    // Members who are not active don't count: ten active ones pass, eleven don't.
    return std::count_if(circle_.members.cbegin(), circle_.members.cend(),
                         [](const FamilyCircleMember& member) { return member.isActive(); })
           > maxParticipants;
}

QString CreatePollModel::trimmedTitle() const
{
    // Trimmed on reading, not in setTitle(): otherwise the sheet would write "Park" back over a
    // typed "Park " and swallow the space before the next word.
    return withoutBlanks(title_);
}

bool CreatePollModel::canSend() const
{
    return !sending_ && !tooMany() && windows_.size() >= 2 && !trimmedTitle().isEmpty();
}

void CreatePollModel::setTitle(const QString& title)
{
    const QString kept = firstCharacters(title, maxTitleLength);
    if (kept == title_)
        return;
    title_ = kept;
    Q_EMIT changed();
}

void CreatePollModel::removeWindow(int index)
{
    if (index < 0 || index >= windows_.size())
        return;
    windows_.removeAt(index);
    Q_EMIT changed();
}

void CreatePollModel::setDeadlineDays(int days)
{
    deadlineDays_ = days;
    Q_EMIT changed();
}

QCoro::Task<bool> CreatePollModel::send()
{
    if (!canSend() || !session_)
        co_return false;
    // Set before the first suspension, so a second send() during the wait fails canSend().
    sending_ = true;
    failed_ = false;
    Q_EMIT changed();

    CreatePollBody body;
    body.circleId = circle_.id;
    body.title = trimmedTitle();
    for (const auto& window : windows_)
        body.options.append({window.start, window.end});
    // Zero days leaves the deadline unset; 3 gives now plus 259200 seconds.
    if (deadlineDays_ > 0)
        body.deadline = clock_.now().addSecs(qint64(deadlineDays_) * 86400);
    body.timeZone = QString::fromUtf8(QTimeZone::systemTimeZoneId());

    QPointer<CreatePollModel> self(this);
    const ZazorClient client = session_->client();
    // The poll is handed on even when the sheet closed meanwhile.
    const OnCreated onCreated = onCreated_;
    std::optional<DatePoll> created;
    try {
        created = co_await client.createPoll(body);
    } catch (...) {
    }
    Haptics::tap();
    if (created && onCreated)
        onCreated(*created);
    // From here on members are touched, so a destroyed model must leave first.
    if (!self)
        co_return bool(created);
    failed_ = !created;
    sending_ = false;
    Q_EMIT changed();
    co_return bool(created);
}
