#pragma once

#include "api/records/Assignee.h"

#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <optional>

class ItemCardModel;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class Session;

// Who does the item: the active members of the owning circle and its
// persons (never its pets), up to ten, or nobody. Handed to someone else,
// the item also carries who handed it over, a note and two switches. Every
// choice is saved at once; the note when it is submitted or the sheet goes.
// For each other user the item is handed to, a line of their free and busy
// time offers a time range for the item (only with a signed-in session).
class AssigneesSheet : public QWidget {
    Q_OBJECT
public:
    AssigneesSheet(ItemCardModel& model, std::optional<QString> me, Session* session = nullptr,
                   QWidget* parent = nullptr);
    ~AssigneesSheet() override;

    // The item is assigned to a user other than `me`.
    bool assignedToOthers() const;
    // The users other than `me` the item is handed to, in the item's order.
    QStringList otherUsers() const;
    // The length in minutes of the time a free line offers.
    int slotMinutes() const;
    const QString& note() const { return note_; }
    void setNote(const QString& note) { note_ = note; }
    void saveNote();
    void setRemind(bool on);
    void setTellMe(bool on);

private:
    void refresh();
    void refreshFreeLines();
    void takeTime(const QDateTime& start, const QDateTime& end);
    QPushButton* choice(const Assignee& assignee, const QString& name, QWidget* parent);

    ItemCardModel& model_;
    std::optional<QString> me_;
    Session* session_;
    QStringList freeLineKey_;
    QVBoxLayout* freeLines_;
    QString note_;
    QVBoxLayout* choices_;
    QWidget* delegation_;
    QLabel* from_;
    QLineEdit* noteField_;
    QCheckBox* remind_;
    QCheckBox* tellMe_;
    QPushButton* nobody_;
};
