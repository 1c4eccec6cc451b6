#pragma once

#include "DozudOru/calendar/device/DeviceCalendarsStore.h"

#include <QCoro/QCoroTask>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

// The calendar settings' section of the computer's calendars: allow reading
// them, choose which the calendar shows, refresh, hide all, or open the
// system's settings. The choice is saved per user as it changes.
class DeviceCalendarsSection : public QWidget {
    Q_OBJECT
public:
    // `openSettings` opens the system's settings; by default the desktop's
    // online accounts, where calendar accounts are added and removed.
    DeviceCalendarsSection(DeviceCalendarsStore& store, QString userId, std::function<void()> openSettings = {},
                           QWidget* parent = nullptr);

    DeviceCalendarsStore::Access access() const { return access_; }
    bool asked() const { return asked_; }
    const std::optional<QList<DeviceCalendar>>& calendars() const { return calendars_; }
    const QSet<QString>& chosen() const { return chosen_; }

    QCoro::Task<> load();
    QCoro::Task<> allow();
    void toggle(const QString& calendarId, bool on);
    void hideAll();

    static void openSystemSettings();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    void addGranted(QVBoxLayout* layout);

    DeviceCalendarsStore& store_;
    QString userId_;
    std::function<void()> openSettings_;
    DeviceCalendarsStore::Access access_;
    bool asked_ = false;
    std::optional<QList<DeviceCalendar>> calendars_;
    QSet<QString> chosen_;
    // The card's rows: the title, the hint, then what `rows_` holds.
    QVBoxLayout* sectionLayout_ = nullptr;
    QWidget* rows_ = nullptr;
};
