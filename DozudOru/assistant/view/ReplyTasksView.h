#pragma once

#include "DozudOru/energy/EnergyFlight.h"
#include "api/records/Space.h"
#include "design-system/TypeScale.h"
#include "api/schema/Schemas/AiDraftsResult.h"
#include "ZazorKit/routes/Route.h"

#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtCore/QRectF>
#include <QtCore/QStringList>
#include <QtCore/QDateTime>
#include <QtWidgets/QFrame>

#include <functional>
#include <optional>

class AppData;
class EnergyFlight;
class QLabel;
class QToolButton;
class QVBoxLayout;
class RollingLabel;
class SymbolSwapButton;
namespace reply_tasks_view {
class DoneLook;
}

// The existing tasks an assistant reply names, one line each as the local
// store knows it: a tick that completes or reopens the task (the energy
// earned flies from it), the title, and the island and due date. A task
// the store does not have shows the reply's own title and state, and its
// tick does nothing. A tap on the title opens the task. In the world look
// the tasks are gathered under their islands, each marked with its colour,
// and a button shows the first island in the world.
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

    // The islands of the world look's sections: each task's island in the
    // order of the tasks, each once, where it first appears.
    static QStringList islandOrder(const QList<QString>& taskIslands);
    // "Show on the islands": the first island in the world of the spaces tab.
    void showOnIslands();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // What a line shows of its task.
    struct Shown {
        bool known = false;
        bool done = false;
        QString title;
        QString island;
        QString due;
        std::optional<QDateTime> dueAt;
    };
    // The widgets of one line, changed in place while the lines stay.
    struct Parts {
        QPointer<SymbolSwapButton> check;
        QPointer<QLabel> title;
        QPointer<reply_tasks_view::DoneLook> look;
        QPointer<QWidget> open;
        // The subtitle in the plain look, the due text in the world look.
        QPointer<RollingLabel> detail;
        Shown shown;
    };

    // Makes the lines anew: at the start, for the other look, or when the
    // world look's sections change.
    void rebuild();
    // Brings the lines up to date where they stand, in motion.
    void refresh();
    QString layoutKey() const;
    Shown shownOf(int index, const QList<Space>& spaces) const;
    void present(Parts& parts, const Shown& shown, bool animate);
    void buildPlain(const QList<Space>& spaces);
    void buildWorld(const QList<Space>& spaces);
    QWidget* line(int index, const QList<Space>& spaces);
    QWidget* worldLine(int index, const QList<Space>& spaces);
    SymbolSwapButton* tickButton(int index, TypeScale::Style size, QWidget* parent);
    static QString islandName(const QString& islandId, const QList<Space>& spaces);
    // The island of a task: its stored item's, else the reply's.
    QString islandOf(const Task& task) const;

    QPointer<AppData> data_;
    QList<Task> tasks_;
    std::function<void(Route)> open_;
    QPointer<EnergyFlight> energyFlight_;
    QVBoxLayout* lines_;
    bool pixel_ = false;
    QStringList islands_;
    // Where each tick is, in window coordinates, by task id.
    QHash<QString, QPointer<QToolButton>> checks_;
    QList<Parts> parts_;
    QString layoutKey_;
    QHash<QString, QPointer<QLabel>> islandNames_;
};
