#pragma once

#include "DozudOru/booking/pages/BookingClient.h"
#include "api/schema/Schemas/EventInvitePreview.h"
#include "design-system/ui/Screen.h"

#include <functional>
#include <optional>

class AppData;
class PixelIslandHero;
class QPushButton;
class QVBoxLayout;

// What a person sees after opening an event invitation link: the event's
// title, its time, who invites and how many are going, and one button that
// accepts and takes them to the event. Any failure says the link is closed
// or the event is over. The sheet never closes itself after accepting:
// `onAccepted` (given the event item's id) closes it.
class EventInviteSheet : public Screen {
    Q_OBJECT
public:
    static constexpr int heroHeight = 150;

    EventInviteSheet(BookingClient client, AppData& data, QString token, std::function<void(const QString& itemId)> onAccepted,
                     QWidget* parent = nullptr);

    // The island scene over the invitation while the pixel world is on; none
    // otherwise.
    PixelIslandHero* hero() const { return hero_; }
    const std::optional<Components::Schemas::EventInvitePreview>& preview() const { return preview_; }
    bool isGone() const { return gone_; }
    bool isBusy() const { return busy_; }

    QCoro::Task<> load();
    QCoro::Task<> accept();

    // The time line: the interface language's complete date, with the short
    // time unless the time is 23:59 (a date without a time).
    static QString timeLine(const QDateTime& at);

private:
    void rebuild();

    BookingClient client_;
    QPointer<AppData> data_;
    QString token_;
    std::function<void(const QString&)> onAccepted_;
    std::optional<Components::Schemas::EventInvitePreview> preview_;
    bool gone_ = false;
    bool busy_ = false;
    QVBoxLayout* column_;
    PixelIslandHero* hero_ = nullptr;
    QWidget* content_ = nullptr;
};
