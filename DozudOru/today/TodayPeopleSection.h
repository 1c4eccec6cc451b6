#pragma once

#include "api/records/MemberPresence.h"

#include <QtWidgets/QWidget>

#include <functional>

// "Who's doing what": one row per person around the user, with the avatar,
// the name and the status line; a row opens that person's tasks.
class TodayPeopleSection : public QWidget {
    Q_OBJECT
public:
    TodayPeopleSection(const QList<MemberPresence>& around, std::function<void(const MemberPresence&)> open,
                       QWidget* parent = nullptr);
};
