#pragma once

#include <QtWidgets/QWidget>

class AppData;
class HabitSheets;
class KeyedTasks;
class QVBoxLayout;

// The habits block of Today: the active habits as compact rows to mark the
// day right there, with a link to all habits; an invitation to start one
// when there is none; nothing, at no height, while habits are off or not
// loaded yet.
class TodayHabitsCard : public QWidget {
    Q_OBJECT
public:
    explicit TodayHabitsCard(AppData& data, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void rebuild();
    void load();
    QWidget* invitation();
    QWidget* list();

    AppData& data_;
    HabitSheets* sheets_;
    KeyedTasks* tasks_;
    QVBoxLayout* column_;
    QWidget* content_ = nullptr;
    // The active habits the rows were built for.
    QStringList shownIds_;
    bool shownEmpty_ = false;
    bool shownNothing_ = true;
    bool shownOnce_ = false;
    // The circles changed while the card was off screen.
    bool circlesChanged_ = false;
};
