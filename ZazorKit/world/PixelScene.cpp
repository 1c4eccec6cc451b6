#include "ZazorKit/world/PixelScene.h"

#include "api/records/Item.h"

namespace PixelScene {

const QStringList& areas()
{
    static const QStringList list{"house", "left", "right"};
    return list;
}

QString area(const Item& item)
{
    if (item.place && areas().contains(item.place->area))
        return item.place->area;
    return areas().first();
}

}  // namespace PixelScene
