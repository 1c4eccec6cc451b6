#pragma once

#include "api/records/Space.h"

#include <QCoro/QCoroTask>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class BoatMap;
class Clock;
class QLabel;
class QPushButton;

// The sheet in which the user sails from the island they are on to
// another: a square sea map with one marker per island on an ellipse and a
// boat at the current island. A tap on another island sends the boat
// there; when the voyage is over the sheet hands the island's index to the
// presenter and closes. While sailing, every marker is disabled. Whether
// the boat glides or jumps is the desktop's reduce-motion setting at the
// moment of the tap.
class BoatTripSheet : public QWidget {
    Q_OBJECT
public:
    BoatTripSheet(QList<Space> spaces, int current, std::function<void(int)> onPick, Clock& clock,
                  QWidget* parent = nullptr);

    // The sheet in its frame, as a sheet host shows it.
    static QWidget* framed(QList<Space> spaces, int current, std::function<void(int)> onPick, Clock& clock);
    // Closes the sheet; the sheet host's by default.
    void setDismiss(std::function<void()> dismiss) { dismiss_ = std::move(dismiss); }

    const std::optional<int>& target() const { return target_; }
    void pick(int index);

    // Where island `index` of `count` sits in the unit square when the user
    // is on island `current`: the current one at the left middle, the
    // others evenly around an ellipse, clockwise on screen.
    static QPointF spot(int index, int current, int count);

    QLabel* title() const { return title_; }
    BoatMap* map() const { return map_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    QCoro::Task<> sail(int index, bool reduceMotion);
    void dismiss();

    QList<Space> spaces_;
    int current_;
    std::function<void(int)> onPick_;
    Clock& clock_;
    std::function<void()> dismiss_;
    std::optional<int> target_;
    QLabel* title_ = nullptr;
    BoatMap* map_ = nullptr;
    QPushButton* cancel_ = nullptr;
};
