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
    // Today's items; a change of any item's id, version or completion looks again.
    void setItems(const QList<Item>& items);
    // The session whose sign-in the card opens.
    void setSession(Session* session);
    void refresh();
    void accept();
    void later();

    // A digest of each item's id, version and completion, in order: a list
    // of thousands is not held twice over as texts to notice a change.
    static size_t identity(const QList<Item>& items);

private:
    void setShown(bool shown);

    QList<Item> items_;
    std::optional<size_t> identity_;
    OnVisible onVisible_;
    AppData& data_;
    QPointer<Session> session_;
    QSettings& defaults_;
    bool shown_ = false;
};
