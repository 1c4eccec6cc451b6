#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class AppData;
class Clock;
class SyncStatusPill;

// A screen with the off-line capsule above it, centred, fed from the
// application state: off line, network, syncing; a click runs a sync.
// Disabled, the screen gets no capsule.
class SyncStatusHeader : public QWidget {
    Q_OBJECT
public:
    SyncStatusHeader(QWidget* content, AppData& data, bool enabled = true, bool requiresConnection = false,
                     QWidget* parent = nullptr);

    QWidget* content() const { return content_; }
    // None when disabled.
    SyncStatusPill* pill() const { return pill_; }

private:
    void follow();

    QPointer<AppData> data_;
    QWidget* content_;
    SyncStatusPill* pill_ = nullptr;
};

// Adds the off-line capsule to a screen.
inline QWidget* syncStatusToolbar(QWidget* content, AppData& data, bool enabled = true,
                                  bool requiresConnection = false)
{
    return new SyncStatusHeader(content, data, enabled, requiresConnection);
}
