#pragma once

#include "design-system/ui/Screen.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QPointer>

#include <optional>

class AppData;
class QScrollArea;
class QVBoxLayout;
class TalkPersonalAiControl;
class TalkRecordingActions;
class TalkRecordingsModel;
namespace Components::Schemas {
struct TalkRecording;
}

// The call recordings of a chat (or of one call): a card per recording with
// its status and time and, once it is ready, its audio, the date its audio
// is kept until, its transcript and summary and its AI actions; below the
// cards the personal AI source while a finished recording waits for one;
// "Retry" after a failed load, and a message when there is nothing.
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
    TalkRecordingActions* actions(const Components::Schemas::TalkRecording& recording);

    AppData& data_;
    TalkRecordingsModel* model_;
    // Kept across reloads, so that a confirmation, a running start or an
    // open sheet survives the cards being rebuilt.
    QHash<QString, QPointer<TalkRecordingActions>> actions_;
    // The transcripts and summaries opened, by recording and kind.
    QSet<QString> openSections_;
    TalkPersonalAiControl* personal_;
    QScrollArea* scroll_;
    QWidget* content_;
    QVBoxLayout* rows_;
};
