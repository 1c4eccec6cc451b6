#pragma once

#include <QtCore/QHash>
#include <QtWidgets/QWidget>

class ItemDetailView;
class QLabel;
class QLineEdit;
class QVBoxLayout;
struct ItemStep;

// The item's checklist: a header with the count of done steps, one row per
// step (check, title field, its links, when it was done) and the field
// that adds the next step. Rows are kept per step id, so a row being typed
// in survives a change of the item.
class ItemStepsSection : public QWidget {
    Q_OBJECT
public:
    explicit ItemStepsSection(ItemDetailView& card, QWidget* parent = nullptr);

    QLineEdit* newStepField() const { return newStep_; }
    QLineEdit* stepField(const QString& stepId) const;
    void refresh();
    // Moves a step by one place, as the row's Move up and Move down do.
    void moveStep(const QString& stepId, int by);

private:
    QWidget* makeRow(const ItemStep& step);
    void updateRow(QWidget* row, const ItemStep& step);

    ItemDetailView& card_;
    QLabel* header_;
    QVBoxLayout* rows_;
    QLineEdit* newStep_;
    QHash<QString, QWidget*> rowsById_;
};
