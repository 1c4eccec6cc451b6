#pragma once

#include "DozudOruWidgets/bundle/WidgetDescription.h"
#include "platform/files/FileStamp.h"

#include <QtCore/QDateTime>
#include <QtCore/QFileSystemWatcher>
#include <QtCore/QTimer>
#include <QtWidgets/QWidget>

#include <functional>

// One live widget: draws the entry of its timeline for the current moment,
// moves on at the timeline's next entry, and builds the timeline again when
// the snapshot file changes (watched, never polled), when a widget records
// an action, or when the timeline runs out.
class WidgetSurface : public QWidget {
    Q_OBJECT
public:
    WidgetSurface(const WidgetDescription& widget, WidgetFamily family, std::optional<QString> folder,
                  QWidget* parent = nullptr);

    const WidgetDescription& widget() const { return widget_; }
    WidgetFamily family() const { return family_; }
    QWidget* face() const { return face_; }
    // The moment of the next scheduled redraw.
    QDateTime nextChange() const { return nextChange_; }
    // How many times the timeline was built, for tests.
    int builds() const { return builds_; }

public Q_SLOTS:
    void reload();

Q_SIGNALS:
    void redrawn();

protected:
    void changeEvent(QEvent* event) override;

private:
    void showCurrent();
    void watchFile();
    void fileMaybeChanged();

    const WidgetDescription& widget_;
    WidgetFamily family_;
    std::optional<QString> folder_;
    std::function<QDateTime()> now_;
    ZazorTimeline timeline_;
    QWidget* face_ = nullptr;
    QTimer wake_;
    QTimer settle_;
    QFileSystemWatcher watcher_;
    QDateTime nextChange_;
    // The snapshot file as last read.
    FileStamp seen_;
    int builds_ = 0;
};
