#pragma once

#include "DozudOru/energy/EnergyFlight.h"
#include "api/records/Space.h"
#include "api/schema/Schemas/AiDraftsResult.h"
#include "ZazorKit/routes/Route.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QRectF>
#include <QtWidgets/QFrame>

#include <functional>

class AppData;
class EnergyFlight;
class QToolButton;
class QVBoxLayout;

// The existing tasks an assistant reply names, one line each as the local
// store knows it: a tick that completes or reopens the task (the energy
// earned flies from it), the title, and the island and due date. A task
// the store does not have shows the reply's own title and state, and its
// tick does nothing. A tap on the title opens the task.
class ReplyTasksView : public QFrame {
    Q_OBJECT
public:
    using Task = Components::Schemas::AiDraftsResult::ReplyPayload::TasksPayloadPayload;

    ReplyTasksView(AppData& data, QList<Task> tasks, std::function<void(Route)> open, QWidget* parent = nullptr);

    // The window's energy animation; none where the window has none.
    void setEnergyFlight(EnergyFlight* flight) { energyFlight_ = flight; }

    // The line's subtitle: the island's name and the due text, each when
    // there is one, joined by " · ".
    static QString subtitle(const QString& island, const QString& due);

    // Presses a task's tick (what a click on it does).
    void tick(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void rebuild();
    QWidget* line(int index, const QList<Space>& spaces);

    QPointer<AppData> data_;
    QList<Task> tasks_;
    std::function<void(Route)> open_;
    QPointer<EnergyFlight> energyFlight_;
    QVBoxLayout* lines_;
    // Where each tick is, in window coordinates, by task id.
    QHash<QString, QPointer<QToolButton>> checks_;
};
