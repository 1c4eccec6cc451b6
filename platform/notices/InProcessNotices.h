#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariantMap>

// The application's in-process notices: one part of the program posts a
// named notice with a map of details, and whichever parts listen receive
// it, without either knowing the other (the guest workspace tells the main
// window that an action needs an account this way). Delivery is direct, on
// the thread that posts; post from the main thread.
class InProcessNotices : public QObject {
    Q_OBJECT
public:
    static InProcessNotices& shared();

    void post(const QString& name, const QVariantMap& details = {});

Q_SIGNALS:
    void posted(const QString& name, const QVariantMap& details);
};
