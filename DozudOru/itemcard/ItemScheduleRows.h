#pragma once

#include "DozudOru/itemcard/QuickOption.h"

#include <QtWidgets/QWidget>

class CalendarCopyButton;
class ItemDetailView;
class OptionalDateRow;
class QCheckBox;
class QLabel;
class QToolButton;
class SheetHost;

// When the item happens and repeats: the due row with the item's times of
// day under it, the copy into an outside calendar, the reminder row, the
// remind-later menu, the repeat row and, for a repeating item, whether a
// miss is forgiven and whether the assignees take turns. Every control
// calls one operation of the card's model.
class ItemScheduleRows : public QWidget {
    Q_OBJECT
public:
    explicit ItemScheduleRows(ItemDetailView& card, QWidget* parent = nullptr);

    void refresh();
    // The due row's change: clearing a repeat or schedule asks first.
    void changeDue(const std::optional<QDateTime>& due);
    QList<QuickOption> dueChoices() const;
    QList<QuickOption> reminderChoices() const;
    // Opens the custom repeat editor on the item's rule.
    void editRepeat();

private:
    QWidget* repeatRow();
    QWidget* switchRow(const QString& objectName, const QString& title, const QString& hint, QCheckBox*& box);

    ItemDetailView& card_;
    OptionalDateRow* due_;
    OptionalDateRow* remind_;
    CalendarCopyButton* copy_ = nullptr;
    QToolButton* repeat_ = nullptr;
    QToolButton* removeRepeat_ = nullptr;
    QWidget* skipRow_ = nullptr;
    QCheckBox* skipMissed_ = nullptr;
    QWidget* rotationRow_ = nullptr;
    QCheckBox* rotation_ = nullptr;
    SheetHost* sheets_;
};
