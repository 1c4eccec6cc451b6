#pragma once

#include <QtWidgets/QFrame>

class AppData;
class EnergyModel;
class NextUnlockSource;
class QLabel;

// A boxed note for the moment after a reward was claimed: how much energy
// is still missing for the next island-shop option, or that it is already
// enough. It follows a source of its own and takes no room while nothing is
// proposed.
class NextUnlockLine : public QFrame {
    Q_OBJECT
public:
    // `data` and `energy` outlive the line.
    NextUnlockLine(AppData& data, EnergyModel& energy, QWidget* parent = nullptr);

    // A line keeping a balance of its own, read from the service now and
    // after every energy revision, for a screen that holds none (the
    // calendar's and the islands' guide).
    static NextUnlockLine* withOwnBalance(AppData& data, QWidget* parent = nullptr);

    NextUnlockSource& source() const { return *source_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    NextUnlockSource* source_;
    QLabel* text_;
};
