#pragma once

#include "design-system/ui/Screen.h"

#include <optional>

class AppData;
class QScrollArea;
class QVBoxLayout;
class TalkRecordingsModel;
namespace Components::Schemas {
struct TalkRecording;
}

// The call recordings of a chat (or of one call): a card per recording with
// its status and time and, once it is ready, its audio, the date its audio
// is kept until, and its transcript and summary; "Retry" after a failed
// load, and a message when there is nothing.
class TalkRecordingsList : public Screen {
    Q_OBJECT
public:
    TalkRecordingsList(AppData& data, QString threadId, std::optional<QString> callId = std::nullopt,
                       QWidget* parent = nullptr);

    TalkRecordingsModel& model() const { return *model_; }

protected:
    void appear() override;

private:
    void refresh();
    QWidget* card(const Components::Schemas::TalkRecording& recording);

    AppData& data_;
    TalkRecordingsModel* model_;
    QScrollArea* scroll_;
    QWidget* content_;
    QVBoxLayout* rows_;
};
