#pragma once

#include "api/client/ZazorClient.h"
#include "api/records/FamilyCircle.h"
#include "api/schema/Schemas/TalkThread.h"
#include "design-system/ui/Screen.h"

#include <QtCore/QPointer>

#include <functional>
#include <optional>

class ListEmptyState;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

// The sheet that starts a chat: one person of the user's circles (their
// direct chat) or a new group chat by name. Either way the service answers
// the thread; the sheet closes and hands it to `onOpen`. The sheet can be
// closed at any time: a chat already asked for still reaches `onOpen`.
class TalkPersonPicker : public Screen {
    Q_OBJECT
public:
    struct Person {
        QString id;
        QString name;
        bool operator==(const Person&) const = default;
    };

    TalkPersonPicker(ZazorClient client, std::optional<QString> me,
                     std::function<void(const Components::Schemas::TalkThread&)> onOpen, QWidget* parent = nullptr);

    // Every active member of the circles except `me`, once each, where first
    // met; named by their name, else their alias.
    static QList<Person> people(const QList<FamilyCircle>& circles, const std::optional<QString>& me);
    // A group's title is sent as typed, cut to its first 80 characters.
    static QString groupTitle(const QString& typed);

    const QList<Person>& shownPeople() const { return people_; }
    void createGroup();
    void open(const Person& person);

private:
    QCoro::Task<> load();
    void showPeople();
    void showState();
    static void finish(QPointer<TalkPersonPicker> self,
                       const std::function<void(const Components::Schemas::TalkThread&)>& onOpen,
                       const Components::Schemas::TalkThread& thread);

    ZazorClient client_;
    std::optional<QString> me_;
    std::function<void(const Components::Schemas::TalkThread&)> onOpen_;
    QList<Person> people_;
    bool failed_ = false;
    bool busy_ = false;
    QLineEdit* title_ = nullptr;
    QPushButton* create_ = nullptr;
    QLabel* failure_ = nullptr;
    ListEmptyState* noPeople_ = nullptr;
    QScrollArea* list_ = nullptr;
    QVBoxLayout* rows_ = nullptr;
};
