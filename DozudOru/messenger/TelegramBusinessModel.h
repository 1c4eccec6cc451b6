#pragma once

#include "api/client/ZazorClient.h"
#include "api/records/TelegramBusinessDraft.h"
#include "api/records/TelegramBusinessEntry.h"
#include "api/records/TelegramBusinessState.h"

#include <QCoro/QCoroTask>
#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QObject>

#include <functional>
#include <optional>

// The state of the messenger's business inbox screen: the link and its
// consent and parsing mode, the loaded pages of entries, and the batch
// operations. One `busy` flag keeps operations from overlapping; one
// `failed` flag stands for any failure, whatever the service answered.
class TelegramBusinessModel : public QObject {
    Q_OBJECT
public:
    // The on-device analysis of one message: no list when no on-device model
    // is available, else at most eight drafts; throws when it fails.
    using LocalParse =
        std::function<QCoro::Task<std::optional<QList<TelegramBusinessDraft>>>(TelegramBusinessEntry::Source)>;

    // A batch takes at most this many new entries.
    static constexpr int batchLimit = 20;

    TelegramBusinessModel(ZazorClient client, bool settingsOnly, LocalParse localParse, QObject* parent = nullptr);

    bool settingsOnly() const { return settingsOnly_; }
    const ZazorClient& client() const { return client_; }
    const LocalParse& localParse() const { return localParse_; }
    const std::optional<TelegramBusinessState>& state() const { return state_; }
    bool busy() const { return busy_; }
    bool failed() const { return failed_; }
    const QList<TelegramBusinessEntry>& entries() const { return entries_; }
    const std::optional<QString>& before() const { return before_; }
    const std::optional<QDateTime>& snapshotAt() const { return snapshotAt_; }
    const std::optional<QDateTime>& clearBefore() const { return clearBefore_; }
    qint64 unprocessed() const { return unprocessed_; }
    const std::optional<QString>& batchNotice() const { return batchNotice_; }
    qint64 batchTotal() const { return batchTotal_; }
    qint64 batchPosition() const { return batchPosition_; }
    bool stopBatch() const { return stopBatch_; }
    bool showsGuide() const { return showsGuide_; }

    // The toggles of the connection form.
    bool consent() const { return consent_; }
    bool cloud() const { return cloud_; }
    bool autoParse() const { return autoParse_; }
    void setConsent(bool on);
    void setCloud(bool on);
    void setAutoParse(bool on);
    void setShowsGuide(bool shows);

    // Collection is on (any mode but "off"); only "cloud" is cloud.
    bool isOn() const;
    bool isCloud() const;
    // The toggles differ from the stored state.
    bool showsSave() const;
    bool canEnable() const;
    // New entries a batch would take.
    qint64 batchCount() const;
    bool showsClear() const;
    // The five steps of connecting, a blank line between them.
    QString guideText() const;

    QCoro::Task<> loadState();
    QCoro::Task<> saveMode(bool off);
    QCoro::Task<> loadInbox(bool more);
    QCoro::Task<> runBatch(bool onDevice);
    QCoro::Task<> clearUnprocessed(QDateTime before);
    QCoro::Task<> discard(TelegramBusinessEntry entry);
    // Takes over an entry changed on its own screen; entries the service
    // marked ignored or deleted leave the list.
    void replaceEntry(const TelegramBusinessEntry& changed);

    // The clearing question: asked with the first page's snapshot time.
    void askClear();
    // The answer: true clears up to the asked time.
    QCoro::Task<> answerClear(bool confirmed);
    void requestStop();

Q_SIGNALS:
    void changed();

private:
    void setBusy(bool busy);
    void fail();
    QCoro::Task<> runServiceBatch(QList<TelegramBusinessEntry> taken);
    QCoro::Task<> runDeviceBatch(QList<TelegramBusinessEntry> taken);

    ZazorClient client_;
    bool settingsOnly_;
    LocalParse localParse_;
    std::optional<TelegramBusinessState> state_;
    bool consent_ = false;
    bool cloud_ = false;
    bool autoParse_ = true;
    bool busy_ = false;
    bool failed_ = false;
    QList<TelegramBusinessEntry> entries_;
    std::optional<QString> before_;
    bool showsGuide_ = false;
    std::optional<QDateTime> snapshotAt_;
    std::optional<QDateTime> clearBefore_;
    qint64 unprocessed_ = 0;
    std::optional<QString> batchNotice_;
    qint64 batchTotal_ = 0;
    qint64 batchPosition_ = 0;
    bool stopBatch_ = false;
};
