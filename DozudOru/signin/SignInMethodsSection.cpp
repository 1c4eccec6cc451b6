/*
 * Shows the state of SignInMethodsModel and sends clicks back to it. The constructor builds the
 * fixed parts once: the title, the card, the error line, the waiting row and the hint. The rows
 * inside the card are thrown away and made again by rebuild() at every changed() of the model, so
 * no row has to be kept up to date. Showing the section starts a load, whose result comes back
 * through the same signal.
 */
#include "DozudOru/signin/SignInMethodsSection.h"

#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/signin/ProviderName.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButton.h"
#include "design-system/ZazorButtonRole.h"
#include "design-system/ZazorCard.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Settings.h"
#include "l10n/generated/SignIn.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

SignInMethodsSection::SignInMethodsSection(Session& session, WebAuthenticationSession& browser, Clock& clock,
                                           QWidget* parent)
    : QWidget(parent), model_(new SignInMethodsModel(session, browser, clock, this))
{
    setObjectName(QStringLiteral("settings.methods"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::s));
    QLabel* title = ThemedText::label(L10n::Settings::Methods::title(), TypeScale::Style::headline, Theme::text());
    column->addWidget(title);

    // The rows get a widget of their own, so rebuild() can disable them all at once through the
    // layout's parent.
    auto* content = new QWidget;
    rows_ = new QVBoxLayout(content);
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(int(Theme::Space::s));
    card_ = zazorCard(content);
    column->addWidget(card_);

    error_ = ThemedText::label(QString(), TypeScale::Style::footnote, Theme::danger());
    error_->setObjectName(QStringLiteral("settings.methods.error"));
    error_->setWordWrap(true);
    column->addWidget(error_);
    // Stands outside the card's content, which is disabled while the model is busy; inside it,
    // Cancel could not be clicked just when it is needed.
    waiting_ = new QWidget;
    auto* waitingRow = new QHBoxLayout(waiting_);
    waitingRow->setContentsMargins(0, 0, 0, 0);
    QLabel* waitingText = ThemedText::label(L10n::SignIn::Social::waiting(), TypeScale::Style::footnote, Theme::textMuted());
    waitingText->setWordWrap(true);
    waitingRow->addWidget(waitingText, 1);
    auto* cancel = new ZazorButton(ZazorButtonStyle::Kind::secondary, L10n::Common::cancel());
    cancel->setObjectName(QStringLiteral("settings.methods.cancel"));
    connect(cancel, &QPushButton::clicked, model_, &SignInMethodsModel::cancel);
    waitingRow->addWidget(cancel);
    column->addWidget(waiting_);
    QLabel* hint = ThemedText::label(L10n::Settings::Methods::hint(), TypeScale::Style::footnote, Theme::textMuted());
    hint->setWordWrap(true);
    column->addWidget(hint);

    connect(model_, &SignInMethodsModel::changed, this, &SignInMethodsSection::rebuild);
    // The first pass sets what is visible before any signal has come. It uses the card, the rows,
    // the error line and the waiting row, so it must stay after all of them are made.
    rebuild();
}

void SignInMethodsSection::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Loads at each showing, so providers linked or unlinked elsewhere appear when the section is
    // opened again. The call returns at the first wait and the rows follow with changed().
    model_->load();
}

// Can run inside the click of a button that it removes: the click calls unlink() or link(),
// begin() emits changed(), and this slot runs before the click handler has returned.
void SignInMethodsSection::rebuild()
{
    setVisible(model_->isShown());
    while (QLayoutItem* item = rows_->takeAt(0)) {
        if (QWidget* row = item->widget()) {
            // Deletion waits for the event loop, because the row may hold the button whose click
            // is still being handled. Until then the row would stay on screen beside the new ones,
            // so it is hidden first.
            row->hide();
            row->deleteLater();
        }
        // takeAt() hands the layout item to the caller, and deleting the item does not delete its
        // widget.
        delete item;
    }
    const std::optional<LinkedProviders>& linked = model_->linked();
    // Without an answer, or with nothing to list, the card is hidden so that no empty frame shows.
    card_->setVisible(linked && (!linked->accounts.isEmpty() || !model_->linkable().isEmpty()));
    if (linked) {
        for (const LinkedProvider& account : linked->accounts) {
            auto* row = new QWidget;
            row->setObjectName(QStringLiteral("settings.methods.linked.") + account.provider);
            auto* line = new QHBoxLayout(row);
            line->setContentsMargins(0, 0, 0, 0);
            auto* names = new QVBoxLayout;
            names->setSpacing(2);
            names->addWidget(ThemedText::label(ProviderName::label(account.provider), TypeScale::Style::body, Theme::text()));
            // The e-mail address comes before the login; with neither, the row has only the
            // provider's name.
            if (const std::optional<QString> detail = account.providerEmail ? account.providerEmail : account.providerLogin)
                names->addWidget(ThemedText::label(*detail, TypeScale::Style::footnote, Theme::textMuted()));
            line->addLayout(names, 1);
            auto* unlink = new QPushButton(L10n::Settings::Methods::unlink());
            unlink->setObjectName(QStringLiteral("settings.methods.unlink.") + account.provider);
            unlink->setFlat(true);
            ZazorButtonRoles::set(unlink, ZazorButtonRole::destructive);
            // The provider is copied into the lambda, since account refers into the model's list,
            // which the next load replaces.
            connect(unlink, &QPushButton::clicked, model_, [this, provider = account.provider] { model_->unlink(provider); });
            line->addWidget(unlink);
            rows_->addWidget(row);
        }
        for (const QString& provider : model_->linkable()) {
            auto* link = new QPushButton(L10n::Settings::Methods::link(ProviderName::label(provider)));
            link->setObjectName(QStringLiteral("settings.methods.link.") + provider);
            link->setFlat(true);
            connect(link, &QPushButton::clicked, model_, [this, provider] { model_->link(provider); });
            rows_->addWidget(link, 0, Qt::AlignLeft);
        }
    }
    // Disables every Unlink and Link button together while a request runs.
    rows_->parentWidget()->setEnabled(!model_->isBusy());
    error_->setVisible(model_->error().has_value());
    error_->setText(model_->error().value_or(QString()));
    waiting_->setVisible(model_->isWaiting());
}
