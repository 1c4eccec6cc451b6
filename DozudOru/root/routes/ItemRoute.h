#pragma once

#include "api/records/Item.h"
#include "design-system/ui/Screen.h"

#include <QtCore/QPointer>

#include <optional>

class AppData;
class QStackedWidget;
class Session;

// Finds an item before showing its card: in the local store, else after
// one sync. It never asks the service for the single item and never shows
// an error: a missing, deleted or forbidden item ends in the "no longer
// here" message.
class ItemRoute : public Screen {
    Q_OBJECT
public:
    ItemRoute(QString id, AppData& data, Session* session, QWidget* parent = nullptr);

    const std::optional<Item>& item() const { return item_; }
    bool searched() const { return searched_; }

private:
    static QCoro::Task<> load(QPointer<ItemRoute> self, TaskGuard guard);
    std::optional<Item> read() const;
    void refresh();

    QString id_;
    AppData& data_;
    Session* session_;
    std::optional<Item> item_;
    bool searched_ = false;
    QStackedWidget* pages_;
};
