/*
 * Builds the actions for one island and, on request, a round button that opens them. entries()
 * asks IslandPermissions who owns the island and what the user may do, and joins that with the
 * callbacks the caller supplied, so an action appears only where both allow it. moreButton() hands
 * the same list to ActionMenu. The list is worked out at the call, from the copies this object was
 * built with, so a change to the island or its circles needs a new IslandMenu.
 */
#include "DozudOru/islands/IslandMenu.h"

#include "DozudOru/islands/IslandPermissions.h"
#include "design-system/FocusRing.h"
#include "design-system/SymbolTable.h"
#include "design-system/ui/ActionMenu.h"
#include "design-system/ui/CachedPicture.h"
#include "l10n/generated/Islands.h"
#include "l10n/generated/Spaces.h"

#include <QtGui/QPainter>
#include <QtWidgets/QToolButton>

namespace island_menu {

// The round dark button over an island's picture: a half-clear black disc
// under a white ellipsis, painted here so it reads the same on any picture.
class MoreButton : public QToolButton {
public:
    using QToolButton::QToolButton;

protected:
    // It lies over the moving picture and is repainted with each frame under
    // it: the disc and the ellipsis are kept as a picture.
    void paintEvent(QPaintEvent*) override
    {
        const QColor disc(0, 0, 0, underMouse() || isDown() ? 160 : 128);
        // The values ahead of the callback are those the face varies with: size, pixel ratio, disc
        // colour and icon. Anything new drawn in the callback must be reflected in them, or a kept
        // face could be shown out of date.
        const QPixmap& face = picture_.picture(size(), devicePixelRatioF(), disc, quint64(icon().cacheKey()),
                                               [this, disc](QPainter& painter) {
                                                   painter.setPen(Qt::NoPen);
                                                   painter.setBrush(disc);
                                                   painter.drawEllipse(QRectF(rect()));
                                                   const QSize size = iconSize();
                                                   // Centres the icon: in a button 36 wide, an icon of
                                                   // 16 gets (36 - 16) / 2 = 10 on each side.
                                                   icon().paint(&painter, QRect(QPoint((width() - size.width()) / 2,
                                                                                       (height() - size.height()) / 2),
                                                                                size));
                                               });
        QPainter painter(this);
        painter.drawPixmap(0, 0, face);
        // Round the disc, over the picture, once Tab reaches it.
        if (FocusRing::shown(*this))
            FocusRing::paint(painter, QRectF(rect()), height() / 2.0);
    }

private:
    CachedPicture picture_;
};

}  // namespace island_menu

IslandMenu::IslandMenu(Space space, QList<FamilyCircle> circles, std::optional<QString> me, IslandMenuActions actions)
    : space_(std::move(space)), circles_(std::move(circles)), me_(std::move(me)), actions_(std::move(actions))
{
}

QList<MenuAction> IslandMenu::entries() const
{
    using namespace IslandPermissions;
    const bool manage = canManageIsland(space_, circles_, me_);
    const std::optional<FamilyCircle> circle = owningCircle(space_, circles_);
    // The callbacks below capture copies of the space, the circle and the action, so an entry
    // still works after this IslandMenu is gone.
    const Space space = space_;
    QList<MenuAction> entries;
    // Not tied to manage: a plain member of a circle that lets members furnish gets this entry
    // and, further down, the note as well.
    if (actions_.customize && canCustomizeIsland(space_, circles_, me_)) {
        entries.append(MenuAction(QStringLiteral("island.customize"), L10n::Islands::Editor::open(),
                                  [perform = actions_.customize, space] { perform(space); })
                           .withSymbol(QStringLiteral("paintbrush")));
    }
    if (manage && actions_.rename) {
        entries.append(MenuAction(QStringLiteral("island.rename"), L10n::Spaces::Rename::action(),
                                  [perform = actions_.rename, space] { perform(space); })
                           .withSymbol(QStringLiteral("pencil")));
    }
    // No role is asked for here; finding the owning circle among circles_ is enough.
    if (circle && actions_.people) {
        entries.append(MenuAction(QStringLiteral("island.people"), L10n::Islands::Menu::people(),
                                  [perform = actions_.people, owner = *circle] { perform(owner); })
                           .withSymbol(QStringLiteral("person.2")));
    }
    // Without the right to manage, the list ends in a disabled line of text. With it, the
    // separator is added together with the archive entry, so a personal island or an absent
    // archive action leaves no stray line at the end.
    if (!manage) {
        entries.append(MenuAction(QStringLiteral("island.note"), L10n::Islands::Menu::onlyAdmins()).withEnabled(false));
    } else if (space_.kind != QStringLiteral("personal") && actions_.archive) {
        entries.append(MenuAction::separatorLine());
        entries.append(MenuAction(QStringLiteral("island.archive"), L10n::Spaces::Archive::action(),
                                  [perform = actions_.archive, space] { perform(space); })
                           .withSymbol(QStringLiteral("archivebox"))
                           .withDestructive());
    }
    return entries;
}

QToolButton* IslandMenu::moreButton(QWidget* parent) const
{
    auto* button = new island_menu::MoreButton(parent);
    button->setObjectName(QStringLiteral("island.more"));
    button->setAutoRaise(true);
    button->setFixedSize(36, 36);
    button->setIcon(QIcon(SymbolTable::pixmap(QStringLiteral("ellipsis"), 16, Qt::white, button->devicePixelRatioF())));
    button->setIconSize(QSize(16, 16));
    button->setAccessibleName(L10n::Islands::Menu::more());
    button->setToolTip(L10n::Islands::Menu::more());
    // InstantPopup opens the menu on the press itself, without a delay.
    button->setPopupMode(QToolButton::InstantPopup);
    ActionMenu::attach(button, entries());
    return button;
}
