#pragma once

#include "DozudOru/spaces/SpaceViewMode.h"
#include "ZazorKit/tasks/ItemOrder.h"
#include "api/records/Item.h"
#include "api/records/Look.h"
#include "api/records/Space.h"
#include "design-system/ui/KeyedTasks.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>

#include <optional>

class AppData;
class ItemsModel;

// The state and the actions of one island's items screen: the list model
// of the island's items, the composer with the due date read out of the
// typed text and its undo, the moves, completion and deletion of rows, the
// options menu (quick add, favourite, sort, rename), the look and rename
// sheets and the list-or-world choice.
//
// The island shown is the latest copy that came back from the favourite
// request, a sheet or the room; it wins over the one the screen was opened
// with for as long as the screen lives.
class SpaceItemsModel : public QObject {
    Q_OBJECT
public:
    // The due date read out of the last added text.
    struct ParsedNotice {
        QString title;  // the text as typed
        QString due;    // the line shown
        // The item the add made, found by its identity (never by title).
        std::optional<QString> itemId;
        bool operator==(const ParsedNotice&) const = default;
    };

    SpaceItemsModel(Space space, AppData& data, QObject* parent = nullptr);

    const Space& space() const { return edited_ ? *edited_ : space_; }
    AppData* data() const { return data_; }
    // None until start().
    ItemsModel* items() const { return items_; }
    // Makes the list model once and starts it; again does nothing more.
    void start();
    bool isLoading() const;

    // The stored "world.view" word; "list" when unset.
    QString viewMode() const;
    void setViewMode(SpaceViewMode mode);
    bool usesPixelIsland() const;
    bool showsModePicker() const { return !usesPixelIsland(); }
    bool showsRoom() const;

    // The model's items in display order, not done and done.
    QList<Item> openItems() const;
    QList<Item> doneItems() const;

    // ---- Composer ----
    const QString& draft() const { return draft_; }
    void setDraft(const QString& draft);
    bool voiceActive() const { return voiceActive_; }
    void setVoiceActive(bool active);
    // Tested on the raw text: a draft of blanks can be sent (and adds nothing).
    bool canSend() const { return !voiceActive_ && !draft_.isEmpty(); }
    void submit();
    void appendDictation(const QString& text);
    const std::optional<ParsedNotice>& parsedNotice() const { return parsedNotice_; }
    void removeParsedDue();

    // ---- Rows ----
    void toggleDone(const Item& item);
    void openItem(const QString& itemId);
    // One place up or down inside its section; nothing at either end.
    void moveUp(const Item& item);
    void moveDown(const Item& item);
    // A drag inside a section, positions counted before the move.
    void move(bool doneSection, const QSet<int>& from, int to);
    const std::optional<Item>& deleting() const { return deleting_; }
    void requestDelete(const Item& item);
    void confirmDelete();
    void cancelDelete();

    // ---- Options menu and header ----
    void addTask();
    QCoro::Task<> toggleFavorite();
    void startToggleFavorite();
    std::optional<ItemOrder::Sort> sort() const;
    void setSort(ItemOrder::Sort sort);
    bool isEditing() const { return isEditing_; }
    void setEditing(bool editing);
    bool editsLook() const { return editsLook_; }
    void setEditsLook(bool shown);
    void openIsland();

    // ---- Values reported back ----
    void spaceChanged(const Space& space);
    void lookChanged(const std::optional<Look>& look);
    // Text typed in the room: added without a notice.
    void addInRoom(const QString& text);
    // The room came on screen.
    void roomShown();
    // Archived from the rename sheet: the screen closes.
    void archived();
    QCoro::Task<> refresh();

Q_SIGNALS:
    // Anything but the items changed.
    void changed();
    // The items, their order or their pending marks changed.
    void itemsChanged();
    void dismissRequested();

private:
    void emitChanged() { Q_EMIT changed(); }
    void moveBy(const Item& item, int step);
    QSet<QString> storedIds() const;

    Space space_;
    std::optional<Space> edited_;
    QPointer<AppData> data_;
    ItemsModel* items_ = nullptr;
    KeyedTasks* tasks_;
    QString draft_;
    bool voiceActive_ = false;
    std::optional<Item> deleting_;
    std::optional<ParsedNotice> parsedNotice_;
    bool isEditing_ = false;
    bool editsLook_ = false;
};
