#pragma once

#include "ZazorKit/tasks/HabitMath.h"
#include "ZazorKit/world/PixelScene.h"
#include "api/records/Space.h"

#include <QtCore/QMap>
#include <QtWidgets/QWidget>

#include <optional>

class QHBoxLayout;
class QLabel;
class QPushButton;

// The row under the pixel world for the island in focus: its name, the
// habit plant (outside the overview, when the island has a habit stage), a
// dot per island (from two islands on) and a button per place with its task
// count, hot counts in the danger colour.
class PixelWorldControls : public QWidget {
    Q_OBJECT
public:
    struct State {
        QList<Space> spaces;
        int current = 0;  // limited to the list
        bool overview = false;
        QMap<QString, PixelScene::Mark> marks;
        std::optional<HabitMath::Stage> sprout;
        bool operator==(const State&) const = default;
    };

    explicit PixelWorldControls(QWidget* parent = nullptr);

    void setState(const State& state);
    const State& state() const { return state_; }

    // "Habits · Sprout" and the like.
    static QString habitText(HabitMath::Stage stage);

Q_SIGNALS:
    void islandChosen(int index);
    void areaChosen(const QString& area);
    void habitsClicked();

protected:
    void changeEvent(QEvent* event) override;

private:
    void rebuild();
    void clear(QHBoxLayout* row);

    State state_;
    QLabel* name_;
    QPushButton* habits_;
    QWidget* dots_;
    QHBoxLayout* dotsRow_;
    QWidget* places_;
    QHBoxLayout* placesRow_;
};
