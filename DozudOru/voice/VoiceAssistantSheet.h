#pragma once

#include "ZazorKit/routes/Route.h"

#include <QtWidgets/QWidget>

#include <functional>

class AppData;
class AssistantChatView;
class AssistantModel;
class Session;

// The assistant chat that a spoken request was handed to, in a sheet over
// the window: titled with the mascot's name, with Done. The sheet owns the
// chat's model. A reply's link to the AI settings, or to a page, closes the
// sheet first and then goes there.
class VoiceAssistantSheet : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> done;
        std::function<void()> openSettings;
        std::function<void(Route)> open;
    };

    VoiceAssistantSheet(AppData& data, AssistantModel* model, Session* session, Actions actions,
                        QWidget* parent = nullptr);

    AssistantModel& model() const { return *model_; }
    AssistantChatView* chat() const { return chat_; }

private:
    AssistantModel* model_;
    AssistantChatView* chat_;
};
