/*
 * Puts up the sheet for one island's place and feeds it the matching items. The constructor keeps
 * a callback that supplies an island's items; opening and refreshing both call it and narrow the
 * result to the place. A tracked pointer to the current sheet links the two: opening sets it,
 * closing clears it, and a refresh without it does nothing.
 */
#include "DozudOru/world/PlaceSheetHost.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "DozudOru/world/PlaceSheet.h"
#include "ZazorKit/routes/Route.h"
#include "ZazorKit/world/PixelScene.h"
#include "design-system/ui/SheetHost.h"

#include <algorithm>
#include <iterator>

namespace place_sheet_host {

constexpr int sheetWidth = 560;
constexpr int sheetHeight = 600;

}  // namespace place_sheet_host

PlaceSheetHost::PlaceSheetHost(AppData& data, Items items, QWidget* anchor)
    : QObject(anchor), data_(&data), items_(std::move(items)), host_(new SheetHost(anchor))
{
    host_->setObjectName(QStringLiteral("place.sheet"));
    host_->setWriteBack([this] { sheet_.clear(); });
}

void PlaceSheetHost::open(const Space& space, const QString& area)
{
    if (!data_)
        return;
    const QPointer<AppData> data = data_;
    // The callbacks are handed to the sheet, so they hold guarded pointers and test each one
    // before use.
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
    // Filtered before presenting, so the builder below captures its own list.
    const QList<Item> items = itemsOf(items_(space.id), space.id, area);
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
    // Cleared here too, so a refresh straight after closing finds no sheet, even if the widget
    // still exists.
    sheet_.clear();
}

QList<Item> PlaceSheetHost::itemsOf(const QList<Item>& items, const QString& spaceId,
                                    const std::optional<QString>& area)
{
    QList<Item> here;
    std::copy_if(items.cbegin(), items.cend(), std::back_inserter(here), [&](const Item& item) {
        // Without an area the island id alone decides. copy_if keeps the incoming order.
        return item.spaceId == spaceId && (!area || PixelScene::area(item) == *area);
    });
    return here;
}

void PlaceSheetHost::refresh()
{
    if (!sheet_)
        return;
    const QList<Item> items = itemsOf(items_(sheet_->space().id), sheet_->space().id, sheet_->area());
    // List comparison is sensitive to order, so a mere reordering also reaches the sheet, while an
    // identical list leaves it untouched.
    if (items != sheet_->items())
        sheet_->setItems(items);
}
