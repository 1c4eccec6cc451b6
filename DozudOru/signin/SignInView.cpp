/*
 * Builds both pages of the sign-in screen once and afterwards only changes what they show. Input
 * goes to the model, and the model's changed signal leads back to refresh(), which copies stage,
 * texts and enabled states into the widgets. The one-second ticker calls the same method while the
 * screen is up, so refresh() must bear being repeated with nothing new to show. One line edit
 * serves the email, code and mfa stages, and the model's stage decides where typed text goes. The
 * suggestion chips also depend on the keyboard focus, so they have a refresh of their own.
 */
#include "DozudOru/signin/SignInView.h"

#include "DozudOru/analytics/TrackScreen.h"
#include "DozudOru/app/shims/UIApplication.h"
#include "DozudOru/mainwindow/LegalDocument.h"
#include "DozudOru/mainwindow/LegalSheet.h"
#include "DozudOru/mainwindow/LogoMark.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "DozudOru/signin/GuestEntryButton.h"
#include "DozudOru/signin/GuestWelcome.h"
#include "DozudOru/signin/SocialSignInButtons.h"
#include "DozudOru/islands/ScrollBleed.h"
#include "DozudOru/world/room/HorizontalStrip.h"
#include "ZazorKit/session/EmailSuggestions.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButton.h"
#include "design-system/ZazorCard.h"
#include "design-system/ui/LinkKeys.h"
#include "l10n/generated/Auth.h"
#include "l10n/generated/Guest.h"
#include "l10n/generated/SignIn.h"

#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedLayout>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtWidgets/QVBoxLayout>

namespace sign_in_view {

constexpr int readableWidth = 440;

// The legal line's links ("[terms of use](zazor-legal:terms)") as links in
// the primary colour of the appearance now; the rest as plain text.
QString legalHtml(const QString& markdown, const QColor& link)
{
    // Group 1 is the link's text up to "]", group 2 its target up to ")" or white space: "[terms
    // of use](zazor-legal:terms)" gives "terms of use" and "zazor-legal:terms". Being static, the
    // pattern is compiled once, although refresh() comes here every second.
    static const QRegularExpression pattern(QStringLiteral(R"(\[([^\]]+)\]\(([^)\s]+)\))"));
    QString html;
    // The end of the last match, from which plain text still has to be copied. In "See [a](b)."
    // the match covers 4 to 10: "See " is copied before the link, and "." from 10 after the loop.
    qsizetype at = 0;
    for (QRegularExpressionMatchIterator it = pattern.globalMatch(markdown); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        html += markdown.mid(at, match.capturedStart() - at).toHtmlEscaped();
        // Target and text are escaped, so a quote in them cannot end the attribute. The
        // three-argument arg() fills all places in one pass, so a "%2" inside a target stays as it
        // is.
        html += QStringLiteral("<a href=\"%1\" style=\"color:%2; text-decoration:none\">%3</a>")
                    .arg(match.captured(2).toHtmlEscaped(), link.name(), match.captured(1).toHtmlEscaped());
        at = match.capturedEnd();
    }
    // Without a match `at` is still 0, and the whole text comes back escaped.
    return html + markdown.mid(at).toHtmlEscaped();
}

// The label has no parent yet; the layout it is added to gives it one.
QLabel* wrapped(const QString& text, TypeScale::Style style, const DynamicColor& color)
{
    QLabel* label = ThemedText::label(text, style, color);
    label->setWordWrap(true);
    return label;
}

}  // namespace sign_in_view

using sign_in_view::wrapped;

