/*
 * Builds the page where the person writes a first task, picks an example or goes to the dump
 * instead. The model holds the text: typing and the example buttons write to it, its changed()
 * signal runs one refresh that writes back to the field and the buttons, and the actions are the
 * model's own coroutines.
 */
#include "DozudOru/onboarding/OnboardingSteps.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/onboarding/OnboardingModel.h"
#include "DozudOru/onboarding/OnboardingPrimaryStyle.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ZazorButton.h"
#include "l10n/generated/Dump.h"
#include "l10n/generated/Onboarding.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QVBoxLayout>

QWidget* OnboardingSteps::item(OnboardingModel& model)
{
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("onboarding.step.item"));
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::m));
    layout->addWidget(header(model, L10n::Onboarding::itemTitle(), L10n::Onboarding::itemHint()));
    auto* field = new QLineEdit;
    field->setObjectName(QStringLiteral("onboarding.firstItem"));
    field->setPlaceholderText(L10n::Onboarding::itemPlaceholder());
    field->setAccessibleName(L10n::Onboarding::itemPlaceholder());
    NativeLayout::textFieldStyle(field);
    field->setText(model.firstItem());
    // textEdited fires for the person's typing only, so the setText() in the refresh does not come
    // back here as a new edit.
    QObject::connect(field, &QLineEdit::textEdited, &model, &OnboardingModel::setFirstItem);
    // Return is not held back while busy: the model lets only one creation run.
    QObject::connect(field, &QLineEdit::returnPressed, &model, [&model] { model.createFirstItem(); });
    layout->addWidget(field);

    auto* examples = new QVBoxLayout;
    examples->setSpacing(int(Theme::Space::xs));
    const QStringList texts{L10n::Onboarding::itemExample1(), L10n::Onboarding::itemExample2(),
                            L10n::Onboarding::itemExample3()};
    for (int i = 0; i < texts.size(); ++i) {
        auto* example = new ZazorButton(ZazorButtonStyle::Kind::secondary, texts.at(i));
        example->setObjectName(QStringLiteral("onboarding.example.%1").arg(i + 1));
        example->setFont(TypeScale::font(TypeScale::Style::footnote));
        // The button does not touch the field: the model's signal brings the text there. The text
        // is captured by value, as the list ends with this function.
        QObject::connect(example, &QPushButton::clicked, &model, [&model, text = texts.at(i)] { model.setFirstItem(text); });
        examples->addWidget(example, 0, Qt::AlignLeft);
    }
    layout->addLayout(examples);

    ZazorButton* create = OnboardingPrimaryStyle::button(L10n::Onboarding::itemCreate(), model.pixelWorld(),
                                                         QStringLiteral("onboarding.itemCreate"));
    QObject::connect(create, &QPushButton::clicked, &model, [&model] { model.createFirstItem(); });
    layout->addWidget(create, 0, Qt::AlignLeft);
    auto* dump = new ZazorButton(ZazorButtonStyle::Kind::secondary, L10n::Dump::profile());
    dump->setObjectName(QStringLiteral("onboarding.dump"));
    QObject::connect(dump, &QPushButton::clicked, &model, [&model] { model.unloadMind(); });
    layout->addWidget(dump, 0, Qt::AlignLeft);

    const auto refresh = [&model, field, create, dump] {
        // Setting the same text again would throw the cursor to the end while the person types in
        // the middle.
        if (field->text() != model.firstItem())
            field->setText(model.firstItem());
        create->setEnabled(model.canCreateItem());
        dump->setEnabled(!model.isBusy());
    };
    // With body as the context the connection ends together with the widgets the lambda points to,
    // even if the model lives longer.
    QObject::connect(&model, &OnboardingModel::changed, body, refresh);
    // The first run sets the buttons, as no signal has come yet.
    refresh();
    return body;
}
