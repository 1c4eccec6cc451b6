#pragma once

#include "DozudOru/itemcard/QuickOption.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class GraphicalDatePicker;
class QTimeEdit;
class QToolButton;

// A form row for a date that may be absent: one line with the title (no
// date) or the date, a menu of quick choices and a pick entry that opens an
// inline calendar with Done, and a clear button. The row never changes the
// date itself: it reports each choice through onChange and shows whatever
// value its owner gives back.
class OptionalDateRow : public QWidget {
    Q_OBJECT
public:
    struct Config {
        QString title;
        QString systemImage;
        bool withTime = false;
        std::function<QDateTime()> defaultValue;
        std::function<QString(const QDateTime&)> label;
        std::function<QList<QuickOption>()> quick;
        std::function<void(const std::optional<QDateTime>&)> onChange;
    };

    explicit OptionalDateRow(Config config, QWidget* parent = nullptr);

    void setValue(const std::optional<QDateTime>& value);
    const std::optional<QDateTime>& value() const { return value_; }
    bool isEditing() const { return editing_; }
    QDateTime draft() const;

    // The actions of the line, as the menu and buttons run them.
    void takeQuick(const QuickOption& option);
    void pick();
    void done();
    void clear();

private:
    void refresh();
    void setEditing(bool editing);
    void rebuildMenu();

    Config config_;
    std::optional<QDateTime> value_;
    bool editing_ = false;
    QToolButton* line_;
    QToolButton* clear_;
    QWidget* picker_;
    GraphicalDatePicker* calendar_;
    QTimeEdit* time_;
    // The time of the date the picker started from.
    QTime startTime_{23, 59, 59};
};
