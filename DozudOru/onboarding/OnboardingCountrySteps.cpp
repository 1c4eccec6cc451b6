/*
 * Builds two setup pages, the country choice and the AI step with its voice permission, over a
 * shared OnboardingModel. The pages keep no choices of their own: a click calls the model, the
 * model emits changed, and the page's refresh lambda reads the model again and updates the
 * widgets. Both pages also run refresh once by hand before they are returned. The language control
 * stands apart: it writes to the preferences and is filled once, outside refresh.
 */
#include "DozudOru/onboarding/OnboardingSteps.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/onboarding/OnboardingModel.h"
#include "DozudOru/onboarding/OnboardingPrimaryStyle.h"
#include "DozudOru/onboarding/OnboardingRules.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButton.h"
#include "design-system/ZazorSegmentedControl.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Onboarding.h"

#include <QtGui/QPainter>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace onboarding_country_steps {

// The languages offered with the pixel world, labelled in themselves.
const QList<QPair<QString, QString>> languages{
    {QStringLiteral("ru"), QStringLiteral("Русский")},
    {QStringLiteral("kk"), QStringLiteral("Қазақша")},
    {QStringLiteral("en"), QStringLiteral("English")},
};

// The suggestion of the island for the country: a soft accent box.
class Suggestion : public QLabel {
public:
    // Starts without text; refresh in country() sets it, and sets it again after a change of the
    // model.
    Suggestion()
    {
        setWordWrap(true);
        setContentsMargins(int(Theme::Space::m), int(Theme::Space::m), int(Theme::Space::m), int(Theme::Space::m));
        ThemedText::apply(this, TypeScale::Style::subheadline, Theme::text());
    }

protected:
    // The box lies under the text, so it is painted first and the label's own painting follows.
    // Both colours are read at paint time, so a repaint picks up the accent then in force.
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = Theme::accent().current();
        fill.setAlphaF(0.15f);
        painter.setBrush(fill);
        painter.setPen(QPen(Theme::accent().current(), 1));
        // Half a pixel in on each side keeps the 1 px outline whole inside the widget: a 200 by 60
        // label is outlined from 0.5 to 199.5 and from 0.5 to 59.5.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
        // QLabel opens a painter of its own on this widget, and Qt allows one active painter per
        // device, so this one has to end first.
        painter.end();
        QLabel::paintEvent(event);
    }
};

// Returns a box without a parent; the caller's layout takes it over. Segments are added in the
// order of languages, so a segment's index is also an index into that list, both when the current
// one is marked and when a choice is stored. The two must stay in step.
QWidget* languagePicker(OnboardingModel& model)
{
    auto* box = new QWidget;
    auto* layout = OnboardingSteps::column(box);
    layout->setSpacing(int(Theme::Space::xs));
    QLabel* caption = ThemedText::label(L10n::Onboarding::language(), TypeScale::Style::caption, Theme::textMuted());
    caption->setFont(TypeScale::font(TypeScale::Style::caption, QFont::DemiBold));
    layout->addWidget(caption);
    auto* picker = new ZazorSegmentedControl;
    picker->setObjectName(QStringLiteral("onboarding.language"));
    // The caption above it names it for screen readers too.
    picker->setAccessibleName(L10n::Onboarding::language());
    for (const auto& [tag, label] : languages)
        picker->addSegment(QStringLiteral("onboarding.language.") + tag, label);
    AppPreferences* preferences = model.data().preferences();
    // A stored choice wins over the running locale, which counts when there are no preferences or
    // no choice.
    const QString current = preferences && preferences->localeChoice() ? *preferences->localeChoice() : L10n::locale();
    for (int i = 0; i < languages.size(); ++i) {
        // A prefix match, as a locale may carry a region: "ru_RU" marks index 0. A locale outside
        // the list leaves setCurrent uncalled.
        if (current.startsWith(languages.at(i).first))
            picker->setCurrent(i);
    }
    // Connected after the loop above, so marking the language while building can't store it as a
    // choice. The preferences are fetched again at the click; without them the choice is dropped.
    QObject::connect(picker, &ZazorSegmentedControl::chosen, &model, [&model](int index) {
        if (AppPreferences* preferences = model.data().preferences())
            preferences->setLocaleChoice(languages.at(index).first, model.data().client());
    });
    layout->addWidget(picker, 0, Qt::AlignLeft);
    return box;
}

}  // namespace onboarding_country_steps