// The model comes first because both pages' callbacks and connections use it. refresh() reads
// nearly every widget pointer without a null check, so buildForm() has to be done before the
// model's signals are connected and before the first refresh.
SignInView::SignInView(Session& session, bool allowLocalStart, WebAuthenticationSession& browser, Clock& clock,
                       QSettings& defaults, QWidget* parent)
    : Screen(parent), model_(new SignInModel(session, clock, defaults, allowLocalStart, this)),
      legal_(new LegalSheet(this)), ticker_(new QTimer(this))
{
    setObjectName(QStringLiteral("screen.SignInView"));
    pages_ = new QStackedLayout(this);
    welcome_ = new GuestWelcome([this] { model_->startLocal(); }, [this] { model_->showForm(); });
    pages_->addWidget(welcome_);
    form_ = buildForm(session, browser, clock);
    pages_->addWidget(form_);
    // Each page reports itself when it comes on screen.
    TrackScreen::attach(welcome_, QStringLiteral("/start"));
    TrackScreen::attach(form_, QStringLiteral("/login"));

    // Only the interval is set here; appear() and disappear() start and stop the ticker.
    ticker_->setInterval(1000);
    connect(ticker_, &QTimer::timeout, this, &SignInView::refresh);
    connect(model_, &SignInModel::changed, this, &SignInView::refresh);
    connect(model_, &SignInModel::focusRequested, this, &SignInView::focus);
    // This signal covers the whole application, so the chips are looked at again whenever the
    // focus moves anywhere, also between widgets outside this view.
    connect(qApp, &QApplication::focusChanged, this, &SignInView::refreshChips);
    addAppearanceTask(QStringLiteral("worldFlag"), [this](TaskGuard) { return model_->refreshWorldFlag(); });
    refresh();
}

// QWidget's destructor deletes the children only after this body, when chipButtons_ is already
// destroyed, while connections would last until QObject's destructor. That is why the disconnect
// is done by hand here.
SignInView::~SignInView()
{
    // Children going away move the focus; nothing of this view may answer then.
    disconnect(qApp, nullptr, this, nullptr);
}

