#pragma once

#include <QtWidgets/QWidget>

class ItemDetailView;
class QLabel;
class QToolButton;

// Who does the item and where it lives: the delegate button (for a shared
// personal island), the assignees row (for a circle's island), the island row with its move menu, the place row while the
// pixel world is on, and the completed count of a repeating item.
class ItemPeopleRows : public QWidget {
    Q_OBJECT
public:
    explicit ItemPeopleRows(ItemDetailView& card, QWidget* parent = nullptr);

    void refresh();
    // The localised name of an area of the item's island.
    static QString placeTitle(const QString& area, const class ResolvedIsland& island);

private:
    QToolButton* infoRow(const QString& objectName, const QString& title, const QString& symbol);
    void setValue(QToolButton* row, const QString& title, const QString& value);
    void fillSpaceMenu();
    void fillPlaceMenu();

    ItemDetailView& card_;
    QToolButton* delegate_;
    QToolButton* assignees_;
    QToolButton* island_;
    QToolButton* place_;
    QLabel* completed_;
};
