#pragma once

#include "api/records/Item.h"
#include "api/records/Space.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <functional>
#include <optional>

class AppData;
class PlaceSheet;
class SheetHost;
class QWidget;

// Presents the sheet of an island's place over a screen and keeps its tasks
// current while it is up: of the items the screen lists, those of that
// island and place, in the screen's order (the sheet shows them as given).
// Opening a task or the whole island closes the sheet and goes there.
class PlaceSheetHost : public QObject {
    Q_OBJECT
public:
    // The screen's items of one island, in its order, read each time the
    // sheet opens or is refreshed.
    using Items = std::function<QList<Item>(const QString& spaceId)>;

    PlaceSheetHost(AppData& data, Items items, QWidget* anchor);

    // Shows the sheet of this place, replacing one already shown.
    void open(const Space& space, const QString& area);
    void close();
    // The screen's items changed: a sheet that is up takes them again.
    void refresh();
    PlaceSheet* sheet() const;
    SheetHost& host() const { return *host_; }

    // The items of one island, in the order given; with an area, only those
    // standing in that place.
    static QList<Item> itemsOf(const QList<Item>& items, const QString& spaceId,
                               const std::optional<QString>& area = std::nullopt);

private:
    QPointer<AppData> data_;
    Items items_;
    SheetHost* host_;
    QPointer<PlaceSheet> sheet_;
};
