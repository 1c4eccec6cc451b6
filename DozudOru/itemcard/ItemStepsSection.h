#pragma once

#include <QtCore/QHash>
#include <QtWidgets/QWidget>

class ItemDetailView;
class QLabel;
class GrowingTextField;
class QLineEdit;
class QVBoxLayout;
class RowDrag;
struct ItemStep;

// The item's checklist: a header with the count of done steps, one row per
// step (check, title field, its links, when it was done) and the field
// that adds the next step. Rows are kept per step id, so a row being typed
// in survives a change of the item. A step is dragged to a new place by the
// handle at the end of its row; screen readers move it by one place with
// the row's Move up and Move down.
class ItemStepsSection : public QWidget {
    Q_OBJECT
public:
    explicit ItemStepsSection(ItemDetailView& card, QWidget* parent = nullptr);

    QLineEdit* newStepField() const { return newStep_; }
    GrowingTextField* stepField(const QString& stepId) const;
    void refresh();
    // Moves a step by one place, as the row's Move up and Move down do.
    void moveStep(const QString& stepId, int by);
    // Where a step dropped at height y goes: the list-move offset (counted
    // before the step is taken out) among rows whose vertical centres are
    // given top to bottom.
    static int dropOffset(const QList<int>& rowCentres, int y);

    static const QString stepMimeType;

private:
    QWidget* makeRow(const ItemStep& step);
    // Shows the step in its row.
    void updateRow(QWidget* row, const ItemStep& step);
    void dropStepAt(const QString& stepId, int offset);

    ItemDetailView& card_;
    QLabel* header_;
    QVBoxLayout* rows_;
    QLineEdit* newStep_;
    QHash<QString, QWidget*> rowsById_;
    RowDrag* drag_;
};
