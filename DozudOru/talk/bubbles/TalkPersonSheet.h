#pragma once

#include "api/client/ZazorClient.h"
#include "api/schema/Schemas/TalkPerson.h"
#include "design-system/ui/Screen.h"

class AppRouter;
class QLabel;
class QPushButton;

// A chat member's small sheet: the avatar, the name and the handle, and,
// where the conversation allows it, Write, which opens (or makes) the direct
// chat with the member and goes there. The sheet can be closed at any time:
// a chat already asked for still opens.
class TalkPersonSheet : public Screen {
    Q_OBJECT
public:
    TalkPersonSheet(ZazorClient client, AppRouter& router, Components::Schemas::TalkPerson person, bool canWrite,
                    QWidget* parent = nullptr);

    // The handle shown under the name: "@" + the mention, unless there is
    // none or it equals the name apart from case and spaces around the name.
    static std::optional<QString> handle(const Components::Schemas::TalkPerson& person);

    bool opening() const { return opening_; }
    bool failed() const { return failed_; }
    void openChat();

private:
    void showState();

    ZazorClient client_;
    AppRouter& router_;
    Components::Schemas::TalkPerson person_;
    bool opening_ = false;
    bool failed_ = false;
    QPushButton* write_ = nullptr;
    QLabel* failure_ = nullptr;
};
