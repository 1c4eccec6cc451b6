/*
 * Turns the present state of the speech model store into a section of widgets. section() adds one
 * modelRow() for each model and then a line about the list itself; each row asks actions() which
 * controls fit the model, and that calls progressBlock() while a download runs. The widgets are a
 * snapshot: nothing here listens to the store, so a change shows only when the section is built
 * again. Presses go back to the store or to the caller's `find`.
 */
#include "DozudOru/aisettings/AiSpeechModelSection.h"

#include "DozudOru/aisettings/AiSettingsRules.h"
#include "DozudOru/aisettings/AiSettingsWidgets.h"
#include "DozudOru/models/SpeechModelStore.h"
#include "design-system/Theme.h"
#include "l10n/generated/Ai.h"
#include "l10n/generated/Common.h"
#include "speech-engine/WhisperSpeechRecognizer.h"

#include <QtCore/QPointer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace ai_speech_model_section {

using Model = SpeechModelStore::DeviceModel;
using Style = TypeScale::Style;

// Expects a fraction from 0 to 1. Both the bar and the caption are worked out from it once, at the
// moment of building.
QWidget* progressBlock(const SpeechModelStore& store, const Model& model, double fraction, const QString& name)
{
    auto* block = new QWidget;
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::xs));
    auto* bar = new QProgressBar;
    bar->setObjectName(name + QStringLiteral(".progress"));
    // Counting in thousandths lets the bar move in finer steps than whole percents: a fraction of
    // 0.375 sets it to 375 of 1000.
    bar->setRange(0, 1000);
    bar->setValue(int(fraction * 1000));
    bar->setTextVisible(false);
    column->addWidget(bar);
    // While the file is being verified the caption drops the percentage. Otherwise the percentage
    // is cut, not rounded, so 0.375 reads as 37.
    const QString caption = store.isVerifying(model)
                                ? L10n::Ai::Device::verifying()
                                : L10n::Ai::Device::downloading(AiSettingsRules::count(qint64(fraction * 100)));
    column->addWidget(AiSettingsWidgets::text(name + QStringLiteral(".caption"), caption, Style::caption, Theme::textMuted()));
    // The stalled line is added below the caption and does not replace it, so the progress reached
    // stays readable.
    if (store.isStalled(model))
        column->addWidget(AiSettingsWidgets::text(name + QStringLiteral(".stalled"), L10n::Ai::Device::stalled(),
                                                  Style::caption, Theme::danger()));
    return block;
}

// The row's action: the progress and Cancel while it downloads; "In use" or
// Use with Delete once it is here; else its download.
void actions(SpeechModelStore& store, const Model& model, const QString& name, QVBoxLayout* column, QHBoxLayout* top)
{
    // A button may still exist when the store is gone. The guarded pointer then turns its press
    // into nothing instead of a call on a deleted object.
    const QPointer<SpeechModelStore> held(&store);
    // Makes a click handler from a store method, such as cancelDownload or remove. The handler
    // keeps its own copy of the model, because the reference passed to actions() need not last
    // until the press.
    const auto call = [held, model](void (SpeechModelStore::*action)(const Model&)) {
        return [held, model, action] {
            if (held)
                (held.data()->*action)(model);
        };
    };
    // Progress is asked first and ends the function, so a model being downloaded shows neither Use
    // nor Delete, whatever isInstalled() would say.
    if (const std::optional<double> fraction = store.progress(model)) {
        column->addWidget(progressBlock(store, model, *fraction, name));
        column->addWidget(AiSettingsWidgets::button(name + QStringLiteral(".cancel"), L10n::Common::cancel(),
                                                    call(&SpeechModelStore::cancelDownload)),
                          0, Qt::AlignLeading);
        return;
    }
    // The state of use goes into the top line beside the name, the size and Delete into a line
    // below it.
    if (store.isInstalled(model)) {
        // chosen() may hold nothing, so it is tested before its id is read. Models are compared by
        // id, not by their other fields.
        const bool active = store.chosen() && store.chosen()->id == model.id;
        if (active)
            top->addWidget(AiSettingsWidgets::text(name + QStringLiteral(".active"), L10n::Ai::Device::active(),
                                                   Style::footnote, Theme::success()));
        else
            top->addWidget(AiSettingsWidgets::button(name + QStringLiteral(".use"), L10n::Ai::Device::use(),
                                                     call(&SpeechModelStore::choose)));
        auto* done = new QHBoxLayout;
        done->addWidget(AiSettingsWidgets::text(name + QStringLiteral(".installed"),
                                                L10n::Ai::Device::installed(AiSettingsRules::fileSize(model.sizeBytes)),
                                                Style::caption, Theme::textMuted()),
                        1);
        done->addWidget(AiSettingsWidgets::button(name + QStringLiteral(".remove"), L10n::Ai::Device::remove(),
                                                  call(&SpeechModelStore::remove)));
        column->addLayout(done);
        return;
    }
    // Reached only when the model is neither downloading nor installed. If it is still the chosen
    // one, the row says that its file is missing before offering the download.
    if (store.chosen() && store.chosen()->id == model.id)
        column->addWidget(AiSettingsWidgets::text(name + QStringLiteral(".missing"), L10n::Ai::Speech::missing(),
                                                  Style::caption, Theme::warning()));
    // The press goes to choose(), the same method the Use button calls; there is no separate call
    // for downloading here.
    QPushButton* download =
        AiSettingsWidgets::button(name + QStringLiteral(".download"),
                                  L10n::Ai::Device::download(AiSettingsRules::fileSize(model.sizeBytes)),
                                  call(&SpeechModelStore::choose));
    // The question is put to the store as a whole, not about this model, so the answer disables or
    // enables the button in all rows alike.
    download->setEnabled(store.canDownload());
    column->addWidget(download, 0, Qt::AlignLeading);
}

