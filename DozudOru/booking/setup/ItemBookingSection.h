#pragma once

#include "api/schema/Schemas/BookingPage.h"
#include "design-system/ui/Screen.h"

#include <QCoro/QCoroTask>
#include <QtCore/QPointer>

#include <optional>

class AppData;
class QLabel;
class QAbstractButton;
class Session;
class SheetHost;

// The item card's "Booking by time" section: whether other people can book
// time on the item and how many bookings are coming, in one row that opens
// the host's booking setup sheet at the step that fits. It loads the item's
// booking page itself whenever it comes on screen, its item changes or the
// sheet closes; a failed load keeps what is shown, and only a first load
// that fails says that a connection is needed.
class ItemBookingSection : public Screen {
    Q_OBJECT
public:
    // `data` (may be none) reaches the setup sheet, for the revisions it raises.
    ItemBookingSection(Session& session, AppData* data, QString itemId, QWidget* parent = nullptr);

    const QString& itemId() const { return itemId_; }

    const std::optional<Components::Schemas::BookingPage>& page() const { return page_; }
    bool failed() const { return failed_; }
    bool showsSheet() const { return showsSheet_; }
    void setShowsSheet(bool shows);

    // Fetches the page; a failure is kept quiet (see the class comment).
    QCoro::Task<> load();

Q_SIGNALS:
    void stateChanged();

private:
    void build();
    void refresh();
    void reloadAfterSheet();

    QPointer<Session> session_;
    QPointer<AppData> data_;
    QString itemId_;
    std::optional<Components::Schemas::BookingPage> page_;
    bool failed_ = false;
    bool showsSheet_ = false;

    QLabel* needsNetwork_ = nullptr;
    QAbstractButton* row_ = nullptr;
    QLabel* status_ = nullptr;
    QLabel* action_ = nullptr;
    SheetHost* sheet_ = nullptr;
};
