#pragma once

#include <QtWidgets/QWidget>

class ItemDetailView;

// Offers to turn notifications on while the system has not been asked yet,
// the prompt was never declined and the item has a time worth a reminder.
class ItemRemindersPrompt : public QWidget {
    Q_OBJECT
public:
    explicit ItemRemindersPrompt(ItemDetailView& card, QWidget* parent = nullptr);

    void refresh();

private:
    ItemDetailView& card_;
};
