#pragma once

#include "api/calendar/EventGuestsPage.h"
#include "api/client/ZazorClient.h"
#include "design-system/ui/KeyedTasks.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <optional>

class AppRouter;
class QLabel;
class QVBoxLayout;

// The host's side of an event with guests, on its card: one shared
// invitation link (made, copied, shared, replaced, closed), every guest
// with their answer, a message to a guest, removing a guest (its context
// menu), and the chats of the event. It loads the guest page
// when its card makes it active, on every appearance of the card and for a
// new item; a load that fails with no page yet says it needs a connection.
// A guest sees the event on the guest page instead.
class EventGuestsSection : public QWidget {
    Q_OBJECT
public:
    // `me`: the signed-in user, who is the host when the page says so.
    EventGuestsSection(QString itemId, ZazorClient client, AppRouter* router, std::optional<QString> me,
                       QWidget* parent = nullptr);

    const std::optional<EventGuestsPage>& page() const { return page_; }
    // The address of the link made while the section lives; empty before.
    const QString& link() const { return link_; }
    bool failed() const { return failed_; }
    bool isBusy() const { return busy_; }
    bool copied() const { return copied_; }
    bool isHost() const;

    // The card wants the section: its page loads.
    void setActive(bool active);
    // The card's item is now this one: its page loads.
    void setItemId(const QString& itemId);
    // The card came on screen (its page loads) or left it. A section counts
    // as shown until its card says otherwise.
    void setCardShown(bool shown);
    QCoro::Task<> load();
    QCoro::Task<> createLink();
    QCoro::Task<> closeLink();
    QCoro::Task<> removeGuest(QString userId);
    void copyLink();

Q_SIGNALS:
    // A page came in: the section may have appeared or gone.
    void pageChanged();

protected:
    void changeEvent(QEvent* event) override;

private:
    void reload();
    void setPage(const EventGuestsPage& page);
    void refresh();
    QWidget* linkBlock();
    QWidget* guestRow(const Components::Schemas::EventGuest& guest);

    QString itemId_;
    ZazorClient client_;
    QPointer<AppRouter> router_;
    std::optional<QString> me_;
    std::optional<EventGuestsPage> page_;
    QString link_;
    bool busy_ = false;
    bool failed_ = false;
    bool copied_ = false;
    bool active_ = false;
    bool cardShown_ = true;
    KeyedTasks* tasks_;
    QLabel* title_;
    QVBoxLayout* rows_;
};
