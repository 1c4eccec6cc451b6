#pragma once

#include <QtCore/QPointF>
#include <QtWidgets/QWidget>

#include <optional>

class QLabel;
class QMouseEvent;
class QLineEdit;
class QToolButton;
class SpaceWorldModel;

// The card at the bottom of a space's room: a one-line field (with
// dictation) for a new task and its button, and a note while the room has
// nothing to do. Return or the button hands the trimmed text over and
// gives the focus back; while the field has the focus the button reads
// "Done" and only gives it back, as a drag down the card does.
class RoomComposer : public QWidget {
    Q_OBJECT
public:
    RoomComposer(SpaceWorldModel& model, QWidget* parent = nullptr);

    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void finish();
    // A press anywhere on the card, and its drag.
    void followSwipe(QEvent* event);

    SpaceWorldModel& model_;
    QLabel* empty_ = nullptr;
    QLineEdit* field_ = nullptr;
    QToolButton* button_ = nullptr;
    std::optional<QPointF> swipeFrom_;
};
