#pragma once

#include "DozudOru/aisettings/AiChoiceSection.h"
#include "DozudOru/aisettings/AiSettingsEnvironment.h"
#include "design-system/ui/Screen.h"

#include <QtCore/QHash>

#include <optional>

class AdaptiveForm;
class AiKeysModel;
class AiLimitsSection;
class AiProviderSection;
class QMessageBox;
class QStackedWidget;
class QVBoxLayout;

// "Keys and models": the cloud switches for task drafts and speech, a key
// section per provider, the safety check of cloud answers, the model of
// each use and the usage limits. Loads the user's setup each time it is
// shown; a use it was opened for gets its chooser after the load. Consents
// are asked in a question the user answers; a chooser is a page of its own.
class AiKeysView : public Screen {
    Q_OBJECT
public:
    AiKeysView(AiSettingsEnvironment environment, std::optional<QString> focus, QWidget* parent = nullptr);

    AiKeysModel& model() const { return *model_; }
    AiChoiceSection* choiceSection() const { return choice_; }
    QMessageBox* consentQuestion() const;
    // The chooser page shown, if any.
    QWidget* chooser() const;

private:
    QCoro::Task<> load();
    void scrollTo(const QString& use);
    void refresh();
    void refreshProviders();
    void refreshSwitches();
    void refreshModeration();
    void askConsent();
    void present(const AiChoiceSection::Presentation& presentation);
    void closeChooser();

    AiSettingsEnvironment environment_;
    std::optional<QString> focus_;
    AiKeysModel* model_;
    QStackedWidget* pages_;
    AdaptiveForm* form_;
    QWidget* switches_;
    QWidget* loading_;
    QVBoxLayout* providers_;
    QHash<QString, AiProviderSection*> providerSections_;
    QWidget* moderation_;
    QWidget* noProviders_;
    QVBoxLayout* lower_;
    AiChoiceSection* choice_ = nullptr;
    AiLimitsSection* limits_ = nullptr;
    bool hasLoaded_ = false;
};
