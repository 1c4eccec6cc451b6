#pragma once

#include "api/records/Item.h"
#include "api/records/Space.h"
#include "design-system/ui/Screen.h"

#include <QtCore/QDateTime>
#include <QtCore/QPointer>

#include <functional>
#include <optional>

class AppData;
class QLabel;
class QLineEdit;
class QListView;
class QStandardItemModel;
class ZazorButton;

// The sheet of one place of an island (a zone beside its house): the tasks
// that stand there, the mascot's tip about the most overdue of them (move it
// to the next morning, or ask the assistant), a field that adds a task into
// the place with its date read from the words, and a way on to every task of
// the island. The host chooses and orders the items and says what opening
// one, or the whole island, means; the sheet changes items only through the
// application state and shows whatever items it is given next.
class PlaceSheet : public Screen {
    Q_OBJECT
public:
    PlaceSheet(AppData& data, Space space, QString area, QList<Item> items, std::function<void(const Item&)> onOpen,
               std::function<void()> onAll, QWidget* parent = nullptr);

    const Space& space() const { return space_; }
    const QString& area() const { return area_; }
    void setItems(const QList<Item>& items);
    const QList<Item>& items() const { return items_; }
    // The clock the tip and the date words are read at (tests, the gallery).
    void setNow(std::function<QDateTime()> now);

    // "Island · place", the place named after the island's resolved look.
    static QString title(const Space& space, const QString& area);
    // The item the tip is about, and the day it has waited since.
    std::optional<Item> tipItem() const;
    QString tipDate(const Item& item) const;

    // The tip's answers and the quick add, as their buttons run them.
    void moveToMorning(const Item& item);
    void ask(const Item& item, const QString& date);
    void add();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildTip();
    QWidget* buildQuickAdd();
    void refresh();
    void refreshTip();
    void toggle(const Item& item);

    QPointer<AppData> data_;
    Space space_;
    QString area_;
    QList<Item> items_;
    std::function<void(const Item&)> onOpen_;
    std::function<void()> onAll_;
    std::function<QDateTime()> now_;

    QWidget* tip_ = nullptr;
    QLabel* tipPicture_ = nullptr;
    QLabel* tipText_ = nullptr;
    ZazorButton* morning_ = nullptr;
    ZazorButton* askButton_ = nullptr;
    std::optional<Item> tipItem_;
    QListView* list_ = nullptr;
    QStandardItemModel* rows_ = nullptr;
    QLabel* empty_ = nullptr;
    QLineEdit* field_ = nullptr;
    ZazorButton* addButton_ = nullptr;
};
