#pragma once

#include "api/records/Item.h"
#include "api/records/Space.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

class AppData;
class PlaceSheet;
class SheetHost;
class QWidget;

// Presents the sheet of an island's place over a screen and keeps its tasks
// current while it is up: the island's open tasks of that place, then its
// done ones, as the store holds them. Opening a task or the whole island
// closes the sheet and goes there. Every screen that shows the world (the
// spaces screen, Today, the spaces map) opens places through one of these.
class PlaceSheetHost : public QObject {
    Q_OBJECT
public:
    PlaceSheetHost(AppData& data, QWidget* anchor);

    // Shows the sheet of this place, replacing one already shown.
    void open(const Space& space, const QString& area);
    void close();
    PlaceSheet* sheet() const;
    SheetHost& host() const { return *host_; }

    // The items standing in one place of an island, open ones first, each
    // group in the order given.
    static QList<Item> itemsOf(const QList<Item>& items, const QString& spaceId, const QString& area);

private:
    QList<Item> read(const QString& spaceId, const QString& area) const;
    void refresh();

    QPointer<AppData> data_;
    SheetHost* host_;
    QPointer<PlaceSheet> sheet_;
};