// Creates the form from top to bottom, the order of adding being the order on screen, and fills
// the member pointers that refresh() works on. Texts that depend on the stage start empty and are
// set there.
QWidget* SignInView::buildForm(Session& session, WebAuthenticationSession& browser, Clock& clock)
{
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("signin.form"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(int(Theme::Space::xl), int(Theme::Space::xl), int(Theme::Space::xl),
                               int(Theme::Space::xl));
    column->setSpacing(int(Theme::Space::l));
    column->addSpacing(int(Theme::Space::xl));
    auto* logo = new LogoMark;
    logo->setFixedSize(64, 64);
    column->addWidget(logo);
    auto* tagline = wrapped(L10n::SignIn::tagline(), TypeScale::Style::largeTitle, Theme::text());
    // This replaces the font that the helper chose from the style, to get the same style in bold.
    tagline->setFont(TypeScale::font(TypeScale::Style::largeTitle, QFont::Bold));
    column->addWidget(tagline);
    pitch_ = wrapped(QString(), TypeScale::Style::body, Theme::textMuted());
    pitch_->setObjectName(QStringLiteral("signin.pitch"));
    column->addWidget(pitch_);

    // The buttons do not show the outcome of a provider sign-in themselves: both the finished step
    // and the error text are handed to this screen's model.
    social_ = new SocialSignInButtons(
        session, browser, clock, [this](const Session::SignInStep& step) { model_->providerStep(step); },
        [this](const QString& text) { model_->providerError(text); });
    column->addWidget(social_);
    column->addWidget(buildCard());

    error_ = wrapped(QString(), TypeScale::Style::footnote, Theme::danger());
    error_->setObjectName(QStringLiteral("signin.error"));
    column->addWidget(error_);

    primary_ = new ZazorButton(ZazorButtonStyle::Kind::primary);
    primary_->setObjectName(QStringLiteral("signin.submit"));
    // With the model as context object the connection ends when the model is deleted, so a click
    // cannot reach it afterwards.
    connect(primary_, &QPushButton::clicked, model_, [this] { model_->submit(); });
    column->addWidget(primary_);

    // The text and the button share one widget so that refresh() can show or hide both with a
    // single call.
    resendBlock_ = new QWidget;
    auto* resendColumn = new QVBoxLayout(resendBlock_);
    resendColumn->setContentsMargins(0, 0, 0, 0);
    resendColumn->setSpacing(int(Theme::Space::s));
    resendColumn->addWidget(wrapped(L10n::Auth::Code::notReceived(), TypeScale::Style::footnote, Theme::textMuted()));
    resend_ = new ZazorButton(ZazorButtonStyle::Kind::secondary);
    resend_->setObjectName(QStringLiteral("signin.resendEmail"));
    connect(resend_, &QPushButton::clicked, model_, [this] { model_->requestCode(LoginCodeVia::email); });
    resendColumn->addWidget(resend_, 0, Qt::AlignLeft);
    column->addWidget(resendBlock_);

    guestLine_ = buildGuestLine();
    column->addWidget(guestLine_);

    otherEmail_ = new ZazorButton(ZazorButtonStyle::Kind::secondary, L10n::SignIn::otherEmail());
    otherEmail_->setObjectName(QStringLiteral("signin.otherEmail"));
    connect(otherEmail_, &QPushButton::clicked, model_, &SignInModel::useAnotherEmail);
    column->addWidget(otherEmail_, 0, Qt::AlignLeft);
    // The stretch takes the spare height and so pushes the legal line to the bottom of the column.
    column->addStretch(1);

    legalLine_ = ThemedText::label(QString(), TypeScale::Style::footnote, Theme::textMuted());
    legalLine_->setObjectName(QStringLiteral("signin.legal"));
    legalLine_->setTextFormat(Qt::RichText);
    legalLine_->setWordWrap(true);
    // QLabel emits linkActivated only when it does not open links itself; with true here,
    // openLink() would not be called.
    legalLine_->setOpenExternalLinks(false);
    legalLine_->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    LinkKeys::apply(legalLine_);
    connect(legalLine_, &QLabel::linkActivated, this, &SignInView::openLink);
    column->addWidget(legalLine_);

    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("signin.scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(NativeLayout::readableWidth(content, sign_in_view::readableWidth));
    // QScrollArea::setWidget() turns on the background fill of the widget it takes, so it has to
    // be turned off after that call. With both fills off, the colour from paintEvent() shows
    // through.
    scroll->viewport()->setAutoFillBackground(false);
    scroll->widget()->setAutoFillBackground(false);
    return scroll;
}

QWidget* SignInView::buildCard()
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::xs));
    caption_ = ThemedText::label(QString(), TypeScale::Style::footnote, Theme::textMuted());
    column->addWidget(caption_);
    field_ = new QLineEdit;
    field_->setObjectName(QStringLiteral("signin.email"));
    field_->setFont(TypeScale::font(TypeScale::Style::title3));
    NativeLayout::textFieldStyle(field_);
    // textEdited comes only from the user's typing, not from setText(), so the text that refresh()
    // writes does not run back into the model. The stage is read at each edit, because the same
    // field is used for all three values.
    connect(field_, &QLineEdit::textEdited, model_, [this](const QString& text) {
        switch (model_->stage()) {
        case SignInModel::Stage::email:
            model_->setEmail(text);
            break;
        case SignInModel::Stage::code:
            model_->setCode(text);
            break;
        case SignInModel::Stage::mfa:
            model_->setMfaCode(text);
            break;
        }
    });
    column->addWidget(field_);

    // Completions of the address: "@" and the domain, the whole address for
    // screen readers.
    chips_ = new HorizontalStrip(6, QMargins());
    chips_->setObjectName(QStringLiteral("signin.suggestions"));
    // Three buttons are made once and reused. refreshChips() shows as many as there are
    // suggestions; a fourth suggestion would have no button.
    for (int i = 0; i < 3; ++i) {
        auto* chip = new QPushButton;
        chip->setObjectName(QStringLiteral("signin.suggestion.%1").arg(i));
        chip->setFont(TypeScale::font(TypeScale::Style::caption));
        // The chip's visible text holds only "@" and the domain, so the full address is taken from
        // the accessible name. Whoever changes that name changes what is filled in here.
        connect(chip, &QPushButton::clicked, this, [this, chip] {
            model_->setEmail(chip->accessibleName());
            field_->setFocus();
        });
        chips_->addWidget(chip);
        chipButtons_.append(chip);
    }
    column->addWidget(chips_);
    // The chips start in line with the card's text and scroll out to the
    // card's edges: the row reaches through the card's padding, and so does
    // the card's column, which keeps its other rows where they were.
    const int inset = int(Theme::Space::l);
    scrollBleed(chips_, inset);
    ZazorCard* card = zazorCard(content);
    bleedGroup(content, inset);
    return card;
}

