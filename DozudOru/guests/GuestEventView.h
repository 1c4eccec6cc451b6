#pragma once

#include "api/calendar/EventGuestsPage.h"
#include "api/client/ZazorClient.h"
#include "design-system/ui/Screen.h"

#include <QtCore/QDateTime>
#include <QtCore/QPointer>

#include <optional>

class AppData;
class PixelIslandHero;
class QStackedLayout;
class Session;

// The page of one event as an invited guest sees it, built from the event's
// guests page: the title, time, repetition, organiser and notes; the
// guest's answer with the messenger reminder; the steps a guest takes on or
// drops; the guests with their answers; the chats. A viewer who is not a
// guest of an event kept on this device sees the item's card instead.
class GuestEventView : public Screen {
    Q_OBJECT
public:
    static constexpr int heroHeight = 150;

    GuestEventView(Session* session, AppData& data, QString itemId, std::optional<QDateTime> occurrence,
                   QWidget* parent = nullptr);

    const std::optional<EventGuestsPage>& page() const { return page_; }
    bool failed() const { return failed_; }
    // The island scene at the top of the guest layout while the pixel world
    // is on; none otherwise.
    PixelIslandHero* hero() const;
    bool isBusy() const { return busy_; }
    // The viewer's id, empty when nobody is signed in.
    QString viewer() const;

    QCoro::Task<> load();
    QCoro::Task<> answer(bool going);
    QCoro::Task<> remind(bool telegram);
    QCoro::Task<> take(ItemStep step);

    // The header's date line; none without a due date.
    static std::optional<QString> dateLine(const Item& item, const std::optional<QDateTime>& occurrence);
    // A date moved to the occurrence's day, keeping its hour and minute.
    static QDateTime onOccurrence(const QDateTime& date, const std::optional<QDateTime>& occurrence);
    // Who has taken a step, in words.
    static QString takerLine(const EventGuestsPage& page, const QString& takenBy, const QString& viewer);

protected:
    void changeEvent(QEvent* event) override;

private:
    static QCoro::Task<> remindGuarded(QPointer<GuestEventView> self, bool telegram);
    ZazorClient client() const;
    void rebuild();
    // The hero of the event's island, kept across rebuilds while the island
    // stays the same.
    PixelIslandHero* heroFor(const QString& spaceId);
    QWidget* guestLayout();
    QWidget* headerSection();
    QWidget* chatSection(const Components::Schemas::EventGuest& own);
    QWidget* answerSection(const std::optional<Components::Schemas::EventGuest>& own);
    QWidget* stepsSection();
    QWidget* guestsSection();

    QPointer<Session> session_;
    QPointer<AppData> data_;
    bool hasSession_;
    QString itemId_;
    std::optional<QDateTime> occurrence_;
    std::optional<EventGuestsPage> page_;
    bool failed_ = false;
    bool busy_ = false;
    QStackedLayout* stack_;
    QWidget* shown_ = nullptr;
    QPointer<PixelIslandHero> hero_;
    QString heroId_;
};
