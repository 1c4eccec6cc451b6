#pragma once

#include "ZazorKit/calendar/CalendarInterval.h"

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QUuid>

#include <optional>

// A request to open quick add on a day, with the time proposed for the new
// entry: from the given start, one hour long. The quick-add form and the
// week grid's draft card both read and change the proposed time.
class CalendarQuickAddRequest : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 defaultSeconds = 3600;

    CalendarQuickAddRequest(QDateTime day, std::optional<QDateTime> start, QObject* parent = nullptr);

    const QUuid& id() const { return id_; }
    const QDateTime& day() const { return day_; }
    const std::optional<CalendarInterval>& interval() const { return interval_; }
    // An equal value notifies nobody.
    void setInterval(const std::optional<CalendarInterval>& interval);
    std::optional<QDateTime> start() const { return interval_ ? interval_->start() : std::nullopt; }
    const QString& title() const { return title_; }
    void setTitle(const QString& title);

Q_SIGNALS:
    void intervalChanged();
    void titleChanged();

private:
    QUuid id_ = QUuid::createUuid();
    QDateTime day_;
    std::optional<CalendarInterval> interval_;
    QString title_;
};
