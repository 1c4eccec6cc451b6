#pragma once

#include "DozudOru/messenger/TelegramBusinessModel.h"
#include "api/records/Space.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>

#include <exception>
#include <functional>
#include <optional>

// One entry of the business inbox on its own screen: the message, up to
// eight task drafts being edited, the island that receives them, the
// on-device analysis and the decisions sent to the service ("parse",
// "accept", "ignore"). The screen keeps its own copy of the entry, replaced
// only by the answers to its own actions, each reported once through
// `entryChanged`. One `busy` flag disables every control that starts work.
class AppData;

class TelegramBusinessEntryModel : public QObject {
    Q_OBJECT
public:
    struct Services {
        ZazorClient client;
        TelegramBusinessModel::LocalParse localParse;
        // The stored islands in their order; throws when the store fails.
        std::function<QList<Space>()> spaces;
        // The text of an on-device model's failure.
        std::function<QString(std::exception_ptr)> failureText;
        // Brings the local store up to date with the service.
        std::function<QCoro::Task<>()> sync;
        // Opens a created task (closing the settings sheet first).
        std::function<void(const QString& itemId)> openItem;
        // The moment a due switched on starts from; none, the system's.
        std::function<QDateTime()> now;
    };

    static constexpr int draftLimit = 8;

    // The application's client, islands, sync and router; the analysis runs
    // on the device's assistant.
    static Services forApp(AppData& data);
    // The on-device analysis as the inbox runs it, on the application's
    // device models.
    static TelegramBusinessModel::LocalParse deviceParse(AppData& data);

    TelegramBusinessEntryModel(Services services, TelegramBusinessEntry entry, QString mode,
                               std::function<void()> onOpenItem,
                               std::function<void(const TelegramBusinessEntry&)> entryChanged,
                               QObject* parent = nullptr);

    const TelegramBusinessEntry& entry() const { return entry_; }
    const QString& mode() const { return mode_; }
    const QList<TelegramBusinessDraft>& drafts() const { return drafts_; }
    const QString& spaceId() const { return spaceId_; }
    bool busy() const { return busy_; }
    const std::optional<QString>& failure() const { return failure_; }

    // Islands that may receive tasks: all but the private ones, in stored
    // order; none when the store cannot be read.
    QList<Space> choices() const;
    // The first personal island among the choices, else the first choice.
    static QString preferredSpace(const QList<Space>& choices);
    // The drafts as sent: steps blank after trimming are left out; what is
    // kept goes as typed.
    static QList<TelegramBusinessDraft> sendable(const QList<TelegramBusinessDraft>& drafts);
    // "yyyy-MM-ddTHH:mm:ssZ" in UTC.
    static QString dueText(const QDateTime& moment);

    // "new", "proposed" and "accepting" can be decided.
    bool editable() const;
    bool accepting() const;
    bool showsParse() const;
    bool canAddDraft() const;
    bool canAnalyse() const;
    bool canConfirm() const;
    bool canDismiss() const;

    // The screen came into view: its drafts are the entry's again and the
    // island is chosen afresh.
    void appear();
    void setSpaceId(const QString& id);
    void addDraft();
    void removeDraft(qsizetype index);
    void setTitle(qsizetype index, const QString& title);
    void setNotes(qsizetype index, const QString& notes);
    // On: due now; off: no due.
    void setHasDue(qsizetype index, bool on);
    void setDue(qsizetype index, const QDateTime& moment);
    void setStep(qsizetype index, qsizetype step, const QString& text);
    void addStep(qsizetype index);

    // Runs on when the screen goes away; the answer still reaches the list.
    QCoro::Task<> act(QString action);
    QCoro::Task<> analyse();
    // Syncs so the created item is stored, then opens it.
    QCoro::Task<> openCreated(QString itemId);

Q_SIGNALS:
    void changed();

private:
    void start();
    void finish();
    bool valid(qsizetype index) const { return index >= 0 && index < drafts_.size(); }

    Services services_;
    TelegramBusinessEntry entry_;
    QString mode_;
    std::function<void()> onOpenItem_;
    std::function<void(const TelegramBusinessEntry&)> entryChanged_;
    QList<TelegramBusinessDraft> drafts_;
    QString spaceId_;
    bool busy_ = false;
    std::optional<QString> failure_;
};
