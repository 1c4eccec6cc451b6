#pragma once

#include "api/records/Space.h"
#include "design-system/ui/Screen.h"

#include <QtCore/QPointer>

#include <optional>

class AppData;
class QStackedWidget;
class Session;

// Finds a space before showing its screen: from the local store first (no
// call to the service when it is there), else from the service's list,
// which then replaces the stored one. While nothing is found it shows a
// spinner, an error with a retry, or the "no longer here" message. A space
// once shown stays through later lookups until one of them answers; the
// lookup runs again after a retry and whenever the circles change.
class SpaceRoute : public Screen {
    Q_OBJECT
public:
    SpaceRoute(QString id, AppData& data, Session* session, QWidget* parent = nullptr);

    const std::optional<Space>& space() const { return space_; }
    bool searched() const { return searched_; }
    const std::optional<QString>& error() const { return error_; }
    int attempt() const { return attempt_; }
    void retry();

    // What the lookup's key is built from: the identifier, the circles'
    // revision and the attempt, joined by ":".
    QString lookupKey() const;

private:
    static QCoro::Task<> load(QPointer<SpaceRoute> self, TaskGuard guard);
    void refresh();

    QString id_;
    AppData& data_;
    Session* session_;
    std::optional<Space> space_;
    bool searched_ = false;
    std::optional<QString> error_;
    int attempt_ = 0;
    QStackedWidget* pages_;
    // The space shown, so that an answer of the same space keeps its screen.
    std::optional<Space> shown_;
};
