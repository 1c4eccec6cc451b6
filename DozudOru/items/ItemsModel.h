#pragma once

#include "ZazorKit/tasks/DueFromTitle.h"
#include "ZazorKit/tasks/ItemOrder.h"
#include "api/records/Item.h"
#include "design-system/ui/KeyedTasks.h"

#include <QCoro/QCoroTask>
#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <optional>

class AppData;

// The live list of items behind a space screen or the Today screen, read
// from the local store: the latest items of its scope, the ids with changes
// still in the outbox, a loading flag and, for a space, the chosen sort.
//
// The model never writes the store itself: every action goes through
// AppData, which changes the local row at once and queues a mutation; the
// list then follows from the store's observation. Main thread only; each
// observed member signals only a real change.
class ItemsModel : public QObject {
    Q_OBJECT
public:
    // Which items the model lists: every item of one space, or the open
    // items of all spaces that concern the signed-in user.
    class Scope {
    public:
        static Scope space(const QString& spaceId) { return Scope(spaceId); }
        static Scope everywhere() { return Scope(std::nullopt); }

        bool isSpace() const { return spaceId_.has_value(); }
        // The space's id; empty for everywhere.
        QString spaceId() const { return spaceId_.value_or(QString()); }

        bool operator==(const Scope&) const = default;

    private:
        explicit Scope(std::optional<QString> spaceId) : spaceId_(std::move(spaceId)) {}
        std::optional<QString> spaceId_;
    };

    // The user-defaults key of a space's chosen sort.
    static QString sortKey(const QString& spaceId);

    // Reads a space's saved sort; nothing runs until start().
    ItemsModel(Scope scope, AppData& data, QObject* parent = nullptr);

    const Scope& scope() const { return scope_; }
    AppData& data() const { return data_; }
    // The scope's items in the order the store gave them.
    const QList<Item>& stored() const { return stored_; }
    const std::optional<ItemOrder::Sort>& selectedSort() const { return selectedSort_; }
    // Ids of items with at least one mutation waiting in the outbox.
    const QSet<QString>& pending() const { return pending_; }
    // True until the first list has arrived (or the observation failed).
    bool isLoading() const { return isLoading_; }
    bool mineOnly() const { return mineOnly_; }
    // Everywhere: only the open items assigned to the user. A change
    // restarts the items observation.
    void setMineOnly(bool mineOnly);

    // The chosen sort, else manual when any item carries an order key (an
    // empty one too), else due.
    ItemOrder::Sort sort() const;
    // Chooses the sort; a space saves it on every call.
    void setSort(ItemOrder::Sort sort);
    // stored() in display order, as pointers into it: ordered again only
    // after the list, the sort or the order behaviours changed, so that a
    // look at a long list (a redraw, the clock's turn) copies none of it.
    const ItemOrder::Order& order() const;
    // What order() orders by: the sort and the order behaviours.
    struct OrderKey {
        ItemOrder::Sort sort;
        bool newFirst;
        bool importantFirst;
        bool operator==(const OrderKey&) const = default;
    };
    OrderKey orderKey() const;
    // `items` as order() orders them by `key` (any thread).
    static ItemOrder::Order orderOf(const QList<Item>& items, const OrderKey& key);
    // Copies of the items in that order.
    QList<Item> ordered() const;

    // Starts the items and pending-ids observations; later calls do nothing.
    void start();
    // (Re)starts the items observation with the current filter.
    void observe();
    // Runs a sync and returns when it ends.
    QCoro::Task<> refresh();
    // What the items observation does with each list the store yields: in
    // the everywhere scope only the items that concern `viewer` are kept.
    void take(QList<Item> items, const std::optional<QString>& viewer);

    // Adds an item to the space from typed text; the parse result when a
    // due date was read from it. The everywhere scope adds nothing.
    std::optional<DueFromTitle::Result> add(const QString& text, bool parse);
    // Replaces an item made from parsed text by one titled as typed.
    void undoParse(const QString& itemId, const QString& text);
    // Completes an open (or archived) item, reopens a done one.
    void toggleDone(const Item& item);
    void delete_(const Item& item);
    // Moves the item at the single offset of `from` before `to` (a list
    // drag-and-drop move over `shown`, positions counted before the item is
    // taken out) and writes the order keys that changed. Space scope only.
    void move(const QList<Item>& shown, const QSet<int>& from, int to);

Q_SIGNALS:
    void storedChanged();
    void selectedSortChanged();
    void pendingChanged();
    void isLoadingChanged();
    void mineOnlyChanged();

private:
    void setStored(const QList<Item>& items);
    void setPending(const QSet<QString>& ids);
    void setLoading(bool loading);
    void observePending();

    Scope scope_;
    AppData& data_;
    QList<Item> stored_;
    std::optional<ItemOrder::Sort> selectedSort_;
    // What order() answers, and what it was ordered by.
    mutable ItemOrder::Order order_;
    mutable std::optional<OrderKey> orderedBy_;
    QSet<QString> pending_;
    bool isLoading_ = true;
    bool mineOnly_ = false;
    bool started_ = false;
    KeyedTasks tasks_;
};
