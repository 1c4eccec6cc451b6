#pragma once

#include "DozudOru/talk/TalkListRules.h"
#include "api/client/ZazorClient.h"
#include "api/schema/Schemas/TalkConfig.h"
#include "api/schema/Schemas/TalkPerson.h"
#include "api/schema/Schemas/TalkThread.h"
#include "design-system/ui/KeyedTasks.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <optional>

class AppData;

// The state of the chat list: the user's threads page by page (the cached
// list first, then the service), the contacts without a chat, the filter,
// pins and mute. A load starts each time the screen appears, and again
// whenever the chats revision of the application state rises while it is
// shown; leaving the screen drops the running one, as does a newer load.
class TalkListModel : public QObject {
    Q_OBJECT
public:
    explicit TalkListModel(AppData& data, QObject* parent = nullptr);

    bool isLocal() const;
    AppData* data() const { return data_; }
    const QList<Components::Schemas::TalkThread>& threads() const { return threads_; }
    const QList<Components::Schemas::TalkPerson>& contacts() const { return contacts_; }
    const std::optional<Components::Schemas::TalkConfig>& config() const { return config_; }
    const std::optional<QString>& nextCursor() const { return next_; }
    bool loaded() const { return loaded_; }
    bool chatsOn() const { return config_ && config_->chats; }
    bool chatsOff() const { return loaded_ && config_ && !config_->chats; }
    const QString& filter() const { return filter_; }
    void setFilter(const QString& filter);
    bool pinLimitShown() const { return pinLimit_; }
    bool openingContact() const { return openingContact_; }
    bool contactFailed() const { return contactError_; }
    QString me() const;
    ZazorClient client() const;

    QList<TalkListSection> sections() const { return TalkListRules::sections(threads_, filter_); }
    QList<Components::Schemas::TalkPerson> contactsWithoutChat() const;
    // The empty text shows once loaded, with chats on and nothing to list.
    bool showsEmptyText() const;

    // The screen came on screen: load, and follow the chats revision until
    // stop(), which drops the running load.
    void start();
    void stop();
    // The first page (`more` false) or the next one.
    QCoro::Task<> load(bool more);
    void reload();
    void loadMore();

    void open(const QString& threadId);
    void openContact(const Components::Schemas::TalkPerson& person);
    void togglePin(const Components::Schemas::TalkThread& thread);
    void movePin(const QString& dragged, const QString& target);
    void toggleMute(const Components::Schemas::TalkThread& thread);
    void backToToday();
    bool showsBackToToday() const;
    void requestSignIn() { Q_EMIT signInRequested(); }

Q_SIGNALS:
    // threads, contacts, config, next, loaded or filter changed.
    void listChanged();
    // pinLimit, openingContact or contactError changed.
    void stateChanged();
    void signInRequested();

private:
    QCoro::Task<> loadBody(bool more, TaskGuard guard);
    void restoreCache();
    void forget();
    QCoro::Task<> savePins(QStringList ids);

    QPointer<AppData> data_;
    KeyedTasks* tasks_;
    QList<Components::Schemas::TalkThread> threads_;
    QList<Components::Schemas::TalkPerson> contacts_;
    std::optional<Components::Schemas::TalkConfig> config_;
    std::optional<QString> next_;
    QString filter_ = QStringLiteral("all");
    bool loaded_ = false;
    bool pinLimit_ = false;
    bool openingContact_ = false;
    bool contactError_ = false;
    bool shown_ = false;
};
