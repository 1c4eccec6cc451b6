#pragma once

#include <QtWidgets/QWidget>

class QCheckBox;
class QLabel;

// A switch row whose text wraps over as many lines as the width needs,
// where a plain check box would run its one line out of the window. A
// press on the text toggles the switch, as on a check box's own text.
class WrappingCheck : public QWidget {
    Q_OBJECT
public:
    explicit WrappingCheck(const QString& text, QWidget* parent = nullptr);

    // The box itself: tests and callers connect to it and find it by the
    // object name given here.
    QCheckBox* box() const { return box_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCheckBox* box_;
    QLabel* text_;
};