// Picker items show a label but carry the country code as data, and it is the code that goes to
// and from the model. The language control and the suggestion are built only in the pixel world.
QWidget* OnboardingSteps::country(OnboardingModel& model)
{
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("onboarding.step.country"));
    auto* layout = OnboardingSteps::column(body);
    layout->addWidget(header(model, L10n::Onboarding::countryTitle(), L10n::Onboarding::countryHint()));
    if (model.pixelWorld())
        layout->addWidget(onboarding_country_steps::languagePicker(model));

    auto* picker = new QComboBox;
    picker->setObjectName(QStringLiteral("onboarding.country"));
    picker->setAccessibleName(L10n::Onboarding::countryTitle());
    picker->setMaxVisibleItems(8);
    // The size hint follows the items, and refresh derives the minimum width from that hint.
    picker->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    NativeLayout::pickerStyle(picker);
    // activated reports a pick by the person, not a setCurrentIndex call, so refresh can move the
    // selection without setting the country again.
    QObject::connect(picker, &QComboBox::activated, &model,
                     [&model, picker](int index) { model.setCountry(picker->itemData(index).toString()); });
    layout->addWidget(picker, 0, Qt::AlignLeft);

    QLabel* suggestion = nullptr;
    if (model.pixelWorld()) {
        suggestion = new onboarding_country_steps::Suggestion;
        suggestion->setObjectName(QStringLiteral("onboarding.countryTip"));
        layout->addWidget(suggestion);
    }
    ZazorButton* next = OnboardingPrimaryStyle::button(L10n::Onboarding::next(), model.pixelWorld(),
                                                       QStringLiteral("onboarding.next"));
    QObject::connect(next, &QPushButton::clicked, &model, [&model] { model.submitCountry(); });
    layout->addWidget(next, 0, Qt::AlignLeft);

    const auto refresh = [&model, picker, suggestion, next] {
        // The device's region may be one of its own (a code outside the
        // nine): it heads the list whatever is picked, so that it can be
        // picked again.
        const QStringList codes = OnboardingRules::offeredCountries(model.deviceRegion());
        const QString locale = model.data().preferences() ? model.data().preferences()->locale() : L10n::locale();
        // The items are refilled only when the list differs in length or in its first code, so a
        // mere pick leaves them alone. With 9 items and 10 codes the first test is enough; on
        // equal counts the heads are compared. codes.first() is reached only when the picker has
        // items and the counts match, so codes is not empty there.
        if (picker->count() != codes.size() || (picker->count() && picker->itemData(0).toString() != codes.first())) {
            picker->clear();
            for (const QString& code : codes)
                picker->addItem(OnboardingRules::countryLabel(code, locale), code);
            // The flags are measured narrower than they are drawn: room for them.
            picker->setMinimumWidth(picker->sizeHint().width() + picker->fontMetrics().horizontalAdvance(QStringLiteral("MMM")));
        }
        // Needed on every run: clear() drops the selection, and the model's country may have
        // changed. A country not in the list gives -1, which shows no selection.
        picker->setCurrentIndex(picker->findData(model.country()));
        if (suggestion) {
            // The country's suggestion, also after a pick on an island step
            // that came first: the line follows the country.
            const QString id = model.suggestedStarter().id;
            suggestion->setText(L10n::Onboarding::countryTip(
                {L10n::string(QStringLiteral("onboarding.island.starters.") + id + QStringLiteral(".name")),
                 L10n::string(QStringLiteral("onboarding.island.starters.") + id + QStringLiteral(".sub"))}));
        }
        next->setEnabled(model.canSubmitCountry());
    };
    // With body as context the connection ends with the page, so refresh can't run on widgets that
    // went with it.
    QObject::connect(&model, &OnboardingModel::changed, body, refresh);
    refresh();
    return body;
}

// Both callbacks are called without a check, so they must not be empty. The page doesn't store the
// answer to the voice question: it reads voiceAllowed() again when the model reports a change.
QWidget* OnboardingSteps::ai(OnboardingModel& model, std::function<void()> askVoice, std::function<void()> showDetails)
{
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("onboarding.step.ai"));
    auto* layout = OnboardingSteps::column(body);
    layout->addWidget(header(model, L10n::Onboarding::aiTitle(), L10n::Onboarding::aiHintShort()));

    auto* voice = new ZazorButton(ZazorButtonStyle::Kind::secondary, L10n::Onboarding::aiVoice());
    voice->setObjectName(QStringLiteral("onboarding.aiVoice"));
    QObject::connect(voice, &QPushButton::clicked, body, [askVoice] { askVoice(); });
    layout->addWidget(voice, 0, Qt::AlignLeft);
    auto* state = new QWidget;
    auto* stateRow = new QHBoxLayout(state);
    stateRow->setContentsMargins(0, 0, 0, 0);
    auto* icon = new QLabel;
    stateRow->addWidget(icon);
    QLabel* stateText = ThemedText::label(QString(), TypeScale::Style::subheadline, Theme::success());
    stateText->setObjectName(QStringLiteral("onboarding.aiVoiceState"));
    stateText->setWordWrap(true);
    stateRow->addWidget(stateText, 1);
    layout->addWidget(state);

    auto* details = new QPushButton(L10n::Onboarding::aiDetails());
    details->setObjectName(QStringLiteral("onboarding.aiDetails"));
    details->setFlat(true);
    QObject::connect(details, &QPushButton::clicked, body, [showDetails] { showDetails(); });
    layout->addWidget(details, 0, Qt::AlignLeft);

    ZazorButton* next = OnboardingPrimaryStyle::button(L10n::Onboarding::next(), model.pixelWorld(),
                                                       QStringLiteral("onboarding.next"));
    QObject::connect(next, &QPushButton::clicked, &model, [&model] { model.skipStep(); });
    layout->addWidget(next, 0, Qt::AlignLeft);

    const auto refresh = [&model, voice, state, icon, stateText, next] {
        const std::optional<bool> allowed = model.voiceAllowed();
        // Three cases: no answer yet shows the button and hides the state row; true and false both
        // hide the button and show the row, with the text, colour and symbol for on or off.
        voice->setVisible(!allowed);
        state->setVisible(allowed.has_value());
        if (allowed) {
            const bool on = *allowed;
            stateText->setText(on ? L10n::Onboarding::aiVoiceOn() : L10n::Onboarding::aiVoiceOff());
            ThemedText::apply(stateText, TypeScale::Style::subheadline, on ? Theme::success() : Theme::textMuted());
            icon->setPixmap(SymbolTable::icon(on ? u"checkmark.circle.fill" : u"mic.slash",
                                              on ? Theme::success() : Theme::textMuted())
                                .pixmap(16, 16));
        }
        // An answer about the voice isn't required to go on; only a busy model blocks the button.
        next->setEnabled(!model.isBusy());
    };
    QObject::connect(&model, &OnboardingModel::changed, body, refresh);
    refresh();
    return body;
}
