#pragma once

#include <QtCore/QTime>
#include <QtWidgets/QFrame>

#include <functional>
#include <optional>

class QTimeEdit;
class QPushButton;

// The popover of a ClockButton, on the background colour: "Pick a time"
// after a clock symbol, the edited end's title (each word capitalised) and
// an hour-and-minute field on a rounded plate, and a row of buttons: clear
// (where allowed), Cancel (Escape) and Done (Return). Done always commits
// the field's time as a 24-hour clock text; clear commits none; Cancel,
// Escape and a click outside close it without a commit.
class ClockEditor : public QFrame {
    Q_OBJECT
public:
    using Commit = std::function<void(const std::optional<QString>&)>;

    ClockEditor(const QString& title, QTime draft, bool offersClear, Commit onCommit, QWidget* parent = nullptr);

    QTimeEdit* field() const { return field_; }
    void done();
    void clear();
    void cancel();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QTimeEdit* field_;
    Commit onCommit_;
};
