#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QWidget>

#include <functional>

class ItemDetailView;
class PressButton;
class QLabel;

// Who does the item and where it lives: the delegate button (for a shared
// personal island), the assignees row (for a circle's island), the island
// row with its move choices, the place row while the pixel world is on, and
// the completed count of a repeating item. Each row reads as its title with
// its symbol, and its value at the trailing edge in the muted ink.
class ItemPeopleRows : public QWidget {
    Q_OBJECT
public:
    explicit ItemPeopleRows(ItemDetailView& card, QWidget* parent = nullptr);

    void refresh();
    // The localised name of an area of the item's island.
    static QString placeTitle(const QString& area, const class ResolvedIsland& island);
    // The choice of island or place on screen, if any.
    QMessageBox* choices() const { return choices_; }

private:
    struct Choice {
        QString objectName;
        QString text;
        std::function<void()> chosen;
    };

    PressButton* infoRow(const QString& objectName, const QString& title, const QString& symbol,
                         std::function<void()> action);
    void setTitle(PressButton* row, const QString& title);
    void setValue(PressButton* row, const QString& value);
    // A question titled `title` offering one button per choice and Cancel.
    void ask(const QString& objectName, const QString& title, const QList<Choice>& choices);
    void askSpace();
    void askPlace();

    ItemDetailView& card_;
    PressButton* delegate_;
    PressButton* assignees_;
    PressButton* island_;
    PressButton* place_;
    QLabel* completed_;
    QPointer<QMessageBox> choices_;
};