// Builds one model's row. Its object name is the prefix for the names of the controls inside, for
// example the row's name followed by ".cancel" or ".download", which keeps them apart between
// models.
QWidget* modelRow(SpeechModelStore& store, const Model& model)
{
    const QString name = QStringLiteral("aiSpeech.model.") + SpeechModelStore::name(model);
    auto* row = new QWidget;
    row->setObjectName(name);
    auto* column = new QVBoxLayout(row);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::xs));
    auto* top = new QHBoxLayout;
    top->setSpacing(int(Theme::Space::s));
    column->addLayout(top);
    // The stretch gives the name all the spare width, which pushes what actions() adds to this
    // line to the trailing edge.
    top->addWidget(AiSettingsWidgets::text(name + QStringLiteral(".name"),
                                           L10n::Ai::Speech::model(SpeechModelStore::name(model)), Style::body,
                                           Theme::text()),
                   1);
    actions(store, model, name, column, top);
    // Asked after the actions are placed, so the failure is the last line of the row and stands
    // below the button that can be pressed again.
    if (const std::optional<QString> failure = store.failureText(model))
        column->addWidget(AiSettingsWidgets::text(name + QStringLiteral(".failure"), *failure, Style::caption,
                                                  Theme::danger()));
    return row;
}

}  // namespace ai_speech_model_section

namespace AiSpeechModelSection {

QWidget* section(SpeechModelStore& store, std::function<void()> find)
{
    using namespace ai_speech_model_section;
    QWidget* box = AiSettingsWidgets::section(QStringLiteral("aiSpeech"), L10n::Ai::Speech::title(), L10n::Ai::Speech::hint());
    QVBoxLayout* rows = AiSettingsWidgets::rows(box);
    // Speech on the device is a module of its own here, which a build may
    // leave out: offering its models then would fetch files nothing can use.
    if (!WhisperSpeechRecognizer::moduleInstalled()) {
        rows->addWidget(AiSettingsWidgets::text(QStringLiteral("aiSpeech.noEngine"), L10n::Ai::Speech::noEngine(),
                                                Style::body, Theme::textMuted()));
        return box;
    }
    // Models already known are listed in each of the states below, so they stay usable while the
    // list is being loaded or after it failed.
    for (const Model& model : store.choices())
        rows->addWidget(modelRow(store, model));
    // The order of the tests matters. A running request hides an earlier failure, a failure comes
    // before the offer to search, and the line saying there are no models appears only once a
    // listing has been made and left choices() empty.
    if (store.isListing()) {
        rows->addWidget(AiSettingsWidgets::text(QStringLiteral("aiSpeech.loading"), L10n::Ai::Speech::loading(),
                                                Style::footnote, Theme::textMuted()));
    } else if (store.listFailed()) {
        rows->addWidget(AiSettingsWidgets::text(QStringLiteral("aiSpeech.failed"), L10n::Ai::Speech::failed(),
                                                Style::footnote, Theme::danger()));
        // `find` is copied into the button, so the press works after this function has returned.
        rows->addWidget(AiSettingsWidgets::button(QStringLiteral("aiSpeech.retry"), L10n::Common::retry(), find), 0,
                        Qt::AlignLeading);
    } else if (!store.wasListed()) {
        rows->addWidget(AiSettingsWidgets::rowButton(QStringLiteral("aiSpeech.find"), L10n::Ai::Speech::find(),
                                                     QStringLiteral("arrow.down.circle"), false, find));
    } else if (store.choices().isEmpty()) {
        rows->addWidget(AiSettingsWidgets::text(QStringLiteral("aiSpeech.none"), L10n::Ai::Speech::none(),
                                                Style::body, Theme::textMuted()));
    }
    return box;
}

}  // namespace AiSpeechModelSection
