#pragma once

#include "ZazorKit/world/IslandAging.h"

#include <QtWidgets/QWidget>

#include <functional>

class QLabel;
class QPushButton;

// The card over the task drawer of a neglected island: the stage reached,
// a badge with the days the oldest missed task has waited, a sentence on
// the stage, and a button that switches the drawer between the overdue
// tasks only and all tasks. An island that is still fresh shows nothing at
// all (the banner hides itself). It computes nothing from items: the caller
// hands it the age, the overdue count and whether it is tidying up, and
// builds it again when they change.
class AgingBanner : public QWidget {
    Q_OBJECT
public:
    AgingBanner(int age, IslandAging::Thresholds thresholds, int overdue, bool cleaning, std::function<void()> onClean,
                QWidget* parent = nullptr);

    IslandAging::Stage stage() const { return stage_; }
    QLabel* title() const { return title_; }
    QLabel* badge() const { return badge_; }
    QLabel* note() const { return note_; }
    // None when nothing is overdue.
    QPushButton* button() const { return button_; }

    // The badge's text and fill colours of a stage.
    static QColor badgeText(IslandAging::Stage stage);
    static QColor badgeFill(IslandAging::Stage stage);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    IslandAging::Stage stage_;
    QLabel* title_ = nullptr;
    QLabel* badge_ = nullptr;
    QLabel* note_ = nullptr;
    QPushButton* button_ = nullptr;
};
