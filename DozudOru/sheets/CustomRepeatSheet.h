#pragma once

#include "DozudOru/sheets/CustomRepeatDraft.h"

#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class DayChip;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QSpinBox;

// The sheet in which the user composes a repeat rule beyond the presets:
// unit and interval, days of the week, how the repetition ends, a course
// restart, and whether a missed occurrence is forgiven. It stores nothing:
// Done hands one newly built rule to `onSave` and closes; Cancel closes.
class CustomRepeatSheet : public QWidget {
    Q_OBJECT
public:
    using Save = std::function<void(const Recurrence&)>;

    CustomRepeatSheet(std::optional<Recurrence> initial, Save onSave, QWidget* parent = nullptr);

    const CustomRepeatDraft& draft() const { return draft_; }
    Recurrence makeRecurrence() const;
    void done();
    void cancel();

    // "Mon" … "Sun" for 1 … 7 (any other number is Sunday).
    static QString weekdayLabel(int weekday);

private:
    QWidget* everySection();
    QWidget* daysSection();
    QWidget* lengthSection();
    QWidget* restartSection();
    QWidget* forgivingSection();
    void refresh();
    void close();

    std::optional<Recurrence> initial_;
    Save onSave_;
    CustomRepeatDraft draft_;
    QSpinBox* interval_ = nullptr;
    QLabel* intervalLabel_ = nullptr;
    QMap<Recurrence::Freq, QAbstractButton*> units_;
    QWidget* days_ = nullptr;
    QHash<int, DayChip*> chips_;
    QWidget* clearDays_ = nullptr;
    QLabel* daysHint_ = nullptr;
    QMap<CustomRepeatDraft::Length, QAbstractButton*> lengths_;
    QWidget* countRow_ = nullptr;
    QSpinBox* count_ = nullptr;
    QLabel* countLabel_ = nullptr;
    QWidget* untilRow_ = nullptr;
    QDateEdit* until_ = nullptr;
    QWidget* restart_ = nullptr;
    QComboBox* restartUnit_ = nullptr;
    QWidget* restartRows_ = nullptr;
    QSpinBox* restartEvery_ = nullptr;
    QLabel* restartLabel_ = nullptr;
    QCheckBox* courseUntil_ = nullptr;
    QDateEdit* courseDate_ = nullptr;
    QLabel* restartHint_ = nullptr;
    QCheckBox* forgiving_ = nullptr;
};
