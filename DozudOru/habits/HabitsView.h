#pragma once

#include "api/records/FamilyCircle.h"
#include "design-system/ui/Screen.h"

#include <optional>

namespace Components::Schemas {
struct Habit;
struct SupportedHabit;
}  // namespace Components::Schemas

class AppData;
class HabitSheets;
class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

// The habits screen: the active habits in two sections (cutting down, then
// building) with their week and today's marks, the habits other people
// share ("Supporting"), then the archive. A spinner while the first page
// loads, a failure with a retry, an empty state when there is nothing.
class HabitsView : public Screen {
    Q_OBJECT
public:
    explicit HabitsView(AppData& data, QWidget* parent = nullptr);

    HabitSheets& sheets() const { return *sheets_; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void rebuild();
    void load();
    QWidget* section(const QString& name, const QString& title, const QList<QWidget*>& rows);
    // The first load failed (with a retry), or there is no account to load for.
    QWidget* failure(bool signedIn);
    QWidget* empty();
    QWidget* supportedRow(const Components::Schemas::SupportedHabit& habit, bool divider);
    QWidget* archivedRow(const Components::Schemas::Habit& habit);

    AppData& data_;
    HabitSheets* sheets_;
    QLabel* title_;
    QPushButton* add_;
    QScrollArea* scroll_;
    QWidget* column_ = nullptr;
    QList<FamilyCircle> circles_;
    // What the last build showed, so a mark (which the rows follow) builds nothing.
    QString shown_;
};
