#pragma once

#include <QtWidgets/QWidget>

class QLabel;

// Who the call is with, while nobody's picture fills the stage (it rings,
// connects or has ended): their badge, their name and the call's state,
// centred on the stage.
class TalkCallCaller : public QWidget {
    Q_OBJECT
public:
    explicit TalkCallCaller(QWidget* parent = nullptr);

    void setCaller(const QString& id, const QString& name, const QString& state);
    QString name() const;
    QString state() const;

private:
    class Badge;
    Badge* badge_;
    QLabel* name_;
    QLabel* state_;
};
