/*
 * Turns the entries of EnergyHistoryModel into list rows. On entriesChanged, follow() compares the
 * entry count with shown_, the number of rows announced so far, and reports an append or a reset.
 * rowCount answers from shown_ and not from the entries, so the count moves only between the begin
 * and end calls, as Qt's views require. Row texts are made on request in data().
 */
#include "DozudOru/energy/EnergyHistoryListModel.h"

#include "DozudOru/energy/EnergyHistoryModel.h"
#include "ZazorKit/finance/EnergyFlow.h"
#include "l10n/engine/SystemDates.h"

#include <QtCore/QLocale>

EnergyHistoryListModel::EnergyHistoryListModel(EnergyHistoryModel& history, QObject* parent)
    : QAbstractListModel(parent), history_(&history), shown_(int(history.entries().size()))
{
    connect(&history, &EnergyHistoryModel::entriesChanged, this, &EnergyHistoryListModel::follow);
}

// Pages are appended in place; only an emptied list resets the view.
void EnergyHistoryListModel::follow()
{
    const int now = history_ ? int(history_->entries().size()) : 0;
    // With 30 rows shown and 60 entries loaded, rows 30 to 59 are inserted; the last index is
    // inclusive.
    if (now > shown_) {
        beginInsertRows({}, shown_, now - 1);
        shown_ = now;
        endInsertRows();
    } else if (now < shown_ || now == 0) {
        // An empty list resets even if nothing was shown; an unchanged count above zero announces
        // nothing.
        beginResetModel();
        shown_ = now;
        endResetModel();
    }
}

int EnergyHistoryListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : shown_;
}

QVariant EnergyHistoryListModel::data(const QModelIndex& index, int role) const
{
    if (!history_ || !index.isValid() || index.row() >= shown_)
        return {};
    const Components::Schemas::MyEnergyEntry& entry = history_->entries().at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return EnergyFlow::reasonLabel(entry);
    case reasonRole: return EnergyFlow::reasonLabel(entry);
    case titleRole: return entry.itemTitle.value_or(QString());
    case timeRole: return timeText(entry.createdAt);
    case amountRole: return amountText(entry.amount);
    case idRole: return entry.id;
    case Qt::AccessibleDescriptionRole:
        return QStringList{entry.itemTitle.value_or(QString()), timeText(entry.createdAt), amountText(entry.amount)}
            .join(QStringLiteral(", "));
    default: return {};
    }
}

QString EnergyHistoryListModel::amountText(qint64 amount)
{
    if (amount > 0)
        return QStringLiteral("+") + QString::number(amount);
    // The subtraction is unsigned because the lowest qint64 has no positive counterpart: -15 gives
    // 15, and the lowest value gives 9223372036854775808 without overflow.
    const quint64 magnitude = amount < 0 ? quint64(0) - quint64(amount) : 0;
    return QStringLiteral("\u2212") + QString::number(magnitude);
}

QString EnergyHistoryListModel::timeText(const QDateTime& at, const QLocale& locale)
{
    // The locale joins day, month and time in its own order and words.
    return L10n::SystemDates(locale, QTimeZone::systemTimeZone()).dayMonthTime(at, false);
}
