#include "DozudOru/world/PlaceSheetHost.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "DozudOru/world/PlaceSheet.h"
#include "ZazorKit/routes/Route.h"
#include "ZazorKit/world/PixelScene.h"
#include "design-system/ui/SheetHost.h"
#include "store/LocalStore.h"

#include <QtCore/QLoggingCategory>

namespace place_sheet_host {

Q_LOGGING_CATEGORY(placeLog, "app.zazor.client.world")

constexpr int sheetWidth = 560;
constexpr int sheetHeight = 600;

}  // namespace place_sheet_host

PlaceSheetHost::PlaceSheetHost(AppData& data, QWidget* anchor)
    : QObject(anchor), data_(&data), host_(new SheetHost(anchor))
{
    host_->setObjectName(QStringLiteral("place.sheet"));
    host_->setWriteBack([this] { sheet_.clear(); });
    connect(&data.store(), &LocalStore::itemsChanged, this, &PlaceSheetHost::refresh);
}

void PlaceSheetHost::open(const Space& space, const QString& area)
{
    if (!data_)
        return;
    const QPointer<AppData> data = data_;
    const QPointer<PlaceSheetHost> self(this);
    const QString spaceId = space.id;
    const auto onOpen = [self, data](const Item& item) {
        if (self)
            self->close();
        if (data)
            data->router().open(Route::item(item.id));
    };
    const auto onAll = [self, data, spaceId] {
        if (self)
            self->close();
        if (data)
            data->router().open(Route::space(spaceId));
    };
    const QList<Item> items = read(space.id, area);
    host_->present(QStringLiteral("place-%1-%2").arg(space.id, area), [this, data, space, area, items, onOpen, onAll] {
        sheet_ = new PlaceSheet(*data, space, area, items, onOpen, onAll);
        return NativeLayout::sheetFrame(sheet_, place_sheet_host::sheetWidth, place_sheet_host::sheetHeight);
    });
}

PlaceSheet* PlaceSheetHost::sheet() const
{
    return sheet_;
}

void PlaceSheetHost::close()
{
    host_->present(QString(), {});
    sheet_.clear();
}

QList<Item> PlaceSheetHost::itemsOf(const QList<Item>& items, const QString& spaceId, const QString& area)
{
    QList<Item> open;
    QList<Item> done;
    for (const Item& item : items) {
        if (item.spaceId != spaceId || PixelScene::area(item) != area || item.status == ItemStatus::archived)
            continue;
        (item.status == ItemStatus::done ? done : open).append(item);
    }
    return open + done;
}

QList<Item> PlaceSheetHost::read(const QString& spaceId, const QString& area) const
{
    if (!data_)
        return {};
    try {
        return itemsOf(data_->store().items(LocalStore::Filter::space(spaceId)), spaceId, area);
    } catch (const std::exception& error) {
        qCWarning(place_sheet_host::placeLog) << "place items not read:" << error.what();
        return {};
    }
}

void PlaceSheetHost::refresh()
{
    if (sheet_)
        sheet_->setItems(read(sheet_->space().id, sheet_->area()));
}
