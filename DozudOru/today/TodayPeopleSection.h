#pragma once

#include "api/records/MemberPresence.h"
#include "api/records/PresenceState.h"

#include <QtWidgets/QWidget>

#include <functional>

class QPushButton;

// "Who's doing what": one row per person around the user, with the avatar,
// the name and the status line; a row opens that person's tasks.
class TodayPeopleSection : public QWidget {
    Q_OBJECT
public:
    TodayPeopleSection(const QList<MemberPresence>& around, std::function<void(const MemberPresence&)> open,
                       QWidget* parent = nullptr);

    // The user's own row, first in the board's card: the figure (with an
    // avatar), the own status, and a chevron; it opens the status sheet.
    struct Own {
        PresenceState presence;
        std::optional<AvatarTraits> avatar;
        std::function<void()> open;
    };
    // The own row alone ("today.ownStatus"), as the list layout shows it
    // under the mine-only switch.
    static QPushButton* ownRow(const Own& own, QWidget* parent);
    // The board's people card, shown also with nobody around: its header,
    // then the own row and a row per person in one card.
    TodayPeopleSection(const QString& header, const Own& own, const QList<MemberPresence>& around,
                       std::function<void(const MemberPresence&)> open, QWidget* parent = nullptr);
};
