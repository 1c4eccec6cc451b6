#pragma once

#include "api/records/Item.h"
#include "api/records/MemberPresence.h"
#include "design-system/ui/Screen.h"

#include <functional>

class AppData;
class QListWidget;

// The open tasks of one member of the user's circles, earliest due first:
// opened from an island, those of the island under "Here" and then those
// on other islands; opened from nowhere in particular (an empty `spaceId`),
// all in one list. Each is an item row: its check completes or reopens the
// item, a choice elsewhere on the row hands it to `onOpen`.
class MemberTasksSheet : public Screen {
    Q_OBJECT
public:
    MemberTasksSheet(AppData& data, MemberPresence person, QString spaceId, std::function<void(const Item&)> onOpen,
                     QWidget* parent = nullptr);

    // The items in the order listed: the island's, then the others.
    const QList<Item>& items() const { return items_; }
    // The member's open items of the island (all islands for an empty id).
    static QList<Item> tasksOf(const QList<Item>& open, const QString& userId, const QString& spaceId);
    // The member's open items on other islands than this one.
    static QList<Item> tasksElsewhere(const QList<Item>& open, const QString& userId, const QString& spaceId);

private:
    void addHeader(const QString& title);
    void addRows(const QList<Item>& items);
    void toggle(const Item& item);
    void open(int at);

    AppData& data_;
    QList<Item> items_;
    std::function<void(const Item&)> onOpen_;
    QListWidget* list_;
};
