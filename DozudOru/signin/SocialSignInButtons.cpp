/*
 * Shows the state of a SocialSignInModel as rows of one column: loading, failure, waiting for the
 * browser, the provider buttons and the "or" line. Clicks go to the model, and its changed signal
 * comes back to refresh(), which switches the rows and rebuilds the buttons only when the provider
 * list differs. The first show event starts a load. Phase changes of the program are passed to the
 * model as well, which may then load again.
 */
#include "DozudOru/signin/SocialSignInButtons.h"

#include "DozudOru/app/ScenePhase.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "DozudOru/signin/ProviderName.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButton.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/SignIn.h"

#include <QtGui/QGuiApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

// All rows are made once, here. The row pointers have no initial value in the class, so each must
// be set before refresh() runs at the end.
SocialSignInButtons::SocialSignInButtons(Session& session, WebAuthenticationSession& browser, Clock& clock,
                                         SocialSignInModel::OnStep onStep, SocialSignInModel::OnError onError,
                                         QWidget* parent)
    : QWidget(parent), model_(new SocialSignInModel(session, browser, clock, std::move(onStep), std::move(onError), this))
{
    setObjectName(QStringLiteral("signin.methods"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::s));

    // The indicator turns over its label while the options load.
    loading_ = new QWidget;
    loading_->setObjectName(QStringLiteral("signin.methods.loading"));
    loading_->setAccessibleName(L10n::SignIn::Social::loading());
    auto* loadingColumn = new QVBoxLayout(loading_);
    loadingColumn->setContentsMargins(0, 0, 0, 0);
    loadingColumn->setSpacing(int(Theme::Space::xs));
    loadingColumn->addWidget(new ProgressSpinner, 0, Qt::AlignHCenter);
    QLabel* loadingText = ThemedText::label(L10n::SignIn::Social::loading(), TypeScale::Style::footnote, Theme::textMuted());
    loadingText->setAlignment(Qt::AlignCenter);
    loadingColumn->addWidget(loadingText);
    column->addWidget(loading_);

    failure_ = new QWidget;
    auto* failureColumn = new QVBoxLayout(failure_);
    failureColumn->setContentsMargins(0, 0, 0, 0);
    auto* failureText =
        ThemedText::label(L10n::SignIn::Social::loadFailed(), TypeScale::Style::footnote, Theme::textMuted());
    failureText->setWordWrap(true);
    failureColumn->addWidget(failureText);
    auto* retry = new ZazorButton(ZazorButtonStyle::Kind::secondary, L10n::Common::retry());
    retry->setObjectName(QStringLiteral("signin.methods.retry"));
    connect(retry, &QPushButton::clicked, model_, &SocialSignInModel::retry);
    failureColumn->addWidget(retry, 0, Qt::AlignLeft);
    column->addWidget(failure_);

    // While the browser is open: what to do there, and a way back here.
    waiting_ = new QWidget;
    waiting_->setObjectName(QStringLiteral("signin.browserWaiting"));
    auto* waitingRow = new QHBoxLayout(waiting_);
    waitingRow->setContentsMargins(0, 0, 0, 0);
    auto* waitingText = ThemedText::label(L10n::SignIn::Social::waiting(), TypeScale::Style::footnote, Theme::textMuted());
    waitingText->setWordWrap(true);
    waitingRow->addWidget(waitingText, 1);
    auto* cancel = new ZazorButton(ZazorButtonStyle::Kind::secondary, L10n::Common::cancel());
    cancel->setObjectName(QStringLiteral("signin.browserCancel"));
    // The click does not hide this row itself. The row goes when the model signals that the
    // browser flow no longer waits.
    connect(cancel, &QPushButton::clicked, model_, &SocialSignInModel::cancel);
    waitingRow->addWidget(cancel);
    column->addWidget(waiting_);

    // The provider buttons have a layout of their own, so rebuild() can empty it without touching
    // the other rows.
    buttons_ = new QVBoxLayout;
    buttons_->setSpacing(int(Theme::Space::s));
    column->addLayout(buttons_);
    or_ = ThemedText::label(L10n::SignIn::Social::or_(), TypeScale::Style::footnote, Theme::textMuted());
    or_->setAlignment(Qt::AlignCenter);
    column->addWidget(or_);

    connect(model_, &SocialSignInModel::changed, this, &SocialSignInButtons::refresh);
    // The program's own phase: the desktop's platforms report no hidden or
    // suspended state of the application.
    connect(&ScenePhase::shared(), &ScenePhase::changed, model_, &SocialSignInModel::scenePhaseChanged);
    // The model has not signalled anything yet, so the first state is fetched by hand. It starts
    // out as loading, and that row is therefore up before the first load begins.
    refresh();
}

void SocialSignInButtons::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The event comes again each time the widget is shown, for instance after a return to the
    // e-mail stage, but only the first one loads. The flag is set first because load() runs on up
    // to its first wait, emitting changed, before it returns.
    if (!loaded_) {
        loaded_ = true;
        model_->load();
    }
}

void SocialSignInButtons::rebuild()
{
    // takeAt() hands over the layout item, and deleting an item does not delete its widget, so
    // both are deleted. This happens at once, which works because a click only calls signIn(), and
    // that leaves the provider list alone.
    while (QLayoutItem* item = buttons_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Remembers the list these buttons were made from, for the comparison in refresh(). A reload
    // first empties the model's list, which removes all buttons, and a new list then brings them
    // back in its order.
    shown_ = model_->providers();
    for (const QString& provider : shown_) {
        // Apple's button is dark, as its maker asks; the others are plain secondary buttons.
        const bool apple = provider == QLatin1String("apple");
        auto* button = new ZazorButton(apple ? ZazorButtonStyle::Kind::dark : ZazorButtonStyle::Kind::secondary,
                                       L10n::SignIn::Social::continueWith(ProviderName::label(provider)));
        button->setObjectName(QStringLiteral("signin.provider.") + provider);
        if (apple)
            button->setSymbol(QStringLiteral("apple.logo"));
        // Zero sets no minimum of its own; the button's size hint decides.
        button->setMinimumHeight(apple ? 48 : 0);
        // The provider is captured as a copy, because shown_, which the loop variable refers to,
        // is replaced at the next rebuild.
        connect(button, &QPushButton::clicked, model_, [this, provider] { model_->signIn(provider); });
        buttons_->addWidget(button);
    }
}

void SocialSignInButtons::refresh()
{
    // Comes first, so that the loop below also sets the enabled state of buttons made just now.
    if (shown_ != model_->providers())
        rebuild();
    loading_->setVisible(model_->isLoading());
    failure_->setVisible(model_->loadFailed());
    waiting_->setVisible(model_->isWaiting());
    or_->setVisible(!model_->providers().isEmpty());
    for (int i = 0; i < buttons_->count(); ++i) {
        // Every button is blocked from the click until the flow ends, not only while the browser
        // is open. The buttons stay on screen meanwhile.
        if (QWidget* button = buttons_->itemAt(i)->widget())
            button->setEnabled(!model_->isBusy());
    }
}
