#pragma once

#include <QtWidgets/QWidget>

class QLabel;
class QToolButton;
class QPushButton;

// The row above the calendar: back and forward arrows around the period's
// title; in the pixel-world look the arrows, a month title that opens the
// date chooser and a Today button. The screen sets the texts and which
// parts show; the row only reports presses.
class CalendarHeader : public QWidget {
    Q_OBJECT
public:
    explicit CalendarHeader(QWidget* parent = nullptr);

    // world: the pixel-world variant; arrows: whether the plain one shows
    // its arrows.
    void present(bool world, bool arrows, const QString& title);

Q_SIGNALS:
    void page(int step);
    void chooseDate();
    void today();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();

    QToolButton* back_;
    QToolButton* forward_;
    QLabel* title_;
    QPushButton* monthTitle_;
    QPushButton* today_;
};
