#pragma once

#include "api/client/ZazorClient.h"
#include "api/records/FamilyCircle.h"
#include "api/schema/Schemas/DatePoll.h"

#include <QCoro/QCoroTask>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QUuid>

#include <functional>
#include <optional>

class AppData;
class Session;

// One date poll as its view shows it: loaded from the service (the newest
// load wins), named through the circles, answered by participants, and
// fixed or cancelled by its creator. Every action gives back the whole
// poll; a failed one shows a failure line and reloads.
class DatePollModel : public QObject {
    Q_OBJECT
public:
    DatePollModel(Session& session, AppData* data, QString pollId, QObject* parent = nullptr);
    // Without the window's session: the application state's client and
    // account stand for the session's.
    DatePollModel(AppData& data, QString pollId, QObject* parent = nullptr);

    const std::optional<Components::Schemas::DatePoll>& poll() const { return poll_; }
    bool busy() const { return busy_; }
    bool failed() const { return failed_; }
    bool missing() const { return missing_; }

    bool isCreator() const;
    bool isOpen() const;
    // The signed-in user is asked in this open poll.
    bool answersOwn() const;
    std::optional<QString> best() const;
    // The fixed option, else the one the creator tapped, else the best.
    std::optional<QString> selected() const;
    QStringList waiting() const;
    // How many participants answered anything.
    int answeredCount() const;
    std::optional<Components::Schemas::PollAnswerValue> answer(const QString& userId, const QString& optionId) const;
    // The signed-in user's answer to an option.
    std::optional<Components::Schemas::PollAnswerValue> ownAnswer(const QString& optionId) const;
    const Components::Schemas::DatePollOption* option(const std::optional<QString>& id) const;
    // "Me", a member's display name, or the text for a member without one.
    QString name(const QString& userId) const;

    QCoro::Task<> load();
    QCoro::Task<> answerOption(QString optionId, Components::Schemas::PollAnswerValue value);
    // A tap on a row of the table: only the creator of an open, unfixed poll picks.
    void pick(const QString& optionId);
    QCoro::Task<> fix();
    QCoro::Task<> cancel();

Q_SIGNALS:
    void changed();

private:
    using Operation = std::function<QCoro::Task<Components::Schemas::DatePoll>(const ZazorClient&)>;
    QCoro::Task<> run(Operation operation);
    QCoro::Task<> loadCircles();
    std::optional<QString> me() const;
    std::optional<ZazorClient> client() const;

    QPointer<Session> session_;
    bool fromData_ = false;
    QPointer<AppData> data_;
    QString pollId_;
    std::optional<Components::Schemas::DatePoll> poll_;
    QList<FamilyCircle> circles_;
    std::optional<QString> picked_;
    bool busy_ = false;
    bool failed_ = false;
    bool missing_ = false;
    QUuid loadId_ = QUuid::createUuid();
};
