#pragma once

#include <QtCore/QAbstractListModel>
#include <QtCore/QLocale>
#include <QtCore/QPointer>

class EnergyHistoryModel;

// The loaded energy operations as list rows: the reason, the task's title,
// the time and the signed amount, each in a role of its own.
class EnergyHistoryListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { reasonRole = Qt::UserRole + 1, titleRole, timeRole, amountRole, idRole };

    explicit EnergyHistoryListModel(EnergyHistoryModel& history, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // "+12" for a credit; "−15" (a minus sign) for a debit, and for zero.
    static QString amountText(qint64 amount);
    // The day, the full month and the time in the local time zone, as
    // `locale` writes them (the system's locale on screen).
    static QString timeText(const QDateTime& at, const QLocale& locale = QLocale::system());

private:
    void follow();

    QPointer<EnergyHistoryModel> history_;
    int shown_ = 0;
};
