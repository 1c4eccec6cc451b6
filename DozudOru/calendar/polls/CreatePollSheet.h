#pragma once

#include "DozudOru/calendar/polls/CreatePollModel.h"

#include <QtWidgets/QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

// The sheet that asks a whole circle which of a few windows suit: a name,
// the windows (rows can be deleted), and how long people have to answer.
class CreatePollSheet : public QWidget {
    Q_OBJECT
public:
    explicit CreatePollSheet(CreatePollModel* model, QWidget* parent = nullptr);

    CreatePollModel* model() const { return model_; }

private:
    void refresh();
    void send();

    CreatePollModel* model_;
    QLabel* tooMany_;
    QLineEdit* title_;
    QListWidget* windows_;
    QLabel* pickTwo_;
    QComboBox* deadline_;
    QLabel* failed_;
    QPushButton* send_;
};
