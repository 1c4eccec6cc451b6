#pragma once

#include "api/records/Item.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

#include <functional>

class AppData;
class QSettings;
class Session;

// The Today card that asks a guest to keep their tasks on every device,
// once three tasks are done or three days have passed; shown at most
// twice, a week apart. It looks again whenever a task is added, edited or
// completed and when the window becomes active, and records the guest's
// completed tasks on the way. Accepting leads to the sign-in.
class GuestKeepCard : public QWidget {
    Q_OBJECT
public:
    using OnVisible = std::function<void(bool)>;

    GuestKeepCard(QList<Item> items, OnVisible onVisible, AppData& data, Session* session, QSettings& defaults,
                  QWidget* parent = nullptr);

    bool shown() const { return shown_; }
    // Today's items; a change of any item's id, version or completion looks again.
    void setItems(const QList<Item>& items);
    // The session whose sign-in the card opens.
    void setSession(Session* session) { session_ = session; }
    void refresh();
    void accept();
    void later();

    // "id:version:done" per item, in order.
    static QStringList identity(const QList<Item>& items);

private:
    void setShown(bool shown);

    QList<Item> items_;
    QStringList identity_;
    OnVisible onVisible_;
    AppData& data_;
    QPointer<Session> session_;
    QSettings& defaults_;
    bool shown_ = false;
};
