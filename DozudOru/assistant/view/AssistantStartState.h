#pragma once

#include "DozudOru/assistant/view/AssistantChatContext.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>
#include <optional>

class AppData;
class AssistantModel;
class QVBoxLayout;
class VovuvadoWakeCard;

// What stands in for the composer while the assistant cannot answer: the
// first status check running, its failure with "Check again", the consent
// card of the safety check, the mascot's wake card, or why the cloud is off
// or the chat needs a model (with the device's models folded below).
class AssistantStartState : public QWidget {
    Q_OBJECT
public:
    enum class Case { checking, checkFailed, wake, explanation };

    AssistantStartState(AssistantModel& model, const AssistantChatContext& context, QWidget* parent = nullptr);

    // The case for the model's state and whether the app works as a guest.
    static Case decide(const AssistantModel& model, bool isLocal);
    Case shownCase() const { return shown_; }

private:
    void rebuild();
    // What the shown case's widgets depend on: the same key keeps them.
    QString key(Case next) const;
    void build(QVBoxLayout* layout);
    // Whether the safety check's consent card stands in for the wake card.
    bool showsConsent() const;
    // Passes the check's progress to the wake card and "Check again" in place.
    void updateWake();
    void checkAgain();

    QPointer<AssistantModel> model_;
    QPointer<AppData> data_;
    std::function<void()> openSettings_;
    AssistantChatContext::Consent consent_;
    Case shown_ = Case::checking;
    QString key_;
    QPointer<VovuvadoWakeCard> wake_;
    QPointer<QWidget> wakeRetry_;
    // The device models' fold stays as the user left it across rebuilds.
    bool deviceOpen_ = false;
};
