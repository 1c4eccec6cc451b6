#pragma once

#include "DozudOru/booking/pages/BookingClient.h"

#include "api/records/TelegramLinkState.h"

#include <QCoro/QCoroTask>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;

// Reminders of a meeting through the messenger's bot. The row shows nothing
// until the user's link to the bot is read and the service offers the
// messenger; without a working link it offers to link the bot, with one it
// is a switch. The caller owns the switch's value: it passes `enabled` in,
// stores changes given to `onChange` and passes the stored value back.
//
// Linking switches the reminders to the messenger first (through
// `onChange`), then asks the service for the bot's address and opens it; a
// link that cannot be made leaves the switch as it is and says nothing.
class TelegramRemindRow : public QWidget {
    Q_OBJECT
public:
    using Change = std::function<QCoro::Task<>(bool on)>;

    // `booking`: the row stands on a booking (its texts differ).
    TelegramRemindRow(BookingClient client, bool enabled, bool booking, Change onChange, QWidget* parent = nullptr);

    void setEnabledValue(bool enabled);
    const std::optional<TelegramLinkState>& state() const { return state_; }
    bool waiting() const { return waiting_; }

    // Reads the user's link to the bot; a failure hides the row.
    QCoro::Task<> refresh();
    QCoro::Task<> startLink();

    // What the row shows for a link state.
    enum class Face { nothing, prompt, toggle };
    static Face face(const std::optional<TelegramLinkState>& state);

private:
    void update();
    void toggled(bool on);

    BookingClient client_;
    bool enabled_;
    bool booking_;
    Change onChange_;
    std::optional<TelegramLinkState> state_;
    bool waiting_ = false;
    QWidget* prompt_;
    QPushButton* link_;
    QLabel* promptCaption_;
    QWidget* toggleRow_;
    QCheckBox* toggle_;
    QLabel* toggleTitle_;
    QLabel* toggleCaption_;
};
