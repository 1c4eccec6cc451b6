#pragma once

#include "api/records/Item.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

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
    // Today's items; another list (not a redraw's same one) looks again.
    void setItems(const QList<Item>& items);
    // The session whose sign-in the card opens.
    void setSession(Session* session);
    void refresh();
    void accept();
    void later();

private:
    void setShown(bool shown);

    // Shared: its storage tells a redraw's same list.
    QList<Item> items_;
    OnVisible onVisible_;
    AppData& data_;
    QPointer<Session> session_;
    QSettings& defaults_;
    bool shown_ = false;
};
