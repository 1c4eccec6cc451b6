#pragma once

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

class QAbstractButton;

// A row of capsule chips that wrap onto further lines, one of which is
// chosen: the presence modes, the moods, the kinds of a person. Each chip
// is a button named "<name>.<key>"; pressing one chooses it.
class ChoiceChips : public QWidget {
    Q_OBJECT
public:
    // `choices`: key and text, in the order shown.
    ChoiceChips(const QString& name, const QList<QPair<QString, QString>>& choices, QWidget* parent = nullptr);

    QString chosen() const { return chosen_; }
    void setChosen(const QString& key);

Q_SIGNALS:
    void picked(const QString& key);

private:
    QList<QAbstractButton*> chips_;
    QString chosen_;
};
