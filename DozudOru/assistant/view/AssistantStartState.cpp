/*
 * Shows one of four panels for an assistant that cannot answer yet, and swaps them as the model or
 * the device's models change. Both changed signals lead to rebuild, which asks decide for the case
 * and key for a string of what that case's widgets depend on. Only a new key tears the old layout
 * down and lets build make another; in either case updateWake then passes on what can change in
 * place. That split keeps a model picked on the wake card while a status check runs. The model and
 * app data are held by guarded pointers, and rebuild does nothing once either is gone.
 */
#include "DozudOru/assistant/view/AssistantStartState.h"

#include "DozudOru/root/layout/LayoutRows.h"
#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/assistant/AssistantModel.h"
#include "DozudOru/assistant/view/ChatMessageRow.h"
#include "DozudOru/assistant/view/VovuvadoWakeCard.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/models/DeviceModelStore.h"
#include "DozudOru/root/layout/FullRowDisclosure.h"
#include "DozudOru/root/layout/LayoutRows.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButton.h"
#include "l10n/generated/Ai.h"
#include "l10n/generated/Assistant.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

using StatusState = Components::Schemas::AiAssistantStatus::StatePayload;

namespace assistant_start_state {

QLabel* muted(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    ThemedText::apply(label, TypeScale::Style::body, Theme::textMuted());
    return label;
}

} // namespace assistant_start_state

AssistantStartState::AssistantStartState(AssistantModel& model, const AssistantChatContext& context, QWidget* parent)
    : QWidget(parent),
      model_(&model),
      data_(context.data),
      openSettings_(context.openSettings),
      consent_(context.consent)
{
    setObjectName(QStringLiteral("assistant.start"));
    connect(&model, &AssistantModel::changed, this, &AssistantStartState::rebuild);
    if (data_)
        connect(&data_->deviceModels(), &DeviceModelStore::changed, this, &AssistantStartState::rebuild);
    rebuild();
}

// The order of the tests matters. A guest (isLocal) skips the first two and lands on wake whatever
// the status. For anyone else, no finished check gives checking, and a finished check without a
// status gives checkFailed. After that only the states off and noModel give explanation; a state
// such as noConsent gives wake, where showsConsent may swap in the consent card.
AssistantStartState::Case AssistantStartState::decide(const AssistantModel& model, bool isLocal)
{
    if (!model.hasCheckedStatus() && !isLocal)
        return Case::checking;
    if (!isLocal && !model.status())
        return Case::checkFailed;
    if (isLocal || !model.status()
        || (model.status()->state != StatusState::off && model.status()->state != StatusState::noModel))
        return Case::wake;
    return Case::explanation;
}

void AssistantStartState::checkAgain()
{
    if (!model_)
        return;
    // The task is not awaited: a QCoro task goes on running after its handle is dropped. What the
    // check finds reaches this widget through the model's changed signal, not through a return
    // value.
    QCoro::Task<> checking = model_->checkStatus();
    Q_UNUSED(checking);
}

// Runs on each change signal, so it has to be cheap and harmless when nothing relevant changed:
// with an equal key the widgets, their focus and their selections stay as they are.
void AssistantStartState::rebuild()
{
    if (!model_ || !data_)
        return;
    const Case next = decide(*model_, data_->isLocal());
    const QString shownKey = key(next);
    // The layout test covers the first call from the constructor, when nothing has been built yet.
    if (shownKey != key_ || !layout()) {
        key_ = shownKey;
        shown_ = next;
        // A widget takes only one layout, so the old one must be emptied and deleted before the
        // new one is made on this.
        if (QLayout* old = layout()) {
            LayoutRows::clear(old);
            delete old;
        }
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(int(Theme::Space::s));
        build(layout);
    }
    updateWake();
}

// Joins the case number with the values build reads for it. For example, the wake case of a
// signed-in user gives "2|0|0" with the mascot's card and "2|1|0" with the consent card, so the
// switch between them rebuilds. A value that build starts to use must be added here or passed on
// by updateWake, or the panel goes stale.
QString AssistantStartState::key(Case next) const
{
    switch (next) {
    case Case::checking:
        return QString::number(int(next));
    // "Check again" is disabled while a check runs.
    case Case::checkFailed:
        return QStringLiteral("%1|%2").arg(int(next)).arg(model_->checkingStatus());
    // The wake card takes the check's progress and the title in place, so
    // that the model picked on it lasts while a check runs.
    case Case::wake:
        return QStringLiteral("%1|%2|%3").arg(int(next)).arg(showsConsent()).arg(data_->isLocal());
    // The text and the settings button follow the status state alone; the
    // folded card follows the device models itself, so a check leaves it,
    // and the model picked on it, as they are.
    case Case::explanation:
        return QStringLiteral("%1|%2").arg(int(next)).arg(int(model_->status()->state));
    }
    return {};
}

