#pragma once

#include "api/schema/Schemas/DatePoll.h"

#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class BusyBarRow;

// The calendar's line of open date polls, those that wait for the user's
// answer first and marked. It takes no space while no poll is open.
class DatePollsStrip : public QWidget {
    Q_OBJECT
public:
    using Open = std::function<void(const QString& pollId)>;

    explicit DatePollsStrip(Open open, QWidget* parent = nullptr);

    void set(const QList<Components::Schemas::DatePoll>& polls, const std::optional<QString>& me);

    // The user is a participant and has not answered anything yet.
    static bool needsAnswer(const Components::Schemas::DatePoll& poll, const std::optional<QString>& me);
    // The open polls, those that need my answer first, each group in order.
    static QList<Components::Schemas::DatePoll> shown(const QList<Components::Schemas::DatePoll>& polls,
                                                      const std::optional<QString>& me);

private:
    Open open_;
    BusyBarRow* row_;
    // What the strip was last filled with.
    std::optional<std::pair<QList<Components::Schemas::DatePoll>, std::optional<QString>>> shown_;
};
