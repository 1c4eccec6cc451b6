#pragma once

#include "DozudOru/calendar/polls/DatePollModel.h"

#include <QtWidgets/QWidget>

#include <functional>

class QScrollArea;
class QVBoxLayout;

// The screen of one date poll: what it asks and until when, the user's own
// answers, everyone's answers per option with the best marked, who is still
// missing, and for its creator the buttons that fix an option or cancel it.
class DatePollView : public QWidget {
    Q_OBJECT
public:
    // `openItem` opens the event of a fixed poll.
    DatePollView(DatePollModel* model, std::function<void(const QString& itemId)> openItem,
                 QWidget* parent = nullptr);

    DatePollModel* model() const { return model_; }

    // "Mon 5, 14:00–15:30" of an option.
    static QString optionLabel(const QDateTime& start, const QDateTime& end);
    // "answer by Monday, 5 March" in the interface language.
    static QString deadlineText(const QDateTime& deadline);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    void addSummary(QVBoxLayout* layout);
    void addOwnAnswers(QVBoxLayout* layout);
    void addTable(QVBoxLayout* layout);
    void addCreatorActions(QVBoxLayout* layout);

    DatePollModel* model_;
    std::function<void(const QString&)> openItem_;
    QScrollArea* scroll_;
};