// Both key and build ask this, so that they agree on which card is shown. Without a consent
// factory in the context it is false, and the wake card appears instead.
bool AssistantStartState::showsConsent() const
{
    const auto& status = model_->status();
    return status && status->state == StatusState::noConsent && model_->moderationMissing() && consent_;
}

void AssistantStartState::updateWake()
{
    // Only the wake case sets these two pointers. The card folded into the explanation is not kept
    // in wake_, so it gets no check progress from here.
    if (wake_)
        wake_->setCatalogState(!model_->hasCheckedStatus() || model_->checkingStatus(), !model_->messages().isEmpty());
    // The button shows only when no check is running and the device has no verified model; a
    // running check hides it again.
    if (wakeRetry_)
        wakeRetry_->setVisible(!model_->checkingStatus() && data_->deviceModels().verified().isEmpty());
}

void AssistantStartState::build(QVBoxLayout* layout)
{
    const bool isLocal = data_->isLocal();
    switch (shown_) {
    case Case::checking: {
        auto* row = new QHBoxLayout;
        row->setSpacing(int(Theme::Space::s));
        row->addWidget(new ProgressSpinner(16, this));
        row->addWidget(assistant_start_state::muted(L10n::Ai::Start::checking(), this), 1);
        layout->addLayout(row);
        return;
    }
    case Case::checkFailed: {
        layout->addWidget(assistant_start_state::muted(L10n::Ai::Start::failed(), this));
        auto* retry = new ZazorButton(ZazorButtonStyle::Kind::secondary, L10n::Ai::Start::retry(), this);
        retry->setObjectName(QStringLiteral("assistant.start.retry"));
        // Set once is enough: checkingStatus is part of this case's key, so a check that starts or
        // ends builds a new button.
        retry->setEnabled(!model_->checkingStatus());
        connect(retry, &ZazorButton::clicked, this, &AssistantStartState::checkAgain);
        layout->addWidget(retry, 0, Qt::AlignLeft);
        return;
    }
    case Case::wake: {
        if (showsConsent()) {
            layout->addWidget(consent_(ChatMessageRow::agreeAction(*model_)));
            return;
        }
        VovuvadoWakeCard::Options options;
        options.openSettings = openSettings_;
        // Captures a guarded copy of the data pointer, not this, so a late click after the account
        // data is gone does nothing.
        options.openAccount = [data = data_] {
            if (data)
                data->router().setGuestMoment(GuestMoment::cloud);
        };
        options.loadingCatalog = !model_->hasCheckedStatus() || model_->checkingStatus();
        options.showsTitle = !model_->messages().isEmpty();
        options.allowsCloud = true;
        options.isLocal = isLocal;
        options.store = &data_->deviceModels();
        // Kept so that updateWake can reach the card; the options above give only its state at the
        // moment of building.
        wake_ = new VovuvadoWakeCard(options, this);
        layout->addWidget(wake_);
        // A guest's way to check again once a check ended without a model.
        if (isLocal) {
            auto* retry = new ZazorButton(ZazorButtonStyle::Kind::secondary, L10n::Ai::Start::retry(), this);
            retry->setObjectName(QStringLiteral("assistant.start.retry"));
            connect(retry, &ZazorButton::clicked, this, &AssistantStartState::checkAgain);
            layout->addWidget(retry, 0, Qt::AlignLeft);
            wakeRetry_ = retry;
        }
        return;
    }
    case Case::explanation: {
        // The status can be read without a test here, since decide returns explanation only when
        // there is one. Its state is then off or noModel, so "not off" means that a model has to
        // be picked, and the settings button is added for that case alone.
        const bool off = model_->status()->state == StatusState::off;
        layout->addWidget(assistant_start_state::muted(off ? L10n::Ai::Start::offIntro() : L10n::Assistant::pickModel(), this));
        if (!off) {
            auto* settings = new ZazorButton(ZazorButtonStyle::Kind::secondary, L10n::Assistant::settings(), this);
            settings->setObjectName(QStringLiteral("assistant.start.settings"));
            connect(settings, &ZazorButton::clicked, this, [open = openSettings_] {
                if (open)
                    open();
            });
            layout->addWidget(settings, 0, Qt::AlignLeft);
        }
        VovuvadoWakeCard::Options options;
        options.openSettings = openSettings_;
        options.allowsCloud = false;
        options.isLocal = isLocal;
        options.store = &data_->deviceModels();
        auto* device = new FullRowDisclosure(L10n::Ai::Settings::phone(), new VovuvadoWakeCard(options),
                                             QStringLiteral("assistant.start.device"), this);
        // Restores the fold from the member that the handler below updates, since a rebuild makes
        // a new disclosure.
        device->setExpanded(deviceOpen_);
        connect(device, &FullRowDisclosure::expandedChanged, this, [this](bool open) { deviceOpen_ = open; });
        layout->addWidget(device);
        return;
    }
    }
}
