#pragma once

#include <QtWidgets/QWidget>

class ItemDetailView;
class QLabel;

// The end of the card: the delete button, when and by whom the item was
// made and done, and the way into its change history.
class ItemCardFooter : public QWidget {
    Q_OBJECT
public:
    explicit ItemCardFooter(ItemDetailView& card, QWidget* parent = nullptr);

    void refresh();

private:
    ItemDetailView& card_;
    QLabel* created_;
    QLabel* author_;
    QLabel* done_;
};
