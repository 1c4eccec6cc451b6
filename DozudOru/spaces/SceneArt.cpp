/*
 * Turns scene objects, module words, decay kinds and whole items into what is drawn or spoken. The
 * functions keep no state: each picks its answer from its arguments by a switch or by comparing
 * words. Symbols are built as strings, while colour sets are handed out as pointers or references
 * to the shared module palettes. The spoken label builds on objectName() and adds the item's own
 * condition.
 */
#include "DozudOru/spaces/SceneArt.h"

#include "l10n/generated/Room.h"

#include <QtCore/QStringList>

namespace SceneArt {

Art art(SceneObject object)
{
    using namespace ZazorTokens::Modules;
    // The switch has no default, so a compiler that warns about unhandled enumerators points here
    // when an object is added. The return after it answers a value outside the enumerators.
    switch (object) {
    case SceneObject::box: return {QStringLiteral("shippingbox.fill"), &tasks()};
    case SceneObject::bag: return {QStringLiteral("bag.fill"), &finance()};
    case SceneObject::gift: return {QStringLiteral("gift.fill"), &wishlist()};
    case SceneObject::plant: return {QStringLiteral("leaf.fill"), &goals()};
    case SceneObject::dishes: return {QStringLiteral("fork.knife"), &home()};
    case SceneObject::laundry: return {QStringLiteral("washer.fill"), &access()};
    case SceneObject::litterBox: return {QStringLiteral("tray.fill"), &pets()};
    // Two objects may share a palette, as trash and note do; the symbol is what tells them apart.
    case SceneObject::trash: return {QStringLiteral("trash.fill"), &wiki()};
    case SceneObject::note: return {QStringLiteral("note.text"), &wiki()};
    case SceneObject::event: return {QStringLiteral("calendar"), &calendar()};
    case SceneObject::tool: return {QStringLiteral("wrench.and.screwdriver.fill"), &garage()};
    case SceneObject::pill: return {QStringLiteral("pills.fill"), &aiChat()};
    case SceneObject::book: return {QStringLiteral("book.fill"), &subscriptionsCards()};
    }
    return {QStringLiteral("shippingbox.fill"), &tasks()};
}

const ZazorTokens::ModuleColors& colors(const QString& module)
{
    using namespace ZazorTokens::Modules;
    if (module == u"home")
        return home();
    if (module == u"goals")
        return goals();
    if (module == u"wishlist")
        return wishlist();
    if (module == u"garage")
        return garage();
    if (module == u"calendar")
        return calendar();
    // Reached by an empty word, by "Home" with a capital, and by every word not compared above.
    return wiki();
}

std::optional<QString> decaySymbol(Decay decay)
{
    switch (decay) {
    // No value means no mark is drawn, which differs from an empty symbol name.
    case Decay::none: return std::nullopt;
    case Decay::dust: return QStringLiteral("wind");
    case Decay::wilt: return QStringLiteral("leaf");
    case Decay::smell: return QStringLiteral("ant.fill");
    case Decay::pile: return QStringLiteral("square.stack.3d.up.fill");
    case Decay::fade: return QStringLiteral("circle.lefthalf.filled");
    }
    return std::nullopt;
}

QString objectName(SceneObject object)
{
    namespace O = L10n::Room::Objects;
    switch (object) {
    case SceneObject::box: return O::box();
    case SceneObject::bag: return O::bag();
    case SceneObject::gift: return O::gift();
    case SceneObject::plant: return O::plant();
    case SceneObject::dishes: return O::dishes();
    case SceneObject::laundry: return O::laundry();
    case SceneObject::litterBox: return O::litterBox();
    case SceneObject::trash: return O::trash();
    case SceneObject::note: return O::note();
    case SceneObject::event: return O::event();
    case SceneObject::tool: return O::tool();
    case SceneObject::pill: return O::pill();
    case SceneObject::book: return O::book();
    }
    // The same fallback as in art(), so an unknown object is both drawn and named as a box.
    return O::box();
}

QString accessibilityLabel(const Item& item, const SceneAppearance& appearance, DecayStage stage)
{
    QStringList parts{objectName(appearance.object), item.title};
    // A done item leaves early, so neither its decay nor a passed due date is read out.
    if (item.status == ItemStatus::done) {
        parts.append(L10n::Room::done());
        return parts.join(QStringLiteral(", "));
    }
    // Stage comes before urgency, and values not named here add nothing. A stale, overdue item
    // gets four parts: object, title, stale, overdue.
    if (stage == DecayStage::starting)
        parts.append(L10n::Room::Stage::starting());
    else if (stage == DecayStage::stale)
        parts.append(L10n::Room::Stage::stale());
    if (appearance.urgency == SceneUrgency::soon)
        parts.append(L10n::Room::Urgency::soon());
    else if (appearance.urgency == SceneUrgency::overdue)
        parts.append(L10n::Room::Urgency::overdue());
    return parts.join(QStringLiteral(", "));
}

} // namespace SceneArt
