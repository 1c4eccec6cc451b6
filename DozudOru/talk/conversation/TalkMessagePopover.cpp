/*
 * Builds a popup card from a strip of reaction buttons and a scrolling column of action rows,
 * sizes it to the room there is and places it next to a row. The constructor lays out the strip
 * before the actions, because the strip's height, kept in above_, counts in each later fit().
 * popup() fits again for the anchor's screen and only then works out a position from the resulting
 * size. A click goes through closeThen(), and closing also deletes the widget, so one popover
 * serves one opening.
 */
#include "DozudOru/talk/conversation/TalkMessagePopover.h"

#include "DozudOru/talk/conversation/TalkMenuRow.h"
#include "DozudOru/world/room/HorizontalStrip.h"
#include "design-system/Hairline.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "l10n/generated/Talk.h"

#include <QtCore/QPointer>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace talk_message_popover {

// The menu goes first, then the choice acts: what it opens (a sheet, a
// question) never opens under the menu. The popover itself is deleted
// only later, so the choice it holds outlives this call.
void closeThen(QWidget* popover, const std::function<void()>& act)
{
    popover->close();
    // An action that carries no function just closes the menu; calling an empty std::function
    // would throw.
    if (act)
        act();
}

}  // namespace talk_message_popover

TalkMessagePopover::TalkMessagePopover(const QStringList& reactions, std::function<void(const QString&)> react,
                                       const QList<MenuAction>& actions, QWidget* parent)
    : QFrame(parent, Qt::Popup), react_(std::move(react))
{
    setObjectName(QStringLiteral("talk.messageMenu"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::NoFrame);
    setFixedWidth(popoverWidth);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Theme::surface2().current());
    setPalette(palette);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Tests the member, not the parameter, which has been moved from by now.
    if (react_)
        addStrip(reactions);
    addActions(actions);
}

void TalkMessagePopover::addStrip(const QStringList& reactions)
{
    // Centres the buttons in the strip: (50 - 44) / 2 leaves 3 above and 3 below.
    const int pad = (stripHeight - emojiSide) / 2;
    auto* strip = new HorizontalStrip(0, QMargins(6, pad, 6, pad), this);
    strip->setObjectName(QStringLiteral("talk.quickReactions"));
    strip->setAccessibleName(L10n::Talk::emoji());
    for (int i = 0; i < reactions.size(); ++i) {
        const QString emoji = reactions[i];
        auto* button = new QToolButton(strip);
        button->setObjectName(QStringLiteral("talk.quickReaction.%1").arg(i));
        button->setAutoRaise(true);
        button->setText(emoji);
        button->setAccessibleName(emoji);
        button->setFont(TypeScale::font(TypeScale::Style::title3));
        button->setFixedSize(emojiSide, emojiSide);
        connect(button, &QToolButton::clicked, this, [this, emoji] {
            // The inner function takes its own copies of react_ and the emoji, so it needs nothing
            // from the popover once that has closed.
            talk_message_popover::closeThen(this, [react = react_, emoji] { react(emoji); });
        });
        strip->addWidget(button);
    }
    layout()->addWidget(strip);
    auto* line = new Hairline(Qt::Horizontal, this);
    layout()->addWidget(line);
    // Both are of fixed height.
    above_ = strip->height() + line->height();
}

void TalkMessagePopover::addActions(const QList<MenuAction>& actions)
{
    column_ = new QWidget;
    auto* rows = new QVBoxLayout(column_);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (const MenuAction& action : actions) {
        // Separators and disabled actions get no row at all, so the column holds only what can be
        // chosen now.
        if (action.separator || !action.enabled)
            continue;
        auto* row = new TalkMenuRow(action.text, action.symbol, action.destructive, column_);
        row->setObjectName(action.objectName);
        connect(row, &TalkMenuRow::clicked, this,
                [this, perform = action.perform] { talk_message_popover::closeThen(this, perform); });
        rows->addWidget(row);
    }
    actions_ = new QScrollArea(this);
    actions_->setObjectName(QStringLiteral("talk.messageMenu.actions"));
    actions_->setFrameShape(QFrame::NoFrame);
    actions_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    actions_->setWidgetResizable(true);
    // The scroll area takes ownership of the column here, which was made without a parent.
    // setWidget() also turns on the column's background fill, so the line that turns it off has to
    // come after this one for the card's colour to show through.
    actions_->setWidget(column_);
    actions_->viewport()->setAutoFillBackground(false);
    column_->setAutoFillBackground(false);
    layout()->addWidget(actions_);
    // Starts at the full height, without scrolling, until popup() knows the real room.
    fit(QWIDGETSIZE_MAX);
}

// Say above_ is 51 and the actions need 300. A room of 400 takes them whole, 250 gives 160 (51 +
// 160 = 211), and 200 gives 88 (51 + 88 = 139). In a room of 100 neither height fits and the
// starting value, the smallest, stays. The loop takes the first match, so scrolledHeights must run
// from tall to short.
void TalkMessagePopover::fit(int room)
{
    const int full = column_->sizeHint().height();
    int height = full;
    if (above_ + full > room) {
        height = scrolledHeights[1];
        for (const int scrolled : scrolledHeights) {
            if (above_ + scrolled <= room) {
                height = scrolled;
                break;
            }
        }
    }
    actions_->setVerticalScrollBarPolicy(height < full ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    actions_->setFixedHeight(height);
    adjustSize();
}

void TalkMessagePopover::popup(const QRect& anchor)
{
    QScreen* screen = QGuiApplication::screenAt(anchor.center());
    const QRect room = screen ? screen->availableGeometry() : QRect(anchor.topLeft() - QPoint(0, 2000), QSize(4000, 4000));
    // Has to come before the position, which reads the height() that this call sets.
    fit(room.height());
    // Below the row where it fits, else above it, and within the screen.
    QPoint at(anchor.center().x() - width() / 2, anchor.bottom() + 1);
    if (at.y() + height() > room.bottom())
        at.setY(anchor.top() - height());
    // The inner std::max keeps the upper bound from falling below the lower one, which std::clamp
    // doesn't allow. A menu larger than the room then starts at its left or top edge.
    at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - width())));
    at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() - height())));
    move(at);
    show();
}
