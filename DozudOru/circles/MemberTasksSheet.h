#pragma once

#include "api/records/Item.h"
#include "api/records/MemberPresence.h"
#include "design-system/ui/Screen.h"

#include <functional>

class LocalStore;
class QListWidget;

// The open tasks of one member of the user's circles, in one island or in
// all (an empty `spaceId`): what is assigned to them, earliest due first.
// Choosing one hands it to `onOpen`.
class MemberTasksSheet : public Screen {
    Q_OBJECT
public:
    MemberTasksSheet(LocalStore& store, MemberPresence person, QString spaceId, std::function<void(const Item&)> onOpen,
                     QWidget* parent = nullptr);

    const QList<Item>& items() const { return items_; }
    // The member's open items of the island (all islands for an empty id).
    static QList<Item> tasksOf(const QList<Item>& open, const QString& userId, const QString& spaceId);

private:
    QList<Item> items_;
    std::function<void(const Item&)> onOpen_;
    QListWidget* list_;
};
