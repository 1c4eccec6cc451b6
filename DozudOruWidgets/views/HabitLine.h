#pragma once

#include "ZazorKit/exchange/WidgetSnapshot.h"

#include <QtWidgets/QWidget>

// One habit row with its mark chips; compact keeps one chip and no summary.
class HabitLine : public QWidget {
    Q_OBJECT
public:
    HabitLine(const WidgetSnapshot::Habit& habit, const QString& day, bool compact, QWidget* parent = nullptr);

    static QStringList chipValues(const WidgetSnapshot::Habit& habit, bool compact);
};
