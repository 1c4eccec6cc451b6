#include "platform/async/OneATurn.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QTimer>

#include <utility>

namespace one_a_turn {

struct Piece {
    QPointer<QObject> context;
    std::function<void()> work;
};

QList<Piece>& queued()
{
    static QList<Piece> pieces;
    return pieces;
}

// A timer object, not a zero-delay call: Qt runs a zero-delay call as a
// posted event, in the same pass as the paint that the previous piece
// asked for, while a timer waits for the posted events before it to run.
QPointer<QTimer> timer;

void runFirst();

void arm()
{
    if (!timer) {
        timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        timer->setInterval(0);
        QObject::connect(timer, &QTimer::timeout, timer, &runFirst);
    }
    if (!timer->isActive())
        timer->start();
}

void runFirst()
{
    while (!queued().isEmpty()) {
        const Piece piece = queued().takeFirst();
        if (piece.context) {
            piece.work();
            break;
        }
    }
    if (!queued().isEmpty())
        arm();
}

}  // namespace one_a_turn

void OneATurn::run(QObject* context, std::function<void()> work)
{
    namespace state = one_a_turn;
    if (!QCoreApplication::instance()) {
        work();
        return;
    }
    state::queued().append({QPointer<QObject>(context), std::move(work)});
    state::arm();
}

bool OneATurn::isBusy()
{
    return !one_a_turn::queued().isEmpty();
}
