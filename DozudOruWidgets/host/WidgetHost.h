#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPoint>

class WidgetProvider;
class WidgetWindow;

// The widgets on the desktop and where the user put them, kept in the
// host's settings so that they come back at the next start. The first start
// shows the today widget in its middle size.
class WidgetHost : public QObject {
    Q_OBJECT
public:
    explicit WidgetHost(WidgetProvider& provider, QObject* parent = nullptr);
    ~WidgetHost() override;

    void restore();
    const QList<WidgetWindow*>& windows() const { return windows_; }
    WidgetWindow* add(const QString& kind, const QString& family, const std::optional<QPoint>& at = std::nullopt);

private:
    void remove(WidgetWindow* window);
    void save() const;

    WidgetProvider& provider_;
    QList<WidgetWindow*> windows_;
    bool restoring_ = false;
};
