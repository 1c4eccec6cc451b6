#pragma once

#include "api/records/Item.h"

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtWidgets/QWidget>

#include <functional>

class QListView;
class QStringListModel;

// A run of item rows in a section of the Today list, painted by the item
// row delegate and as tall as its rows: a click on the check completes or
// reopens the item, anywhere else opens it.
class TodayItemsSection : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        QList<Item> items;
        QSet<QString> pending;
        QHash<QString, QString> spaceNames;
        QDateTime now;
    };

    TodayItemsSection(const QString& objectName, const Inputs& inputs, std::function<void(const Item&)> toggle,
                      std::function<void(const Item&)> open, QWidget* parent = nullptr);

    QListView* list() const { return list_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void fitHeight();

    Inputs inputs_;
    QListView* list_;
    QStringListModel* rows_;
};