// Holds two alternatives, the note about a pending transfer and the guest entry. refresh() shows
// exactly one of them, depending on the model's offersGuestEntry(), and hides the whole line where
// it does not apply.
QWidget* SignInView::buildGuestLine()
{
    auto* line = new QWidget;
    line->setObjectName(QStringLiteral("signin.guestLine"));
    auto* column = new QVBoxLayout(line);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::xs));
    pendingTransfer_ = wrapped(L10n::Guest::pendingTransfer(), TypeScale::Style::footnote, Theme::textMuted());
    pendingTransfer_->setObjectName(QStringLiteral("signin.pendingTransfer"));
    column->addWidget(pendingTransfer_);
    guestEntry_ = new QWidget;
    auto* entryColumn = new QVBoxLayout(guestEntry_);
    entryColumn->setContentsMargins(0, 0, 0, 0);
    auto* entry = new GuestEntryButton;
    entry->setObjectName(QStringLiteral("signin.continueLocal"));
    connect(entry, &QPushButton::clicked, model_, [this] {
        // The focus is given up before the local start, which also hides the suggestion chips.
        // focusWidget() is null when no widget of the application has the focus.
        if (QWidget* focused = QApplication::focusWidget())
            focused->clearFocus();
        model_->startLocal();
    });
    entryColumn->addWidget(entry, 0, Qt::AlignHCenter);
    auto* pitch = wrapped(L10n::Guest::localPitch(), TypeScale::Style::footnote, Theme::textMuted());
    pitch->setAlignment(Qt::AlignHCenter);
    entryColumn->addWidget(pitch);
    column->addWidget(guestEntry_);
    return line;
}

void SignInView::openLink(const QString& link)
{
    // A link that LegalDocument recognises is shown in the sheet of this view; any other is passed
    // on to be opened outside it.
    const QUrl url(link);
    if (const std::optional<LegalDocument> document = LegalDocument::fromUrl(url))
        legal_->setDocument(document);
    else
        UIApplication::shared().open(url);
}

void SignInView::appear()
{
    // The first tick comes a second later. The field takes the focus only on the form's e-mail
    // stage; at a later stage, or on the welcome page, the focus stays where it is.
    ticker_->start();
    if (pages_->currentWidget() == form_ && model_->stage() == SignInModel::Stage::email)
        field_->setFocus();
}

void SignInView::disappear()
{
    ticker_->stop();
}

