/*
 * Wraps a completion so that its answer goes through the application object's event queue,
 * whichever thread reports it.
 */
#include "ZazorKit/session/ExternalURLCompletion.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaObject>

std::function<void(bool)> ExternalURLCompletion::onMainActor(std::function<void(bool)> completion)
{
    return [completion = std::move(completion)](bool opened) {
        // The queued call holds its own copy of `completion`, so it may outlive the wrapper.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [completion, opened] { completion(opened); }, Qt::QueuedConnection);
    };
}
