#pragma once

#include <QtCore/QList>
#include <QtWidgets/QLayout>

// What the layouts of ours share: the items in the order they
// were added, owned and deleted with the layout. A subclass places them.
class ItemListLayout : public QLayout {
public:
    explicit ItemListLayout(QWidget* parent = nullptr) : QLayout(parent) {}
    ~ItemListLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;

protected:
    // The items that take room: hidden widgets take none.
    QList<QLayoutItem*> shownItems() const;

private:
    QList<QLayoutItem*> items_;
};
