/*
 * Keeps an unsaved copy of one island's look and turns a choice either into a direct change of
 * that copy or into a purchase that has to succeed first. A pick method asks the shop for the
 * option's state, then applies the option or parks a purchase in buying_ until it is confirmed or
 * cancelled. Once the service has sold it, a stored callback makes the change that was first asked
 * for. Views learn of new state only through the changed signal, so a method that alters something
 * must emit it. Requests run as coroutines that check a shared flag after each wait.
 */
#include "DozudOru/world/interior/IslandEditorModel.h"

#include "DozudOru/world/interior/WorldConfigLoad.h"

#include "DozudOru/analytics/AppAnalytics.h"
#include "DozudOru/app/AppData.h"
#include "api/client/APIError.h"
#include "api/records/EnergyBalance.h"
#include "api/records/WorldShopItem.h"
#include "api/schema/Schemas/WorldShopBuyResponse.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Islands.h"

#include <QtCore/QRandomGenerator>

#include <algorithm>

using Components::Schemas::WorldCatalogKind;

namespace island_editor_model {

IslandLook lookOf(const ResolvedIsland& resolved)
{
    return IslandLook{resolved.theme, resolved.house, resolved.left, resolved.right, resolved.seed, resolved.decor};
}

QString keyOf(WorldCatalogKind kind, const QString& id)
{
    return WorldShop::optionKey(Components::Schemas::toRaw(kind), id);
}

}  // namespace island_editor_model

// The parameter is moved into space_ first, so the later initializers read the member instead.
// This relies on space_ being declared before look_ and name_ in the class. The look starts from
// the resolved values, so saving without an edit sends those.
IslandEditorModel::IslandEditorModel(AppData& data, Space space, std::optional<FamilyCircle> circle,
                                     bool startInBuild, std::function<void(const Space&)> onSaved, QObject* parent)
    : QObject(parent),
      data_(data),
      space_(std::move(space)),
      circle_(std::move(circle)),
      onSaved_(std::move(onSaved)),
      look_(island_editor_model::lookOf(IslandResolve::resolve(space_.id, space_.kind, space_.island))),
      name_(space_.name),
      mode_(startInBuild ? Mode::build : Mode::ready)
{
}

// Waiting tasks hold their own share of this flag, so they can still read it once the model is
// gone, and they stop there instead of touching its members.
IslandEditorModel::~IslandEditorModel()
{
    *alive_ = false;
}

// Only the look is swapped in. The name stays the stored one, so typing a new name does not reach
// the preview.
Space IslandEditorModel::previewSpace() const
{
    Space shown = space_;
    shown.island = look_;
    return shown;
}

bool IslandEditorModel::isLocal() const
{
    return data_.isLocal();
}

void IslandEditorModel::setName(const QString& name)
{
    if (name == name_)
        return;
    name_ = name;
    Q_EMIT changed();
}

void IslandEditorModel::setMode(Mode mode)
{
    if (mode == mode_)
        return;
    mode_ = mode;
    Q_EMIT changed();
}

void IslandEditorModel::setCategory(const QString& category)
{
    if (category == category_)
        return;
    category_ = category;
    Q_EMIT changed();
}

void IslandEditorModel::setError(std::optional<QString> error)
{
    error_ = std::move(error);
    Q_EMIT changed();
}

QStringList IslandEditorModel::categories()
{
    return QStringList{QStringLiteral("all")} + IslandLooks::categories();
}

qint64 IslandEditorModel::activeMembers() const
{
    if (!circle_)
        return 0;
    return std::count_if(circle_->members.cbegin(), circle_->members.cend(),
                         [](const FamilyCircleMember& member) { return member.status == QLatin1String("active"); });
}

// The order of ids is kept. The current choice passes whatever its category, so a row still shows
// what is selected after a category is picked that does not fit it.
QStringList IslandEditorModel::filteredIds(const QString& kind, const QStringList& ids,
                                           const std::optional<QString>& current) const
{
    QStringList kept;
    for (const QString& id : ids) {
        if ((current && *current == id) || IslandLooks::contains(kind, id, category_))
            kept.append(id);
    }
    return kept;
}

QList<IslandLooks::Look> IslandEditorModel::filteredLooks() const
{
    QList<IslandLooks::Look> kept;
    for (const IslandLooks::Look& look : IslandLooks::all()) {
        if (category_ == QLatin1String("all") || look.tags.contains(category_))
            kept.append(look);
    }
    return kept;
}

