#pragma once

#include "DozudOru/root/RecordingScreenAwake.h"
#include "design-system/ui/Screen.h"

#include <QtCore/QPointer>

#include <optional>

class AppData;
class QLabel;
class QMenu;
class QStackedWidget;
class QToolButton;
class TalkCallRoundButton;
class TalkCallStage;
class TalkCalls;
class TalkRecordingControls;

// The full view of a call: title and status, the recording card, the
// participants, and the buttons to answer, decline, mute, switch the
// camera, choose devices, open the call's chat, minimise and hang up. It
// holds no call state: it shows the controller's and calls its operations.
class TalkCallScreen : public Screen {
    Q_OBJECT
public:
    enum class CallPanel { devices, people };

    TalkCallScreen(TalkCalls& calls, AppData& data, QWidget* parent = nullptr);
    // Keeps the computer awake through `inhibitor` instead of the desktop's
    // session manager.
    TalkCallScreen(TalkCalls& calls, AppData& data, SleepInhibitor& inhibitor, QWidget* parent = nullptr);
    ~TalkCallScreen() override;

    const std::optional<CallPanel>& panel() const { return panel_; }
    void setPanel(std::optional<CallPanel> panel);
    const std::optional<QString>& focusedPerson() const { return focusedPerson_; }
    void toggleFocus(const QString& id, bool wasFocused);
    void openCallChat();
    bool showsMutedHint() const;
    QString audioOutputName() const { return audioOutputName_; }
    QString audioInputName() const { return audioInputName_; }

protected:
    void appear() override;
    void disappear() override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildHeader(QWidget* header);
    QWidget* buildControlBar();
    QWidget* buildIncoming();
    QWidget* buildHint();
    QWidget* buildPanel();
    void fillInputs(QMenu* menu);
    void fillOutputs(QMenu* menu);
    void fillCameras(QMenu* menu);
    void refresh();
    void refreshPanel();
    void refreshAudioDevices();
    void updateAwake();
    void followTiles();
    void restartHintTask();

    TalkCalls& calls_;
    AppData& data_;
    std::optional<CallPanel> panel_;
    std::optional<QString> focusedPerson_;
    bool mutedHint_ = false;
    bool dismissedMutedHint_ = false;
    std::optional<bool> hintKey_;
    RecordingScreenAwake awake_;
    QString audioInputName_;
    QString audioOutputName_;
    // The loudspeaker plays the call: the output is named "Speaker".
    QStringList tileIds_;

    QLabel* title_;
    QLabel* status_;
    QToolButton* outputMenu_;
    QToolButton* people_;
    TalkRecordingControls* recording_;
    TalkCallStage* stage_;
    QWidget* incoming_;
    QWidget* hint_;
    QWidget* bar_;
    QWidget* micGroup_;
    QWidget* cameraGroup_;
    QToolButton* cameraMenu_;
    TalkCallRoundButton* mic_;
    TalkCallRoundButton* camera_;
    TalkCallRoundButton* devices_;
    QWidget* panelView_;
    QLabel* panelTitle_;
    QStackedWidget* panelPages_;
    QWidget* peopleList_;
    QToolButton* inputValue_;
    QToolButton* outputValue_;
    QWidget* cameraSection_;
    QToolButton* cameraValue_;
    QLabel* noCamera_;
    QLabel* panelNotice_;
};
