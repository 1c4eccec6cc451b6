#pragma once

#include "DozudOru/aisettings/AiSettingsEnvironment.h"
#include "DozudOru/onboarding/OnboardingModel.h"
#include "design-system/ui/Screen.h"

#include <optional>

class OnboardingGuide;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class SheetHost;

// The first-run setup screen: the title row with Skip, the guide while the
// pixel world is on, the current step's body and its product video; the
// new-space sheet and the voice permission sheet it opens; the AI settings
// it pushes from the voice step.
class OnboardingView : public Screen {
    Q_OBJECT
public:
    OnboardingView(OnboardingModel::Inputs inputs, AppData& data, Session* session, QSettings& defaults,
                   QWidget* parent = nullptr);
    ~OnboardingView() override;

    OnboardingModel& model() const { return *model_; }
    SheetHost& newSpaceSheet() const { return *newSpace_; }
    SheetHost& voiceSheet() const { return *voice_; }
    // The step body shown now.
    QWidget* body() const { return body_; }

protected:
    void appear() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* buildSteps();
    QWidget* buildDetails(AppData& data, Session* session);
    void refresh();
    void rebuildBody();
    // The island step came on screen: its personal space is looked up.
    void lookForPersonalSpace();
    void askVoice();
    void relocalise();
    void showDetails();

    OnboardingModel* model_;
    Session* session_;
    QStackedWidget* pages_;
    QLabel* title_ = nullptr;
    QPushButton* skip_ = nullptr;
    QWidget* spinner_ = nullptr;
    OnboardingGuide* guide_ = nullptr;
    QVBoxLayout* bodyHost_ = nullptr;
    QWidget* body_ = nullptr;
    QVBoxLayout* videoHost_ = nullptr;
    std::optional<std::optional<QString>> shownStep_;
    std::optional<QUrl> shownVideo_;
    QVBoxLayout* details_ = nullptr;
    std::function<AiSettingsEnvironment()> detailsEnvironment_;
    SheetHost* newSpace_;
    SheetHost* voice_;
};
