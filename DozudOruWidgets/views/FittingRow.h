#pragma once

#include <QtWidgets/QWidget>

// A row of buttons at their full size, left to right: those that no longer
// fit whole are left out rather than cut, so that a longer language shows
// fewer shortcuts instead of clipped ones.
class FittingRow : public QWidget {
    Q_OBJECT
public:
    explicit FittingRow(int spacing, QWidget* parent = nullptr);

    void add(QWidget* widget);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();

    int spacing_;
    QList<QWidget*> widgets_;
};
