#pragma once

#include "ZazorKit/routes/Route.h"
#include "api/records/ActivityEntry.h"
#include "api/records/FamilyCircle.h"
#include "api/records/Space.h"
#include "design-system/ColorScheme.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class IslandCard;
class QLabel;
class QPushButton;
class QVBoxLayout;
class SpringValue;

// "Completed today": what the user and the people around them finished
// since the morning, repeated completions of one task by one person folded
// into one row with a count; the first five rows, then a more/less toggle.
// A row opens the completed item. New inputs change the section in place:
// a row that shows as before stays as it is (a check adds one row and
// moves the others down rather than laying every title out again). The
// list shows it as plain rows under its header; the board holds the rows
// in a card, parted by lines, the toggle a full-width row of the card. In
// both forms a flip of the toggle eases the rows' height on a spring.
class TodayActivitySection : public QWidget {
    Q_OBJECT
public:
    enum class Form { list, board };

    struct Inputs {
        QList<ActivityEntry> activity;
        QList<FamilyCircle> circles;
        QList<Space> spaces;
        std::optional<QString> me;
        bool showsAll = false;
        // The island whose groups show; every group without one.
        std::optional<QString> islandFilter;

        bool operator==(const Inputs&) const = default;
    };

    TodayActivitySection(const Inputs& inputs, std::function<void(const Route&)> open,
                         std::function<void(bool)> setShowsAll, QWidget* parent = nullptr, Form form = Form::list);

    void setInputs(const Inputs& inputs);

private:
    // What a row shows, in the language and appearance it was made in.
    struct Face {
        QString title;
        QString detail;
        QString name;
        QString itemId;
        QString locale;
        ColorScheme scheme;

        bool operator==(const Face&) const = default;
    };
    struct Row {
        Face face;
        QPushButton* button = nullptr;
    };

    QPushButton* makeRow(const Face& face);
    QPushButton* makeToggle(const QString& text, bool showsAll);
    // Where the rows go: the card on the board, else the section itself.
    QVBoxLayout* rowsLayout() const;
    void placeRows();
    // What a flip eases: the card on the board, else the section itself.
    QWidget* flipped();
    // Eases what a flip eases from `from` to its new height.
    void easeFlip(int from);

    Form form_;
    std::function<void(const Route&)> open_;
    std::function<void(bool)> setShowsAll_;
    QVBoxLayout* layout_;
    QLabel* header_;
    QLabel* empty_ = nullptr;
    QPushButton* more_ = nullptr;
    // The more/less toggle's text, language and appearance.
    QString moreFace_;
    QList<Row> rows_;
    IslandCard* card_ = nullptr;
    SpringValue* flipMotion_ = nullptr;
    int flipFrom_ = 0;
    bool showsAll_ = false;
};
