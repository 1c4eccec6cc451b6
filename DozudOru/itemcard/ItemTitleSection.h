#pragma once

#include <QtWidgets/QWidget>

class ItemDetailView;
class ItemLinks;
class QLabel;
class GrowingTextField;
class QToolButton;

// The card's title section: the completion button, the title field, the
// links of the title and the warning that someone else edits it too.
class ItemTitleSection : public QWidget {
    Q_OBJECT
public:
    explicit ItemTitleSection(ItemDetailView& card, QWidget* parent = nullptr);

    GrowingTextField* field() const { return field_; }
    // Follows the item; the field's text only when it is not being typed in.
    void refresh();

private:
    ItemDetailView& card_;
    QToolButton* status_;
    GrowingTextField* field_;
    ItemLinks* links_;
    QLabel* rival_;
};
