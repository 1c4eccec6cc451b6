#pragma once

#include "DozudOru/talk/info/TalkInfoModel.h"
#include "design-system/ui/Screen.h"

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QLocale>

class InviteLinkRow;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class TalkAiSection;

// The information sheet of one chat: its name, seats, mute, invitation
// link, members (with a member's role and rights on a page of its own),
// history visibility and default rights. It shows the model and sends
// every change through it.
class TalkInfoSheet : public Screen {
    Q_OBJECT
public:
    TalkInfoSheet(AppData& data, QString threadId, QWidget* parent = nullptr);
    // The content of a sheet: its Done closes the sheet that holds it.
    static TalkInfoSheet* inSheet(AppData& data, const QString& threadId);
    // When an invitation link stops working, in the given locale's words and
    // clock, in this computer's time zone: day, month's name, hour, minute.
    static QString inviteDate(const QDateTime& when, const QLocale& locale);

    TalkInfoModel& model() { return *model_; }
    // The member page, or back to the sheet with none.
    void openMember(const std::optional<QString>& userId);
    const std::optional<QString>& openMemberId() const { return member_; }
    // The page listing every member, or back to the sheet.
    void openAllMembers(bool open);
    bool allMembersOpen() const;
    // The chat library's page, or back to the sheet.
    void openLibrary(bool open);
    QWidget* library() const { return library_; }

Q_SIGNALS:
    void doneRequested();

private:
    QWidget* buildMain(AppData& data);
    QWidget* buildMember();
    QWidget* buildAllMembers();
    // Rows for the first `count` people of the member list (all with none).
    void fillMembers(QVBoxLayout* layout, std::optional<int> count);
    QList<QCheckBox*> rightRows(QVBoxLayout* layout, const QString& prefix);
    void refresh();
    void refreshMembers();
    void refreshMember();
    void refreshRights(const QList<QCheckBox*>& rows, const std::optional<Components::Schemas::TalkPermissions>& set);

    AppData& data_;
    TalkInfoModel* model_;
    std::optional<QString> member_;
    QStackedWidget* pages_ = nullptr;
    QWidget* main_ = nullptr;
    QWidget* threadSections_ = nullptr;
    QLineEdit* name_ = nullptr;
    QPushButton* save_ = nullptr;
    QLabel* headline_ = nullptr;
    QLabel* seats_ = nullptr;
    QLabel* guestHint_ = nullptr;
    QPushButton* mute_ = nullptr;
    QWidget* invite_ = nullptr;
    InviteLinkRow* linkRow_ = nullptr;
    QLabel* linkActive_ = nullptr;
    QPushButton* newLink_ = nullptr;
    QPushButton* revoke_ = nullptr;
    QVBoxLayout* members_ = nullptr;
    QWidget* allMembersPage_ = nullptr;
    QVBoxLayout* allMembers_ = nullptr;
    // The member page was opened from the page of all members.
    bool memberFromAll_ = false;
    QCheckBox* history_ = nullptr;
    QWidget* defaults_ = nullptr;
    QList<QCheckBox*> defaultRights_;
    TalkAiSection* aiSection_ = nullptr;
    QLabel* failed_ = nullptr;
    // The member page.
    QWidget* memberContent_ = nullptr;
    QLabel* memberBadge_ = nullptr;
    QLabel* memberName_ = nullptr;
    QLabel* memberCaption_ = nullptr;
    QCheckBox* admin_ = nullptr;
    QLabel* adminHint_ = nullptr;
    QList<QCheckBox*> memberRights_;
    QPushButton* inherit_ = nullptr;
    QPushButton* exclude_ = nullptr;
    QLabel* memberFailed_ = nullptr;
    QWidget* library_ = nullptr;
};
