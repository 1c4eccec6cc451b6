#pragma once

#include "DozudOru/talk/media/TalkDraftItem.h"
#include "api/client/Cancellation.h"
#include "api/client/ZazorClient.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <memory>
#include <optional>

class AppData;

// A chat message with attachments on its way: the text, the reply target
// and the drafts, uploaded one after the other and then posted by
// TalkUploads. Its id is the message's client id.
class TalkPendingSend : public QObject {
    Q_OBJECT
public:
    // `id`: the client id of a send kept from an earlier run; a new one when empty.
    TalkPendingSend(QString threadId, QString owner, std::optional<QString> text, std::optional<QString> replyTo,
                    qint64 limitMb, QList<std::shared_ptr<TalkDraftItem>> items, ZazorClient client, AppData* data,
                    QString id = {});

    const QString& id() const { return id_; }
    const QString& threadId() const { return threadId_; }
    const QString& owner() const { return owner_; }
    const std::optional<QString>& text() const { return text_; }
    const std::optional<QString>& replyTo() const { return replyTo_; }
    qint64 limitMb() const { return limitMb_; }
    const QList<std::shared_ptr<TalkDraftItem>>& items() const { return items_; }
    const std::optional<QString>& failure() const { return failure_; }
    const ZazorClient& client() const { return client_; }
    AppData* data() const { return data_; }

    void setItems(const QList<std::shared_ptr<TalkDraftItem>>& items);
    void setFailure(const std::optional<QString>& failure);

    // Each attempt has its own number and its own cancellation; starting a
    // new one or removing the send cancels the running one, which ends its
    // upload or post on the network.
    quint64 attempt() const { return attempt_; }
    const std::shared_ptr<ZazorClient::Cancellation>& cancellation() const { return cancellation_; }
    quint64 newAttempt();
    void cancelAttempt();

Q_SIGNALS:
    // items, failure or a draft of it changed.
    void changed();

private:
    void watch(const std::shared_ptr<TalkDraftItem>& item);

    QString id_;
    QString threadId_;
    QString owner_;
    std::optional<QString> text_;
    std::optional<QString> replyTo_;
    qint64 limitMb_;
    QList<std::shared_ptr<TalkDraftItem>> items_;
    std::optional<QString> failure_;
    ZazorClient client_;
    QPointer<AppData> data_;
    quint64 attempt_ = 0;
    std::shared_ptr<ZazorClient::Cancellation> cancellation_;
};
