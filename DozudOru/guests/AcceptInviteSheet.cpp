/*
 * Joins a circle in two requests behind one header button: check() turns the text into a token and
 * fetches a preview, then join() accepts that same token. Both set busy_, rebuild the sheet, wait
 * and rebuild again, so the visible parts follow from busy_ and preview_. A failure lands in
 * error_ and showError() presents it after the rebuild. The sheet can be destroyed during a
 * request, so each coroutine holds copies of what it needs and tests a QPointer before touching a
 * member again.
 */
#include "DozudOru/guests/AcceptInviteSheet.h"

#include "DozudOru/aisettings/AiSettingsWidgets.h"
#include "DozudOru/app/AppData.h"
#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/guests/GuestsAlert.h"
#include "DozudOru/guests/GuestsWidgets.h"
#include "DozudOru/guests/InviteRules.h"
#include "DozudOru/guests/SystemDateText.h"
#include "DozudOru/islands/SheetHero.h"
#include "DozudOru/mainwindow/SheetHeader.h"
#include "DozudOru/root/layout/AdaptiveForm.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "DozudOru/settings/SettingsRules.h"
#include "design-system/Theme.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Invite.h"
#include "l10n/generated/Islands.h"

#include <QtCore/QPointer>
#include <QtCore/QSettings>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

using AiSettingsWidgets::rows;
using AiSettingsWidgets::section;

