#pragma once

#include "ZazorKit/routes/Route.h"
#include "api/records/ActivityEntry.h"
#include "api/records/FamilyCircle.h"
#include "api/records/Space.h"
#include "design-system/ColorScheme.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

// "Completed today": what the user and the people around them finished
// since the morning, repeated completions of one task by one person folded
// into one row with a count; the first five rows, then a more/less toggle.
// A row opens the completed item. New inputs change the section in place:
// a row that shows as before stays as it is (a check adds one row and
// moves the others down rather than laying every title out again).
class TodayActivitySection : public QWidget {
    Q_OBJECT
public:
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
                         std::function<void(bool)> setShowsAll, QWidget* parent = nullptr);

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

    std::function<void(const Route&)> open_;
    std::function<void(bool)> setShowsAll_;
    QVBoxLayout* layout_;
    QLabel* header_;
    QLabel* empty_ = nullptr;
    QPushButton* more_ = nullptr;
    // The more/less toggle's text, language and appearance.
    QString moreFace_;
    QList<Row> rows_;
};
