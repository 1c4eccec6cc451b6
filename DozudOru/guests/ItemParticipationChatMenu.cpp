/*
 * Builds a tool button whose popup opens the chats tied to an item. The constructor adds one entry
 * per chat; a press starts a task on KeyedTasks that runs open() with that entry's date and guest.
 * open() asks the service for the thread, calls `beforeOpen_`, then sends the router to it.
 * `busy_` is checked both by the entries and by open() itself, because open() is public and can be
 * called without the menu.
 */
#include "DozudOru/guests/ItemParticipationChatMenu.h"

#include "DozudOru/app/AppRouter.h"
#include "DozudOru/guests/GuestsAlert.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ZazorStyle.h"
#include "design-system/ui/KeyedTasks.h"
#include "l10n/generated/Guests.h"
#include "l10n/generated/Talk.h"

#include <QtWidgets/QMenu>

ItemParticipationChatMenu::ItemParticipationChatMenu(ZazorClient client, AppRouter& router, QString itemId,
                                                     std::optional<QDateTime> at, std::optional<QString> guestId,
                                                     bool guestIsViewer, std::function<void()> beforeOpen, QWidget* parent)
    : QToolButton(parent), client_(std::move(client)), router_(&router), itemId_(std::move(itemId)),
      beforeOpen_(std::move(beforeOpen))
{
    setObjectName(QStringLiteral("guests.chats"));
    setText(L10n::Talk::title());
    setIcon(SymbolTable::icon(u"bubble.left.and.bubble.right", Theme::primary()));
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setPopupMode(QToolButton::InstantPopup);
    setAutoRaise(true);
    auto* menu = new QMenu(this);
    auto* tasks = new KeyedTasks(this);
    auto entry = [this, menu, tasks](const QString& name, const QString& text, std::optional<QDateTime> when,
                                     std::optional<QString> guest) {
        QAction* action = menu->addAction(text);
        action->setObjectName(name);
        // The date and guest are captured by value, since they are parameters of `entry` and the
        // press comes long after it has returned.
        connect(action, &QAction::triggered, this, [this, tasks, when, guest] {
            if (!busy_)
                tasks->start(QString(), [this, when, guest](TaskGuard) { return open(when, guest); });
        });
    };
    entry(QStringLiteral("guests.chats.item"), L10n::Guests::itemChat(), std::nullopt, std::nullopt);
    if (at)
        entry(QStringLiteral("guests.chats.day"), L10n::Guests::dayChat(), at, std::nullopt);
    if (guestId) {
        entry(QStringLiteral("guests.chats.guest"), guestIsViewer ? L10n::Guests::writeHost() : L10n::Guests::writeGuest(),
              std::nullopt, guestId);
    }
    // setMenu() takes no ownership; the menu lives and dies with the button because the button is
    // its parent.
    setMenu(menu);
}

ItemParticipationChatMenu* ItemParticipationChatMenu::forBooking(ZazorClient client, AppRouter& router,
                                                                 const Components::Schemas::Booking& booking,
                                                                 bool guestIsViewer, std::function<void()> beforeOpen,
                                                                 QWidget* parent)
{
    auto* menu = new ItemParticipationChatMenu(std::move(client), router, booking.itemId, booking.start,
                                               booking.person.userId, guestIsViewer, std::move(beforeOpen), parent);
    // Replaces the constructor's general name, so several menus on one screen can be told apart: a
    // booking with the id "b7" gives "guests.chats.b7". The entries inside keep their fixed names.
    menu->setObjectName(QStringLiteral("guests.chats.") + booking.id);
    return menu;
}

QCoro::Task<> ItemParticipationChatMenu::open(std::optional<QDateTime> at, std::optional<QString> guestId)
{
    if (busy_)
        co_return;
    // The button may be deleted while the request runs, so after the wait `self` is checked before
    // a member is touched, on success and on failure alike.
    const QPointer<ItemParticipationChatMenu> self(this);
    busy_ = true;
    setEnabled(false);
    try {
        const ZazorClient api = client_;
        const QString thread = co_await api.openItemTalk(itemId_, at, guestId);
        if (!self)
            co_return;
        if (beforeOpen_)
            beforeOpen_();
        if (router_)
            router_->open(Route::talkThread(thread));
    } catch (const std::exception&) {
        if (!self)
            co_return;
        // Titled alone, closed by the platform's own OK.
        GuestsAlert::show(this, QStringLiteral("guests.chatFailed"), L10n::Guests::chatFailed(), QString(), {},
                          GuestsAlert::Button::standardOk);
    }
    // Reached after success and failure. The early returns skip it because the button is gone or
    // another call still holds `busy_`.
    busy_ = false;
    setEnabled(true);
}
