#pragma once

#include "api/schema/Schemas/Feedback.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>
#include <QtCore/QPointer>

class AppData;

// The user's own reports, in the service's order. It starts loading; a load
// that fails keeps the reports shown and says so, for a retry.
class FeedbackListModel : public QObject {
    Q_OBJECT
public:
    using Feedback = Components::Schemas::Feedback;

    explicit FeedbackListModel(AppData& data, QObject* parent = nullptr);

    const QList<Feedback>& items() const { return items_; }
    bool isLoading() const { return isLoading_; }
    bool failed() const { return failed_; }

    QCoro::Task<> load();
    // A report just sent goes on top, without a reload.
    void prepend(const Feedback& report);

Q_SIGNALS:
    void changed();

private:
    QPointer<AppData> data_;
    QList<Feedback> items_;
    bool isLoading_ = true;
    bool failed_ = false;
};