// Writes the model's whole state into the widgets instead of tracking what changed. It runs from
// the constructor, on each changed signal and on each tick, so texts that count down are simply
// read again.
void SignInView::refresh()
{
    QWidget* page = model_->showsWelcome() ? static_cast<QWidget*>(welcome_) : form_;
    // The form taking the welcome page's place on screen starts at the
    // address, as it does when the screen opens on it; the stacked layout
    // would hand the focus to the form's first control (a provider button).
    const bool formComes = isVisible() && pages_->currentWidget() == welcome_ && page == form_;
    // The check above has to come before this line, after which currentWidget() is already the new
    // page. In the constructor isVisible() is false, so the first refresh does not take the focus.
    pages_->setCurrentWidget(page);
    const SignInModel::Stage stage = model_->stage();
    const bool email = stage == SignInModel::Stage::email;
    const bool busy = model_->isBusy();
    pitch_->setText(model_->pitch());
    social_->setVisible(email);
    // The field's object name changes with its role: a search for "signin.code" finds it at the
    // code stage only, and at that stage "signin.email" finds nothing.
    switch (stage) {
    case SignInModel::Stage::email:
        caption_->setText(L10n::SignIn::email());
        field_->setObjectName(QStringLiteral("signin.email"));
        break;
    case SignInModel::Stage::code:
        caption_->setText(L10n::Auth::Code::codeTitle());
        field_->setObjectName(QStringLiteral("signin.code"));
        break;
    case SignInModel::Stage::mfa:
        caption_->setText(L10n::SignIn::mfaCode());
        field_->setObjectName(QStringLiteral("signin.mfa"));
        break;
    }
    const QString text = email ? model_->email() : stage == SignInModel::Stage::code ? model_->code() : model_->mfaCode();
    // setText() moves the cursor to the end and drops the selection. Without the comparison each
    // tick would do that to somebody editing in the middle of the text.
    if (field_->text() != text)
        field_->setText(text);
    // Has to follow the switch above, which sets the caption for the present stage.
    field_->setAccessibleName(caption_->text());
    field_->setEnabled(!busy);
    error_->setVisible(model_->error().has_value());
    error_->setText(model_->error().value_or(QString()));
    primary_->setText(model_->primaryTitle());
    primary_->setEnabled(model_->canPressPrimary());
    resendBlock_->setVisible(stage == SignInModel::Stage::code);
    resend_->setText(model_->resendTitle());
    resend_->setEnabled(model_->canResend());
    // Both conditions are needed: at the code and mfa stages the line is hidden even where a local
    // start is allowed.
    guestLine_->setVisible(email && model_->allowLocalStart());
    guestEntry_->setVisible(model_->offersGuestEntry());
    pendingTransfer_->setVisible(!model_->offersGuestEntry());
    otherEmail_->setVisible(!email);
    otherEmail_->setEnabled(!busy);
    // The link colour is part of the HTML, so the text is built anew each time and an appearance
    // switch shows by the next refresh. The comparison keeps the label from laying out the same
    // text every second.
    const QString legal = sign_in_view::legalHtml(L10n::SignIn::legal(), Theme::primary().current());
    if (legalLine_->text() != legal)
        legalLine_->setText(legal);
    // Done late, because a widget takes the focus only once it is enabled and its page is on
    // screen.
    if (formComes && email)
        field_->setFocus();
    // A focus change runs this by itself, but a new address or stage without one does not, so it
    // is called here too.
    refreshChips();
}

void SignInView::refreshChips()
{
    // Null when no widget of the application has the focus; the chips are hidden then.
    QWidget* focused = QApplication::focusWidget();
    // A chip counts as well as the field. Otherwise moving the focus to a chip would hide the row
    // before the chip could be pressed.
    const bool focusHere = focused && (focused == field_ || chipButtons_.contains(focused));
    const QStringList values = model_->stage() == SignInModel::Stage::email && focusHere
        ? EmailSuggestions::values(model_->email())
        : QStringList();
    for (int i = 0; i < chipButtons_.size(); ++i) {
        QPushButton* chip = chipButtons_.at(i);
        // A chip beyond the last suggestion is hidden and keeps its old text until it is needed
        // again.
        chip->setVisible(i < values.size());
        if (i < values.size()) {
            chip->setText(QLatin1Char('@') + values.at(i).section(QLatin1Char('@'), -1));
            chip->setAccessibleName(values.at(i));
        }
    }
    chips_->setVisible(!values.isEmpty());
}

void SignInView::focus(SignInModel::Field)
{
    // One field serves every stage; it takes the keyboard for the new one.
    field_->setFocus();
    // With everything selected, the next key replaces what is in the field.
    field_->selectAll();
}

// The colour is asked for at each paint, so a repaint after an appearance switch uses the new one.
void SignInView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Theme::background().current());
}
