#pragma once

#include "ZazorKit/tasks/HabitMath.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

// The days of today's month in seven Monday-first columns, each filled by
// the day's mark; later days are clear, today is ringed. Display only.
class HabitMonthGrid : public QWidget {
    Q_OBJECT
public:
    // The mark of a day, none when the day has none.
    using MarkOf = std::function<std::optional<HabitMath::Value>(const QString& day)>;

    explicit HabitMonthGrid(QWidget* parent = nullptr);

    void setMonth(HabitMath::Kind kind, const QString& today, MarkOf markOf);
    // The fill of a day, as it is painted (transparent for a later day).
    QColor dayFill(const QString& day) const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int rows() const;

    HabitMath::Kind kind_ = HabitMath::Kind::build;
    QString today_;
    QList<std::optional<QString>> cells_;
    MarkOf markOf_;
};
