#pragma once

#include "DozudOru/talk/media/TalkPendingSend.h"
#include "api/schema/Schemas/TalkMessage.h"

#include <QtCore/QHash>
#include <QtCore/QJsonObject>
#include <QtCore/QObject>

#include <exception>
#include <memory>
#include <optional>

// The application's queue of chat messages with attachments: each pending
// send uploads its drafts in order, then posts the message with the files'
// ids, and on delivery leaves the queue and is announced through
// `delivered`. A failed send stays with its drafts and files and a failure
// text until it is retried or removed. Every send is kept with its chat's
// unsent work (TalkUnsentSends) while it is pending, and a restart shows it
// again with its retry. Main thread only.
class TalkUploads : public QObject {
    Q_OBJECT
public:
    struct Delivery {
        QString threadId;
        Components::Schemas::TalkMessage message;
    };

    static TalkUploads& shared();
    explicit TalkUploads(QObject* parent = nullptr);
    // Work still running for a send ends without posting: a queue that is
    // gone sends nothing (its sends stay kept for the next run).
    ~TalkUploads() override;

    const QList<std::shared_ptr<TalkPendingSend>>& sends() const { return sends_; }
    QList<std::shared_ptr<TalkPendingSend>> sends(const QString& threadId, const QString& owner) const;
    const std::optional<Delivery>& delivered() const { return delivered_; }
    qint64 deliveredTick() const { return deliveredTick_; }

    void enqueue(const std::shared_ptr<TalkPendingSend>& send);
    void retry(const std::shared_ptr<TalkPendingSend>& send);
    void remove(const std::shared_ptr<TalkPendingSend>& send);
    void removeItem(const std::shared_ptr<TalkDraftItem>& item, const std::shared_ptr<TalkPendingSend>& send);
    void start(const std::shared_ptr<TalkPendingSend>& send);
    // Brings back the thread's kept sends that are not queued, failed and
    // waiting for their retry.
    void restore(AppData& data, const QString& threadId, qint64 limitMb);
    // The page shows these sends' messages stored: they leave the queue.
    void dropDelivered(const QString& threadId, const QString& owner,
                       const QList<Components::Schemas::TalkMessage>& page);
    // The thread is gone: its sends leave with their files.
    void removeThread(const QString& threadId, const QString& owner);

    // The text a failed attempt shows; `item` is the draft being handled.
    static QString failureText(const std::exception_ptr& error, const TalkDraftItem* item, qint64 limitMb);

Q_SIGNALS:
    void sendsChanged();
    void deliveredChanged();

private:
    static QCoro::Task<> run(QPointer<TalkUploads> self, std::shared_ptr<TalkPendingSend> send, quint64 attempt);
    static QCoro::Task<QString> upload(std::shared_ptr<TalkPendingSend> send, std::shared_ptr<TalkDraftItem> item,
                                       quint64 attempt);
    void finish(const std::shared_ptr<TalkPendingSend>& send, const Components::Schemas::TalkMessage& message);
    void drop(const std::shared_ptr<TalkPendingSend>& send);
    void add(const std::shared_ptr<TalkPendingSend>& send);
    // Stores the send again when its kept form changed.
    void keep(TalkPendingSend& send);

    QList<std::shared_ptr<TalkPendingSend>> sends_;
    QHash<QString, QJsonObject> kept_;
    std::optional<Delivery> delivered_;
    qint64 deliveredTick_ = 0;
};
