/*
 * Shows a spinner, the item's card or the missing message, depending on item_ and searched_. The
 * lookup runs as an appearance task: it reads the local store, syncs once if the item is not
 * there, and reads again. Each change of the two fields is followed by refresh(), which builds the
 * matching page and replaces the old one.
 */
#include "DozudOru/root/routes/ItemRoute.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/root/routes/RoutePages.h"
#include "DozudOru/root/routes/RouteScreens.h"
#include "store/LocalStore.h"

#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

ItemRoute::ItemRoute(QString id, AppData& data, Session* session, QWidget* parent)
    : Screen(parent), id_(std::move(id)), data_(data), session_(session), pages_(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("route.itemLookup"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pages_);
    addAppearanceTask(QStringLiteral("lookup"),
                      [this](TaskGuard guard) { return load(QPointer<ItemRoute>(this), guard); });
    // Puts the spinner up at once, before the lookup has run.
    refresh();
}

std::optional<Item> ItemRoute::read() const
{
    try {
        return data_.store().item(id_);
    } catch (const std::exception&) {
        // A store that cannot be read counts as not having the item, so the lookup goes on to the
        // sync.
        return std::nullopt;
    }
}

// Static with a guarded pointer, because the screen may be deleted while the sync is awaited.
QCoro::Task<> ItemRoute::load(QPointer<ItemRoute> self, TaskGuard guard)
{
    // A lookup that ended keeps its page (the card is not made again on
    // every appearance); one dropped by a disappearance starts over.
    if (self->item_ || self->searched_)
        co_return;
    self->item_ = self->read();
    if (self->item_) {
        self->refresh();
        co_return;
    }
    co_await self->data_.sync();
    // Nothing of the screen may be touched before this test. Leaving here keeps searched_ false,
    // so the next appearance looks again.
    if (!self || !guard)
        co_return;
    self->item_ = self->read();
    self->searched_ = true;
    self->refresh();
}

void ItemRoute::refresh()
{
    // Calls buildItem and not build, which would answer an item route with another ItemRoute.
    QWidget* page = item_ ? RouteScreens::buildItem(*item_, RouteScreens::Context{data_, session_})
                          : RoutePages::notFound(searched_);
    RoutePages::showOnly(*pages_, page);
}
