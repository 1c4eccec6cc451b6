/*
 * Turns the loaded threads into the titled sections of the chat list, and works out pin lists and
 * the contacts offered for a first chat. Everything here works on the lists passed in and returns
 * new ones, so nothing is remembered between calls. sections() walks the table from kindSections()
 * and asks allows() about each place in it, which ties those two together by index. Pin order
 * comes from one helper, so the pinned section and pinnedIds() agree.
 */
#include "DozudOru/talk/TalkListRules.h"

#include "l10n/engine/L10n.h"
#include "l10n/generated/Talk.h"

#include <QtCore/QSet>

#include <algorithm>

using Components::Schemas::TalkConfig;
using Components::Schemas::TalkPerson;
using Components::Schemas::TalkThread;
using Components::Schemas::TalkThreadKind;

namespace talk_list_rules {

const QString all = QStringLiteral("all");
const QString circles = QStringLiteral("circles");
const QString direct = QStringLiteral("direct");
const QString unread = QStringLiteral("unread");

// A section is chosen by kind and meetings together: the group kind stands in the table twice and
// only the flag tells the two apart.
struct KindSection {
    QString title;
    TalkThreadKind kind;
    bool meetings;
};

// The order here is the order on screen and also the index that allows() tests, so a new entry in
// front of the direct chats shifts what the filters show. The list is built on each call, which
// looks the titles up again.
QList<KindSection> kindSections()
{
    return {{L10n::Talk::Sections::circles(), TalkThreadKind::circle, false},
            {L10n::Talk::Sections::islands(), TalkThreadKind::space, false},
            {L10n::Talk::Sections::direct(), TalkThreadKind::direct, false},
            {L10n::Talk::Sections::groups(), TalkThreadKind::group, false},
            {L10n::string(QStringLiteral("talk.sections.meetings")), TalkThreadKind::group, true}};
}

// Which kind sections a filter shows, by their place in kindSections().
bool allows(const QString& filter, int section)
{
    if (filter == all || filter == unread)
        return true;
    // Places 0 and 1 are circles and islands.
    if (filter == circles)
        return section < 2;
    // Places 2 to 4: the "direct" filter lets groups and meetings through as well as direct chats.
    return section >= 2;
}

QList<TalkThread> pinnedInOrder(const QList<TalkThread>& threads)
{
    QList<TalkThread> pinned;
    for (const TalkThread& thread : threads) {
        if (thread.pin)
            pinned.append(thread);
    }
    // Pins 2, 0, 1 come out as 0, 1, 2, and equal pins keep their list order.
    std::stable_sort(pinned.begin(), pinned.end(),
                     [](const TalkThread& a, const TalkThread& b) { return a.pin.value_or(0) < b.pin.value_or(0); });
    return pinned;
}

// Chats with a message first, then the rest, each in list order.
QList<TalkThread> withMessagesFirst(QList<TalkThread> threads)
{
    // The stable form keeps the service's order inside both halves; a plain partition could
    // shuffle them.
    std::stable_partition(threads.begin(), threads.end(),
                          [](const TalkThread& thread) { return thread.lastMessage.has_value(); });
    return threads;
}

}  // namespace talk_list_rules

namespace TalkListRules {

using namespace talk_list_rules;

QStringList filters()
{
    return {all, circles, direct, unread};
}

QString filterTitle(const QString& filter)
{
    if (filter == circles)
        return L10n::Talk::Filters::circles();
    if (filter == direct)
        return L10n::Talk::Filters::direct();
    if (filter == unread)
        return L10n::Talk::Filters::unread();
    return L10n::Talk::Filters::all();
}

QString emptyText(const QString& filter)
{
    if (filter == circles)
        return L10n::Talk::emptyCircles();
    if (filter == direct)
        return L10n::Talk::emptyDirect();
    if (filter == unread)
        return L10n::Talk::emptyUnread();
    return L10n::Talk::empty();
}

QList<TalkListSection> sections(const QList<TalkThread>& threads, const QString& filter)
{
    const bool unreadOnly = filter == unread;
    // Under "circles" and "direct" a pinned chat stays among its kind. Where pins stand apart, the
    // same flag drops them from the kind sections below, so no chat is listed twice.
    const bool pinsApart = filter == all || unreadOnly;
    QList<TalkListSection> result;
    if (pinsApart) {
        QList<TalkThread> pinned;
        for (const TalkThread& thread : pinnedInOrder(threads)) {
            if (!unreadOnly || thread.unread > 0)
                pinned.append(thread);
        }
        if (!pinned.isEmpty())
            result.append({L10n::Talk::Sections::pinned(), pinned});
    }
    const QList<KindSection> kinds = kindSections();
    for (int i = 0; i < kinds.size(); ++i) {
        if (!allows(filter, i))
            continue;
        QList<TalkThread> members;
        for (const TalkThread& thread : threads) {
            // An absent bookingMeeting counts as false. An unpinned group with no flag and unread
            // 0 lands in the groups under "all", and nowhere under "unread".
            if (thread.kind == kinds[i].kind && thread.bookingMeeting.value_or(false) == kinds[i].meetings
                && (!unreadOnly || thread.unread >= 1) && (!pinsApart || !thread.pin))
                members.append(thread);
        }
        if (!members.isEmpty())
            result.append({kinds[i].title, withMessagesFirst(members)});
    }
    return result;
}

QStringList pinnedIds(const QList<TalkThread>& threads)
{
    QStringList ids;
    for (const TalkThread& thread : pinnedInOrder(threads))
        ids.append(thread.id);
    return ids;
}

std::optional<QStringList> togglePin(QStringList pinned, const QString& threadId)
{
    // Removing comes before the limit check, so a full list can still be unpinned.
    if (pinned.removeAll(threadId) > 0)
        return pinned;
    // With 9 pins a new chat becomes the tenth; with 10 it is refused.
    if (pinned.size() >= pinLimit)
        return std::nullopt;
    pinned.append(threadId);
    return pinned;
}

std::optional<QStringList> movePin(QStringList pinned, const QString& dragged, const QString& target)
{
    const qsizetype from = pinned.indexOf(dragged);
    const qsizetype to = pinned.indexOf(target);
    if (dragged == target || from < 0 || to < 0)
        return std::nullopt;
    // The dragged chat takes the target's index: in a, b, c, dropping a on c gives b, c, a, and
    // dropping c on a gives c, a, b.
    pinned.move(from, to);
    return pinned;
}

QList<TalkPerson> contactsWithoutChat(const QList<TalkThread>& threads, const QList<TalkPerson>& contacts,
                                      const QString& filter, const std::optional<TalkConfig>& config)
{
    // Without a config, as before it has loaded, no contacts are offered.
    if (filter != direct || !config || !config->chats)
        return {};
    QSet<QString> peers;
    for (const TalkThread& thread : threads) {
        if (thread.peer)
            peers.insert(thread.peer->id);
    }
    QList<TalkPerson> result;
    for (const TalkPerson& person : contacts) {
        if (!peers.contains(person.id))
            result.append(person);
    }
    return result;
}

}  // namespace TalkListRules