// pixelWorld_ is read from the settings once here, so a later change of that setting does not
// reach an open sheet. The header, the field and the code section must exist before the closing
// rebuild(), which uses them.
AcceptInviteSheet::AcceptInviteSheet(ZazorClient client, std::optional<QString> initialToken, Accepted onAccepted,
                                     AppData* data, QWidget* parent)
    : Screen(parent),
      client_(std::move(client)),
      initialToken_(std::move(initialToken)),
      onAccepted_(std::move(onAccepted)),
      data_(data),
      pixelWorld_(UserDefaults::standard().value(QStringLiteral("world.pixel.enabled"), false).toBool()),
      field_(new QLineEdit),
      form_(new AdaptiveForm)
{
    setObjectName(QStringLiteral("acceptInvite"));
    auto* header = new SheetHeader(L10n::Invite::Accept::title(), this);
    header->addCancelButton(QStringLiteral("acceptInvite.cancel"), [this] { SheetHost::dismissOrHide(this); });
    confirm_ = header->addDoneButton(QStringLiteral("acceptInvite.confirm"), [self = QPointer<AcceptInviteSheet>(this)] {
        if (!self)
            return;
        // The step is chosen at the click, not when the button is made: without a preview the
        // click checks the field's text as it is at that moment, with one it joins.
        if (self->preview_)
            self->tasks().start(QString(), [self](TaskGuard) { return self->join(); });
        else
            self->tasks().start(QString(), [self, text = self->field_->text()](TaskGuard) { return self->check(text); });
    });
    spinner_ = new ProgressSpinner(18);
    spinner_->setObjectName(QStringLiteral("acceptInvite.busy"));
    header->addTrailing(spinner_);

    field_->setObjectName(QStringLiteral("acceptInvite.code"));
    field_->setPlaceholderText(L10n::Invite::Accept::codePlaceholder());
    field_->setAccessibleName(L10n::Invite::Accept::codePlaceholder());
    NativeLayout::textFieldStyle(field_);
    connect(field_, &QLineEdit::textChanged, this, [this] { refreshHeader(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addWidget(form_, 1);
    auto* content = new QWidget;
    column_ = new QVBoxLayout(content);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(int(Theme::Space::m));
    codeBox_ = codeSection();
    column_->addWidget(codeBox_);
    column_->addStretch(1);
    form_->addRow(content);
    addAppearanceTask(QStringLiteral("initial"), [this](TaskGuard) -> QCoro::Task<> {
        // A link opened the sheet: it is checked at once, once.
        if (!initialToken_)
            return []() -> QCoro::Task<> { co_return; }();
        const QString text = *initialToken_;
        // Emptied before the request starts, so when the sheet appears again the task finds no
        // token and ends at once.
        initialToken_.reset();
        return check(text);
    });
    rebuild();
}

// An empty token, or a call during a running request, returns silently with no alert. A failure
// leaves preview_ as it was, so after a failed first check the code section is still there for
// another try.
QCoro::Task<> AcceptInviteSheet::check(QString text)
{
    const QString token = InviteRules::inviteToken(text);
    if (token.isEmpty() || busy_)
        co_return;
    // Whatever was typed goes to the service as it is, as one piece of the
    // path; the client refuses the few texts ("." and "..") that could not
    // be one, and that failure reads as no such invitation.
    const QPointer<AcceptInviteSheet> self(this);
    busy_ = true;
    rebuild();
    const ZazorClient client = client_;
    try {
        InvitePreview answer = co_await client.previewInvite(token);
        if (!self)
            co_return;
        // Preview and token are set together, which lets join() accept exactly the invitation
        // shown, whatever the field holds.
        preview_ = std::move(answer);
        token_ = token;
    } catch (const std::exception& failure) {
        if (!self)
            co_return;
        error_ = SettingsRules::errorText(failure, L10n::Invite::Accept::notFound());
    }
    busy_ = false;
    rebuild();
    showError();
}

// Does nothing until check() has brought a preview. Success closes the sheet; a failure keeps the
// preview, so the same button can try again.
QCoro::Task<> AcceptInviteSheet::join()
{
    if (busy_ || !preview_)
        co_return;
    const QPointer<AcceptInviteSheet> self(this);
    busy_ = true;
    rebuild();
    const QString token = InviteRules::inviteToken(token_);
    // Copied out because preview_ is gone if the sheet is destroyed during the request, while the
    // opener still needs the space.
    const std::optional<QString> spaceId = preview_->spaceId;
    // The join goes on when the sheet closes meanwhile: the opener still
    // hears of the circle.
    const ZazorClient client = client_;
    const Accepted accepted = onAccepted_;
    try {
        const FamilyCircle circle = co_await client.acceptInvite(token);
        if (accepted)
            accepted(circle, spaceId);
        if (!self)
            co_return;
        busy_ = false;
        SheetHost::dismissOrHide(this);
        co_return;
    } catch (const std::exception& failure) {
        if (!self)
            co_return;
        error_ = SettingsRules::errorText(failure, L10n::Invite::Accept::failed());
    }
    busy_ = false;
    rebuild();
    showError();
}

// One alert is open at a time: alertShown_ is set before it opens and cleared by its callback,
// which also drops error_. Without an error the call does nothing, so check() can end with it on
// success too.
void AcceptInviteSheet::showError()
{
    if (!error_ || alertShown_)
        return;
    alertShown_ = true;
    GuestsAlert::show(this, QStringLiteral("acceptInvite.error"), L10n::Common::error(), *error_,
                      [self = QPointer<AcceptInviteSheet>(this)] {
                          if (!self)
                              return;
                          self->alertShown_ = false;
                          self->error_.reset();
                      });
}

QWidget* AcceptInviteSheet::codeSection()
{
    QWidget* box = section(QStringLiteral("acceptInvite.codeSection"), QString(), L10n::Invite::Accept::codeHint());
    rows(box)->addWidget(field_);
    return box;
}

// Needs preview_ to hold a value, as it is dereferenced right away; rebuild() calls this only
// then. Each call makes a new widget, and the caller places it.
QWidget* AcceptInviteSheet::previewSections()
{
    using GuestsWidgets::labelled;
    using GuestsWidgets::line;
    auto* both = new QWidget;
    auto* column = new QVBoxLayout(both);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::m));
    const InvitePreview& shown = *preview_;
    if (pixelWorld_) {
        column->addWidget(new SheetHero(SheetHero::Art::island(std::nullopt, data_),
                                        L10n::Islands::Sheets::acceptTitle({shown.invitedByName, shown.circleName}),
                                        L10n::Islands::Sheets::acceptHint()));
    }
    QWidget* box = section(QStringLiteral("acceptInvite.preview"));
    rows(box)->addWidget(labelled(QStringLiteral("acceptInvite.circle"), L10n::Invite::Accept::circle(), shown.circleName));
    rows(box)->addWidget(labelled(QStringLiteral("acceptInvite.invitedBy"), L10n::Invite::Accept::invitedBy(), shown.invitedByName));
    rows(box)->addWidget(labelled(QStringLiteral("acceptInvite.role"), L10n::Invite::Accept::role(), InviteRoles::words(shown.role)));
    if (shown.spaceName)
        rows(box)->addWidget(labelled(QStringLiteral("acceptInvite.space"), L10n::Invite::startSpace(), *shown.spaceName));
    if (shown.personName && shown.personKind) {
        rows(box)->addWidget(line(QStringLiteral("acceptInvite.person"),
                                  L10n::Invite::Accept::asPerson(
                                      {*shown.personName, InviteRules::personKindTitle(*shown.personKind).toLower()}),
                                  TypeScale::Style::footnote, Theme::textMuted()));
    }
    QLabel* footer = shown.valid
                         ? line(QStringLiteral("acceptInvite.expires"),
                                L10n::Invite::expires(SystemDateText::dateTime(shown.expiresAt, SystemDateText::Style::full)), TypeScale::Style::footnote,
                                Theme::textMuted())
                         : line(QStringLiteral("acceptInvite.expired"), L10n::Invite::Accept::expired(),
                                TypeScale::Style::footnote, Theme::danger());
    AiSettingsWidgets::footer(box)->addWidget(footer);
    column->addWidget(box);
    return both;
}

// Three states, tested in this order: a request replaces the button with the spinner, a preview
// makes it the join button, and otherwise it checks the typed text. This also runs at each change
// of the field, without a rebuild.
void AcceptInviteSheet::refreshHeader()
{
    spinner_->setVisible(busy_);
    if (busy_) {
        confirm_->hide();
    } else if (preview_) {
        confirm_->setText(L10n::Invite::Accept::join());
        confirm_->setVisible(preview_->valid);
        // Set again because the checking state ties the button to the field's text, and an
        // invitation opened from a link leaves the field empty.
        confirm_->setEnabled(true);
    } else {
        confirm_->setText(L10n::Invite::Accept::check_());
        confirm_->show();
        confirm_->setEnabled(InviteRules::mayCheck(field_->text()));
    }
}

void AcceptInviteSheet::rebuild()
{
    refreshHeader();
    // The code section stays as it is (the field keeps its focus); once a
    // preview came it is gone for good.
    codeBox_->setVisible(!preview_);
    if (previewBox_) {
        // Hidden at once, because deleteLater() acts only when control is back in the event loop,
        // and both previews would show until then.
        previewBox_->hide();
        previewBox_->deleteLater();
        previewBox_ = nullptr;
    }
    if (preview_) {
        previewBox_ = previewSections();
        // Index 1 lies between the code box, which keeps index 0 even while hidden, and the
        // stretch that pushes everything up.
        column_->insertWidget(1, previewBox_);
    }
}
