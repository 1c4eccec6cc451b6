/*
 * Turns a step id into a widget that shows and edits one onboarding step. The dispatcher picks a
 * builder, the builder stacks a header, the input and a button in one column, and edits go
 * straight to setters of the model. The way back is the model's change signal: a small helper ties
 * a refresh to the widget's life, and the refresh re-reads titles, hints and whether the button
 * may be pressed. Nothing is stored here, so a body can be thrown away and built again from the
 * model at any time.
 */
#include "DozudOru/onboarding/OnboardingSteps.h"

#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/app/AppData.h"
#include "DozudOru/avatar/AvatarEditorView.h"
#include "DozudOru/onboarding/OnboardingModel.h"
#include "DozudOru/onboarding/OnboardingPrimaryStyle.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "DozudOru/root/motion/WordsIn.h"
#include "ZazorKit/figures/Avatar.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButton.h"
#include "l10n/generated/Onboarding.h"

#include <QtCore/QPointer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace onboarding_steps {

// A minimum in pixels: the scroll area is added with stretch and may grow taller.
constexpr int avatarEditorHeight = 380;

// Keeps `refresh` run on every change of the model while `owner` lives.
void follow(QWidget* owner, OnboardingModel& model, const std::function<void()>& refresh)
{
    // The owner is the context of the connection, so it ends with the widget; without that a later
    // change would reach captured labels and buttons that are gone.
    QObject::connect(&model, &OnboardingModel::changed, owner, refresh);
    // The signal tells of later changes only. This first run sets the starting texts and button
    // states.
    refresh();
}

}  // namespace onboarding_steps

using onboarding_steps::follow;

// The constructor installs the layout on the widget, which then owns it. Call this once for a
// widget, as Qt refuses a second layout.
QVBoxLayout* OnboardingSteps::column(QWidget* body)
{
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::m));
    return layout;
}

QWidget* OnboardingSteps::body(const QString& step, OnboardingModel& model, std::function<void()> askVoice,
                               std::function<void()> showDetails)
{
    if (step == QLatin1String("name"))
        return name(model);
    if (step == QLatin1String("avatar"))
        return avatar(model);
    if (step == QLatin1String("country"))
        return country(model);
    // One id with two bodies. The choice is made when the body is built; a later change of the
    // pixel world shows after the next build.
    if (step == QLatin1String("circle"))
        return model.pixelWorld() ? island(model) : circle(model);
    // The two callbacks are handed on here alone; the other steps ignore them.
    if (step == QLatin1String("ai"))
        return ai(model, std::move(askVoice), std::move(showDetails));
    if (step == QLatin1String("item"))
        return item(model);
    // An unknown id still gives a real widget, so the caller can put the result in a layout
    // without a null test.
    auto* empty = new QWidget;
    empty->setObjectName(QStringLiteral("onboarding.step.none"));
    return empty;
}

// The step's own texts are taken by value because the refresh keeps them and runs long after the
// caller has returned.
QWidget* OnboardingSteps::header(OnboardingModel& model, QString ownTitle, QString ownHint)
{
    auto* header = new QWidget;
    auto* layout = column(header);
    auto* title = new WordsIn;
    title->setObjectName(QStringLiteral("onboarding.stepTitle"));
    title->setFont(TypeScale::font(TypeScale::Style::title2, QFont::DemiBold));
    layout->addWidget(title);
    QLabel* hint = ThemedText::label(QString(), TypeScale::Style::subheadline, Theme::textMuted());
    hint->setObjectName(QStringLiteral("onboarding.stepHint"));
    hint->setWordWrap(true);
    layout->addWidget(hint);
    follow(header, model, [&model, title, hint, ownTitle, ownHint] {
        const QString text = model.stepTitle(ownTitle);
        // One signal covers the whole model, so the refresh also runs when the title is the same.
        // Comparing first leaves the title widget alone then.
        if (title->text() != text)
            title->setText(text);
        hint->setText(model.stepHint(ownHint));
    });
    return header;
}

QWidget* OnboardingSteps::name(OnboardingModel& model)
{
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("onboarding.step.name"));
    auto* layout = column(body);
    layout->addWidget(header(model, L10n::Onboarding::nameTitle(), L10n::Onboarding::nameHint()));
    auto* field = new QLineEdit;
    field->setObjectName(QStringLiteral("onboarding.name"));
    field->setPlaceholderText(L10n::Onboarding::namePlaceholder());
    field->setAccessibleName(L10n::Onboarding::namePlaceholder());
    NativeLayout::textFieldStyle(field);
    field->setText(model.name());
    // Only typing emits textEdited, so filling the field above is not written back. The field is
    // not refilled from the model later, which leaves the cursor where the person put it.
    QObject::connect(field, &QLineEdit::textEdited, &model, &OnboardingModel::setName);
    layout->addWidget(field);
    ZazorButton* next = OnboardingPrimaryStyle::button(L10n::Onboarding::next(), model.pixelWorld(),
                                                       QStringLiteral("onboarding.next"));
    QObject::connect(next, &QPushButton::clicked, &model, [&model] { model.submitName(); });
    layout->addWidget(next, 0, Qt::AlignLeft);
    // The model decides whether the name will do; the button is tested again after each change.
    follow(body, model, [&model, next] { next->setEnabled(model.canSubmitName()); });
    return body;
}

QWidget* OnboardingSteps::avatar(OnboardingModel& model)
{
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("onboarding.step.avatar"));
    auto* layout = column(body);
    layout->addWidget(header(model, L10n::Onboarding::avatarTitle(), L10n::Onboarding::avatarHint()));
    // The avatar editor on the step's avatar; it scrolls within the step.
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("onboarding.avatar.scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Room for most of the editor: the step is laid out at its own height.
    scroll->setMinimumHeight(onboarding_steps::avatarEditorHeight);
    // The editor's two callbacks hold a guarded pointer: with the model gone, reading gives the
    // standard avatar and writing does nothing.
    const QPointer<OnboardingModel> owner(&model);
    auto* editor = new AvatarEditorView(AvatarBinding{[owner] { return owner ? owner->avatar() : Avatar::standard(); },
                                                      [owner](const AvatarTraits& avatar) {
                                                          if (owner)
                                                              owner->setAvatar(avatar);
                                                      }});
    editor->setObjectName(QStringLiteral("onboarding.avatar.editor"));
    scroll->setWidget(editor);
    layout->addWidget(scroll, 1);
    ZazorButton* next = OnboardingPrimaryStyle::button(L10n::Onboarding::next(), model.pixelWorld(),
                                                       QStringLiteral("onboarding.next"));
    QObject::connect(next, &QPushButton::clicked, &model, [&model] { model.submitAvatar(); });
    layout->addWidget(next, 0, Qt::AlignLeft);
    // Nothing about the avatar itself is tested, unlike the name: the button is off just while the
    // model is busy.
    follow(body, model, [&model, next] { next->setEnabled(!model.isBusy()); });
    return body;
}
