#include "DozudOru/onboarding/OnboardingSteps.h"

#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/app/AppData.h"
#include "DozudOru/onboarding/OnboardingModel.h"
#include "DozudOru/onboarding/OnboardingPrimaryStyle.h"
#include "DozudOru/root/FlowLayout.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "DozudOru/root/motion/WordsIn.h"
#include "ZazorKit/figures/Avatar.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButton.h"
#include "design-system/ui/AvatarFigureView.h"
#include "l10n/generated/Onboarding.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

namespace onboarding_steps {

QVBoxLayout* column(QWidget* body)
{
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::m));
    return layout;
}

// Keeps `refresh` run on every change of the model while `owner` lives.
void follow(QWidget* owner, OnboardingModel& model, const std::function<void()>& refresh)
{
    QObject::connect(&model, &OnboardingModel::changed, owner, refresh);
    refresh();
}

}  // namespace onboarding_steps

using onboarding_steps::column;
using onboarding_steps::follow;

QWidget* OnboardingSteps::body(const QString& step, OnboardingModel& model, std::function<void()> askVoice,
                               std::function<void()> showDetails)
{
    if (step == QLatin1String("name"))
        return name(model);
    if (step == QLatin1String("avatar"))
        return avatar(model);
    if (step == QLatin1String("country"))
        return country(model);
    if (step == QLatin1String("circle"))
        return model.pixelWorld() ? island(model) : circle(model);
    if (step == QLatin1String("ai"))
        return ai(model, std::move(askVoice), std::move(showDetails));
    if (step == QLatin1String("item"))
        return item(model);
    auto* empty = new QWidget;
    empty->setObjectName(QStringLiteral("onboarding.step.none"));
    return empty;
}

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
    QObject::connect(field, &QLineEdit::textEdited, &model, &OnboardingModel::setName);
    layout->addWidget(field);
    ZazorButton* next = OnboardingPrimaryStyle::button(L10n::Onboarding::next(), model.pixelWorld(),
                                                       QStringLiteral("onboarding.next"));
    QObject::connect(next, &QPushButton::clicked, &model, [&model] { model.submitName(); });
    QObject::connect(field, &QLineEdit::returnPressed, &model, [&model] { model.submitName(); });
    layout->addWidget(next, 0, Qt::AlignLeft);
    follow(body, model, [&model, next, field] {
        next->setEnabled(model.canSubmitName());
        field->setEnabled(!model.isBusy());
    });
    return body;
}

QWidget* OnboardingSteps::avatar(OnboardingModel& model)
{
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("onboarding.step.avatar"));
    auto* layout = column(body);
    layout->addWidget(header(model, L10n::Onboarding::avatarTitle(), L10n::Onboarding::avatarHint()));
    // The avatar as it stands, and the presets to start from.
    auto* preview = new AvatarFigureView(model.avatar());
    preview->setObjectName(QStringLiteral("onboarding.avatar.preview"));
    preview->setFixedSize(96, 128);
    layout->addWidget(preview, 0, Qt::AlignLeft);
    auto* presetBox = new QWidget;
    auto* presets = new FlowLayout(Theme::Space::s, presetBox);
    const QList<AvatarTraits>& all = Avatar::presets();
    for (int i = 0; i < all.size(); ++i) {
        const AvatarTraits preset = all.at(i);
        auto* tile = new AvatarFigureView(preset);
        tile->setObjectName(QStringLiteral("onboarding.avatar.preset.%1").arg(i));
        tile->setFixedSize(36, 48);
        tile->setCursor(Qt::PointingHandCursor);
        auto* pick = new QPushButton;
        pick->setObjectName(QStringLiteral("onboarding.avatar.pick.%1").arg(i));
        pick->setFlat(true);
        pick->setFixedSize(44, 56);
        auto* inside = new QVBoxLayout(pick);
        inside->setContentsMargins(4, 4, 4, 4);
        inside->addWidget(tile);
        tile->setAttribute(Qt::WA_TransparentForMouseEvents);
        QObject::connect(pick, &QPushButton::clicked, &model, [&model, preset] { model.setAvatar(preset); });
        presets->addWidget(pick);
    }
    layout->addWidget(presetBox);
    ZazorButton* next = OnboardingPrimaryStyle::button(L10n::Onboarding::next(), model.pixelWorld(),
                                                       QStringLiteral("onboarding.next"));
    QObject::connect(next, &QPushButton::clicked, &model, [&model] { model.submitAvatar(); });
    layout->addWidget(next, 0, Qt::AlignLeft);
    follow(body, model, [&model, next, preview] {
        next->setEnabled(!model.isBusy());
        preview->setFigure(AvatarFigure(model.avatar()));
    });
    return body;
}
