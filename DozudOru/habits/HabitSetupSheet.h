#pragma once

#include "api/records/FamilyCircle.h"
#include "api/records/Space.h"
#include "api/schema/Schemas/Habit.h"

#include <QtCore/QSet>
#include <QtWidgets/QWidget>

#include <optional>

class AppData;
class QAbstractButton;
class KeyedTasks;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QVBoxLayout;
class ZazorSegmentedControl;

// The form of a new habit, or of one of the user's habits: what, how (build,
// cut down, quit) with the week's count or a plan that brings it down, the
// icon, the triggers, by which island it grows, the evening question and
// who sees it. Saves through the habits model and closes once saved; a
// failure keeps everything typed and says so.
class HabitSetupSheet : public QWidget {
    Q_OBJECT
public:
    using Habit = Components::Schemas::Habit;

    HabitSetupSheet(AppData& data, std::optional<Habit> habit, QWidget* parent = nullptr);

    bool canSave() const;
    bool saving() const { return saving_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildIcons();
    QWidget* buildPrivacy();
    void start();
    void fill();
    void refresh();
    void save();
    QList<Components::Schemas::HabitPlanWeek> planWeeks() const;
    Components::Schemas::HabitKind kind() const;
    Components::Schemas::HabitPrivacy::ModePayload mode() const;
    QString spaceId() const;

    AppData& data_;
    std::optional<Habit> habit_;
    KeyedTasks* tasks_;
    QPushButton* saveButton_ = nullptr;
    QLineEdit* title_;
    ZazorSegmentedControl* kind_;
    QLabel* kindHint_;
    QList<QAbstractButton*> icons_;
    Components::Schemas::HabitIcon icon_ = Components::Schemas::HabitIcon::cloud;
    QWidget* buildBlock_;
    QSpinBox* target_;
    QWidget* reduceBlock_;
    QSpinBox* now_;
    QCheckBox* withPlan_;
    QLabel* planLines_;
    QLabel* planHint_;
    QLineEdit* triggers_;
    QComboBox* island_;
    QCheckBox* remind_;
    ZazorSegmentedControl* mode_;
    QWidget* peopleBlock_;
    QVBoxLayout* peopleList_;
    QComboBox* circle_;
    QWidget* showBlock_;
    QCheckBox* showName_;
    QCheckBox* showStreak_;
    QCheckBox* showWeek_;
    QCheckBox* showSlips_;
    QLabel* privacyHint_;
    QLabel* error_;
    QList<Space> spaces_;
    QList<FamilyCircle> circles_;
    QSet<QString> people_;
    QString chosenSpace_;
    // Held apart from the box, like the space: an edit keeps its circle
    // even when no listed circle matches it.
    std::optional<QString> chosenCircle_;
    bool started_ = false;
    bool saving_ = false;
};
