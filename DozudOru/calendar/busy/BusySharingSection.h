#pragma once

#include "api/records/FamilyCircle.h"

#include <QCoro/QCoroTask>
#include <QtCore/QHash>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QVBoxLayout;
class Session;

// One switch per circle that can share: may the circle see when the user
// is busy? A change shows at once, is saved through the service, and flips
// back with a note when saving fails.
class BusySharingSection : public QWidget {
    Q_OBJECT
public:
    using OnChange = std::function<QCoro::Task<>()>;

    BusySharingSection(Session& session, QList<FamilyCircle> circles, bool showsHeader, OnChange onChange = {},
                       QWidget* parent = nullptr);

    // The switch of a circle as the user sees it.
    bool shown(const QString& circleId) const;
    const std::optional<QString>& saving() const { return saving_; }
    bool failed() const { return failed_; }

    // Sets a circle's sharing to `enabled`, as the switch does.
    QCoro::Task<> change(QString circleId, bool enabled);

private:
    void build(bool showsHeader);
    void refresh();
    std::optional<QString> me() const;

    QPointer<Session> session_;
    QList<FamilyCircle> circles_;
    OnChange onChange_;
    std::optional<QString> saving_;
    QHash<QString, bool> overrides_;
    bool failed_ = false;
    QLabel* failure_ = nullptr;
    QHash<QString, QCheckBox*> switches_;
};
