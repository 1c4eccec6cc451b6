#pragma once

#include "api/schema/Schemas/Feedback.h"

#include <QCoro/QCoroTask>
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtGui/QImage>

#include <optional>

class AppData;

// One report with its screenshots and its conversation with the team, and
// the user's reply being written. A report in hand (from the list or the
// composer) shows at once and is replaced by the loaded one; a failed load
// says something only when there is no report to show.
class FeedbackDetailModel : public QObject {
    Q_OBJECT
public:
    using Feedback = Components::Schemas::Feedback;

    FeedbackDetailModel(AppData& data, QString id, std::optional<Feedback> first, QObject* parent = nullptr);

    const QString& id() const { return id_; }
    const std::optional<Feedback>& feedback() const { return feedback_; }
    const QHash<QString, QImage>& images() const { return images_; }
    const QString& reply() const { return reply_; }
    void setReply(const QString& reply);
    bool isSending() const { return isSending_; }
    const std::optional<QString>& failure() const { return failure_; }
    bool canReply() const;

    QCoro::Task<> load();
    // Fetches a screenshot once; a failed one is tried again on a later call.
    QCoro::Task<> loadImage(QString fileId);
    QCoro::Task<> sendReply();

Q_SIGNALS:
    void changed();

private:
    QPointer<AppData> data_;
    QString id_;
    std::optional<Feedback> feedback_;
    QHash<QString, QImage> images_;
    QSet<QString> fetching_;
    QString reply_;
    bool isSending_ = false;
    std::optional<QString> failure_;
};