// The same place on both sides gives one entry, an unset side none. Because of the sorting,
// swapping left and right leaves the result as it was.
QStringList IslandEditorModel::livesIds() const
{
    QStringList ids;
    for (const std::optional<QString>& place : {look_.left, look_.right}) {
        if (place && !ids.contains(*place))
            ids.append(*place);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The catalog is built from config_ on every call, so a newly loaded config or a replaced owned
// list counts at once. Before the first load the shop is asked with no catalog.
WorldShop::Option IslandEditorModel::shopOption(WorldCatalogKind kind, const QString& id) const
{
    std::optional<WorldShop::Catalog> catalog;
    if (config_)
        catalog.emplace(*config_);
    return WorldShop::option(catalog, Components::Schemas::toRaw(kind), id);
}

// Adds up the states of the four parts. A free theme, a house to buy at 120, a left place to buy
// at 80 and a free right place make an offer of 200, with the two priced parts in purchase. If the
// right place were marked soon at 50, the result would be soon with 50, the sum of the soon parts
// alone.
std::optional<IslandEditorModel::LookOffer> IslandEditorModel::lookOffer(const IslandLooks::Look& look) const
{
    const QList<QPair<WorldCatalogKind, QString>> parts{{WorldCatalogKind::theme, look.theme},
                                                        {WorldCatalogKind::house, look.house},
                                                        {WorldCatalogKind::zone, look.left},
                                                        {WorldCatalogKind::zone, look.right}};
    LookOffer offer;
    qint64 soonTotal = 0;
    qint64 buyTotal = 0;
    for (const auto& [kind, id] : parts) {
        const WorldShop::Option option = shopOption(kind, id);
        if (option.kind == WorldShop::Option::Kind::off)
            return std::nullopt;
        if (option.kind == WorldShop::Option::Kind::soon)
            soonTotal += option.price;
        if (option.kind == WorldShop::Option::Kind::buy) {
            offer.purchase.append({kind, id});
            buyTotal += option.price;
        }
    }
    if (soonTotal >= 1)
        offer.option = WorldShop::Option::soon(soonTotal);
    else if (buyTotal > 0)
        offer.option = WorldShop::Option::buy(buyTotal);
    else
        offer.option = WorldShop::Option::free();
    return offer;
}

// Seed and decor do not count, so a look stays selected after a shuffle or a change of decor.
bool IslandEditorModel::isSelected(const IslandLooks::Look& look) const
{
    return look_.theme == look.theme && look_.house == look.house && look_.left == look.left &&
           look_.right == look.right;
}

std::optional<QString> IslandEditorModel::decorAt(const QString& spot) const
{
    for (const IslandDecorItem& item : look_.decor.value_or(QList<IslandDecorItem>())) {
        if (item.spot == spot)
            return item.id;
    }
    return std::nullopt;
}

QStringList IslandEditorModel::decorFor(const QString& spot)
{
    QStringList offered;
    for (const QString& id : IslandResolve::decor()) {
        // Both tests must agree: at the pier only "pierboat" passes, and at another spot
        // everything except it.
        if ((spot == QLatin1String("pier")) == (id == QLatin1String("pierboat")))
            offered.append(id);
    }
    return offered;
}

void IslandEditorModel::applyLook(const IslandLooks::Look& look)
{
    look_.theme = look.theme;
    look_.house = look.house;
    look_.left = look.left;
    look_.right = look.right;
    Q_EMIT changed();
}

// Dropping the spot's old item before adding the new one leaves at most one item per spot, and
// passing no id just clears it. Items of other spots keep their order; the new one goes to the
// end.
void IslandEditorModel::setDecor(const QString& spot, const std::optional<QString>& id)
{
    QList<IslandDecorItem> kept;
    for (const IslandDecorItem& item : look_.decor.value_or(QList<IslandDecorItem>())) {
        if (item.spot != spot)
            kept.append(item);
    }
    if (id)
        kept.append(IslandDecorItem{spot, *id});
    look_.decor = kept;
    Q_EMIT changed();
}

void IslandEditorModel::setPart(const QString& field, const QString& id)
{
    if (field == QLatin1String("theme"))
        look_.theme = id;
    else if (field == QLatin1String("house"))
        look_.house = id;
    else if (field == QLatin1String("left"))
        look_.left = id;
    else if (field == QLatin1String("right"))
        look_.right = id;
    Q_EMIT changed();
}

void IslandEditorModel::shuffle()
{
    // The upper limit of bounded is exclusive, so the + 1 lets seedMax itself come up: the range
    // is 0 to seedMax.
    look_.seed = qint64(QRandomGenerator::system()->bounded(IslandResolve::seedMax + 1));
    Q_EMIT changed();
}

WorldCatalogKind IslandEditorModel::kindOfField(const QString& field)
{
    if (field == QLatin1String("theme"))
        return WorldCatalogKind::theme;
    if (field == QLatin1String("house"))
        return WorldCatalogKind::house;
    return WorldCatalogKind::zone;
}

// Nothing is sent here; the purchase only waits in buying_ for the confirmation. In local mode
// nothing can be bought, so the error line is set instead.
void IslandEditorModel::offer(Buying buying, WorldCatalogKind, const QString&)
{
    if (data_.isLocal()) {
        setError(L10n::Islands::Shop::failed());
        return;
    }
    // Nothing is locked while a purchase runs: the service decides whether
    // a second one sells.
    buying_ = std::move(buying);
    Q_EMIT changed();
}

// A look that is off or still to come is ignored, and the error line stays as it was. Otherwise
// the old error is cleared first, so that one set by offer for this very pick survives.
void IslandEditorModel::pickLook(const IslandLooks::Look& look)
{
    const std::optional<LookOffer> offered = lookOffer(look);
    if (!offered || offered->option.kind == WorldShop::Option::Kind::soon)
        return;
    setError(std::nullopt);
    if (offered->option.kind != WorldShop::Option::Kind::buy) {
        applyLook(look);
        return;
    }
    // The look is copied into the callback, which runs after the service's answer, when the
    // caller's reference may be gone. buy checks that the model is alive before running it.
    Buying buying{offered->purchase, L10n::string(QStringLiteral("islands.looks.") + look.id),
                  offered->option.price, [this, look] { applyLook(look); }};
    offer(std::move(buying), WorldCatalogKind::theme, look.id);
}

void IslandEditorModel::pickOption(const QString& field, const QString& id)
{
    const WorldCatalogKind kind = kindOfField(field);
    const WorldShop::Option option = shopOption(kind, id);
    if (option.kind == WorldShop::Option::Kind::soon || option.kind == WorldShop::Option::Kind::off)
        return;
    setError(std::nullopt);
    if (option.kind != WorldShop::Option::Kind::buy) {
        setPart(field, id);
        return;
    }
    const QString prefix = kind == WorldCatalogKind::theme   ? QStringLiteral("islands.themes.")
                           : kind == WorldCatalogKind::house ? QStringLiteral("islands.houses.")
                                                             : QStringLiteral("islands.zones.");
    // The callback carries the field as well as the id, since the zone kind alone would not tell
    // left from right.
    offer(Buying{{{kind, id}}, L10n::string(prefix + id), option.price, [this, field, id] { setPart(field, id); }},
          kind, id);
}

void IslandEditorModel::pickDecor(const QString& spot, const QString& id)
{
    const WorldShop::Option option = shopOption(WorldCatalogKind::decor, id);
    if (option.kind == WorldShop::Option::Kind::off)
        return;
    setError(std::nullopt);
    if (option.kind != WorldShop::Option::Kind::buy) {
        setDecor(spot, id);
        return;
    }
    offer(Buying{{{WorldCatalogKind::decor, id}},
                 L10n::string(QStringLiteral("islands.decor.") + id),
                 option.price,
                 [this, spot, id] { setDecor(spot, id); }},
          WorldCatalogKind::decor, id);
}

void IslandEditorModel::cancelBuying()
{
    if (!buying_)
        return;
    buying_.reset();
    Q_EMIT changed();
}

// buying_ is emptied before buy starts, because buy emits changed at once and a view refreshed by
// it must find no purchase left to confirm. The QCoro task runs on without being awaited.
void IslandEditorModel::confirmBuying()
{
    if (!buying_)
        return;
    Buying waiting = *buying_;
    buying_.reset();
    buy(std::move(waiting));
}

QCoro::Task<> IslandEditorModel::buy(Buying buying)
{
    const std::shared_ptr<bool> alive = alive_;
    QList<WorldShopItem> items;
    QStringList keys;
    for (const auto& [kind, id] : buying.items) {
        items.append(WorldShopItem{kind, id});
        keys.append(island_editor_model::keyOf(kind, id));
    }
    for (const QString& key : keys)
        purchasing_.insert(key);
    Q_EMIT changed();
    const ZazorClient client = data_.client();
    // The exception is kept rather than handled in the catch, so that the alive check comes first
    // and both outcomes clear the keys from purchasing_.
    std::exception_ptr failure;
    std::optional<Components::Schemas::WorldShopBuyResponse> answer;
    try {
        answer = co_await client.buyWorldItems(items);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!*alive)
        co_return;
    for (const QString& key : keys)
        purchasing_.remove(key);
    if (answer) {
        // Balance and owned items are stored before the callback runs, because its changed signal
        // already makes views read them.
        balance_ = answer->balance;
        if (config_) {
            QList<Components::Schemas::WorldConfig::OwnedPayloadPayload> owned;
            for (const auto& entry : answer->owned)
                owned.append({entry.kind, entry.id});
            config_->owned = owned;
        }
        for (const auto& [kind, id] : buying.items)
            AppAnalytics::event(QStringLiteral("world:shop_buy"), {{QStringLiteral("kind"), Components::Schemas::toRaw(kind)}});
        data_.raise(AppData::Revision::energy);
        if (buying.then)
            buying.then();
        Q_EMIT changed();
        co_return;
    }
    try {
        std::rethrow_exception(failure);
    } catch (const ZazorClient::APIError& error) {
        if (error.status == 409) {
            // A price of 120 against a balance of 45 gives 75. An unknown balance counts as zero
            // and yields the full price; a balance above the price gives 0, not a negative number.
            const qint64 shortfall = std::max<qint64>(0, buying.price - balance_.value_or(0));
            setError(L10n::Islands::Shop::short_(shortfall));
            co_return;
        }
    } catch (...) {
    }
    setError(L10n::Islands::Shop::failed());
}

// The configuration is published before the balance is requested, so the cards do not wait for the
// second answer. Local mode ends after the first step. A failed balance read empties balance_
// instead of keeping an older figure.
QCoro::Task<> IslandEditorModel::loadWorld()
{
    const std::shared_ptr<bool> alive = alive_;
    std::optional<Components::Schemas::WorldConfig> loaded = co_await WorldConfigLoad::load(data_);
    if (!*alive)
        co_return;
    config_ = std::move(loaded);
    Q_EMIT changed();
    if (data_.isLocal())
        co_return;
    const ZazorClient online = data_.client();
    std::optional<qint64> balance;
    try {
        balance = (co_await online.myEnergy()).balance;
    } catch (...) {
    }
    if (!*alive)
        co_return;
    balance_ = balance;
    Q_EMIT changed();
}

// Sends the look first, then the name if it changed. When only the rename fails, the look is
// already stored although the error line shows, and the next call sends both again.
QCoro::Task<> IslandEditorModel::saveIsland()
{
    if (saving_)
        co_return;
    const std::shared_ptr<bool> alive = alive_;
    saving_ = true;
    Q_EMIT changed();
    const ZazorClient client = data_.client();
    const IslandLook look = look_;
    const QString id = space_.id;
    std::exception_ptr failure;
    std::optional<Space> result;
    try {
        result = co_await client.updateSpaceIsland(id, look);
        // The model can go away during the first wait, so this must come before name_, space_ and
        // data_ are read.
        if (!*alive)
            co_return;
        const QString trimmed = name_.trimmed();
        // A blank name is not sent, nor one that differs only by outer spaces: " Island " against
        // a stored "Island" skips the request.
        if (!trimmed.isEmpty() && trimmed != space_.name) {
            const ZazorClient again = data_.client();
            result = co_await again.updateSpace(id, trimmed, std::nullopt, std::nullopt, std::nullopt);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (!*alive)
        co_return;
    if (!failure && result) {
        if (onSaved_)
            onSaved_(*result);
        AppAnalytics::event(QStringLiteral("world:island_customize"), {});
        saving_ = false;
        Q_EMIT changed();
        Q_EMIT saved();
        co_return;
    }
    bool forbidden = false;
    try {
        std::rethrow_exception(failure);
    } catch (const ZazorClient::APIError& error) {
        forbidden = error.status == 403;
    } catch (...) {
    }
    // Cleared before setError, so that its one changed signal both shows the error and reports the
    // save as over.
    saving_ = false;
    setError(forbidden ? L10n::Islands::Editor::forbidden() : L10n::Islands::Editor::failed());
}
