#pragma once

#include "api/schema/Schemas/TalkConfig.h"
#include "api/schema/Schemas/TalkPerson.h"
#include "api/schema/Schemas/TalkThread.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// One titled group of the chat list.
struct TalkListSection {
    QString title;
    QList<Components::Schemas::TalkThread> threads;
};

// How the chat list groups, filters and pins its threads. The filters are
// "all", "circles", "direct" and "unread".
namespace TalkListRules {

// At most this many chats are pinned.
constexpr int pinLimit = 10;

QStringList filters();
QString filterTitle(const QString& filter);
QString emptyText(const QString& filter);

// The pinned chats (under "all" and "unread") in pin order, then circles,
// islands, direct chats, groups and meetings in the service's order, those
// without any message last; empty sections are left out.
QList<TalkListSection> sections(const QList<Components::Schemas::TalkThread>& threads, const QString& filter);
// The ids of the pinned threads in pin order.
QStringList pinnedIds(const QList<Components::Schemas::TalkThread>& threads);
// The pin list after pinning or unpinning a chat; none when a new pin
// would pass the limit.
std::optional<QStringList> togglePin(QStringList pinned, const QString& threadId);
// The pin list after dropping one pinned chat onto another; none when
// nothing moves.
std::optional<QStringList> movePin(QStringList pinned, const QString& dragged, const QString& target);
// Under "direct" with chats on: the contacts without a direct chat yet.
QList<Components::Schemas::TalkPerson> contactsWithoutChat(const QList<Components::Schemas::TalkThread>& threads,
                                                           const QList<Components::Schemas::TalkPerson>& contacts,
                                                           const QString& filter,
                                                           const std::optional<Components::Schemas::TalkConfig>& config);

}  // namespace TalkListRules
