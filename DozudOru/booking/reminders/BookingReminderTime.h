#pragma once

#include <QCoro/QCoroTask>
#include <QtCore/QList>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QLabel;
class QMenu;
class QToolButton;

// How long before a booked meeting its reminder comes: a menu of four lead
// times. The caller owns the value: it passes the current minutes in, gets
// a choice through `save` (which throws when storing failed) and passes the
// stored value back with setMinutes.
class BookingReminderTime : public QWidget {
    Q_OBJECT
public:
    using Save = std::function<QCoro::Task<>(qint64 minutes)>;

    BookingReminderTime(std::optional<qint64> minutes, Save save, QWidget* parent = nullptr);

    // 15, 30, 60 and 1440 minutes, in menu order.
    static QList<qint64> choices();
    // The choice shown for a stored lead time: the default hour when none.
    static qint64 current(std::optional<qint64> minutes);
    // "1 hour before" for 60; any other value looks up its own key.
    static QString choiceText(qint64 minutes);
    // "Meeting reminder · 1 hour before".
    static QString labelText(std::optional<qint64> minutes);

    void setMinutes(std::optional<qint64> minutes);
    bool saving() const { return saving_; }
    bool failed() const { return failed_; }
    QMenu* menu() const { return menu_; }

    // Saves one choice, also the one already current.
    QCoro::Task<> choose(qint64 minutes);

private:
    void refresh();

    std::optional<qint64> minutes_;
    Save save_;
    bool saving_ = false;
    bool failed_ = false;
    QToolButton* button_;
    QMenu* menu_;
    QLabel* error_;
};
