/*
 * Builds the common frame of the space sheets and gives subclasses the means to fill and drive it.
 * Clicking the confirmation button only emits confirmed(); the work itself, and the calls to
 * setSaving() and showAlert() around it, are left to whoever handles that signal. Sections and
 * rows go into one form below the bar. Cancel and dismiss() take the same way out.
 */
#include "DozudOru/spaces/SpaceFormSheet.h"

#include "DozudOru/app/StoreFailureText.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/AdaptiveForm.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "api/client/APIError.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ZazorButton.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Spaces.h"
#include "l10n/generated/Storage.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

SpaceFormSheet::SpaceFormSheet(const QString& name, QWidget* parent)
    : QWidget(parent),
      title_(new QLabel(this)),
      cancel_(new QPushButton(L10n::Common::cancel(), this)),
      confirm_(new ZazorButton(ZazorButtonStyle::Kind::primary, QString(), this)),
      spinner_(new ProgressSpinner(18, this)),
      form_(new AdaptiveForm(this))
{
    // Set before anything else because showAlert() builds its object names from it later: a sheet
    // named "form" gets "form.alert" and "form.alert.gotIt".
    setObjectName(name);
    setAutoFillBackground(true);

    title_->setObjectName(name + QStringLiteral(".title"));
    title_->setAlignment(Qt::AlignCenter);
    ThemedText::apply(title_, TypeScale::Style::headline, Theme::text());
    cancel_->setObjectName(name + QStringLiteral(".cancel"));
    cancel_->setFlat(true);
    confirm_->setObjectName(name + QStringLiteral(".confirm"));
    confirm_->setDefault(true);
    spinner_->setObjectName(name + QStringLiteral(".saving"));
    spinner_->hide();
    connect(cancel_, &QPushButton::clicked, this, &SpaceFormSheet::dismiss);
    connect(confirm_, &QPushButton::clicked, this, &SpaceFormSheet::confirmed);

    // The title stays centred on the whole bar whatever the buttons take.
    auto* bar = new QWidget(this);
    auto* grid = new QGridLayout(bar);
    grid->setContentsMargins(int(Theme::Space::m), int(Theme::Space::s), int(Theme::Space::m), int(Theme::Space::s));
    // Title, Cancel and the trailing group share cell 0, 0 and differ only in alignment. In
    // separate columns, a wider confirmation text would push the title aside.
    grid->addWidget(title_, 0, 0, Qt::AlignCenter);
    grid->addWidget(cancel_, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    auto* trailing = new QHBoxLayout;
    trailing->addWidget(spinner_);
    trailing->addWidget(confirm_);
    grid->addLayout(trailing, 0, 0, Qt::AlignRight | Qt::AlignVCenter);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(bar);
    column->addWidget(form_, 1);
}

QMessageBox* SpaceFormSheet::alert() const
{
    return alert_;
}

QPushButton* SpaceFormSheet::confirmButton() const
{
    return confirm_;
}

QString SpaceFormSheet::failureText(const std::exception_ptr& failure)
{
    try {
        // Rethrowing is the way to get at the type of a stored exception. The pointer must not be
        // null, as rethrowing a null one is undefined.
        std::rethrow_exception(failure);
    } catch (const ZazorClient::APIError& error) {
        // Handlers are tried in order, so the service's own message is taken before the general
        // case below looks at the error.
        return error.message;
    } catch (const std::exception& error) {
        // A guest's islands are made on this device, and an account's are
        // kept on it: a store or disk that fails is told as such, not as a
        // server out of reach.
        if (StoreFailureText::isStorage(error))
            return L10n::Storage::saveFailed(StoreFailureText::reason(error));
        return L10n::Spaces::noConnection();
    } catch (...) {
        return L10n::Spaces::noConnection();
    }
}

void SpaceFormSheet::setTitle(const QString& title)
{
    title_->setText(title);
    // The sheet's window takes it too, and with it the name a screen reader
    // says for the dialog.
    setWindowTitle(title);
}

void SpaceFormSheet::setConfirmText(const QString& text)
{
    confirm_->setText(text);
}

void SpaceFormSheet::setConfirmEnabled(bool enabled)
{
    confirm_->setEnabled(enabled);
}

void SpaceFormSheet::setSaving(bool saving)
{
    // Exactly one of the two shows. Hiding the button keeps it from being clicked twice while work
    // runs, and its enabled state is untouched, so it returns as setConfirmEnabled() last left it.
    // Cancel stays usable meanwhile.
    confirm_->setVisible(!saving);
    spinner_->setVisible(saving);
}

QVBoxLayout* SpaceFormSheet::addSection(const QString& header, const QString& objectName, QWidget** box)
{
    auto* section = new QWidget(form_);
    section->setObjectName(objectName);
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::s));
    // Without a header no label is made, so the section has no blank line or spacing at its top.
    if (!header.isEmpty()) {
        auto* label = new QLabel(header, section);
        ThemedText::apply(label, TypeScale::Style::footnote, Theme::textMuted());
        column->addWidget(label);
    }
    form_->addRow(section);
    // Gives the caller the section's widget, for instance to show or hide the header and its rows
    // as one.
    if (box)
        *box = section;
    return column;
}

void SpaceFormSheet::addRow(QWidget* row)
{
    form_->addRow(row);
}

void SpaceFormSheet::addFooter(QVBoxLayout* section, const QString& text)
{
    // Made without a parent: adding it to the section's column below gives it to the widget that
    // column lays out, which then owns it.
    auto* footer = new QLabel(text);
    footer->setWordWrap(true);
    ThemedText::apply(footer, TypeScale::Style::footnote, Theme::textMuted());
    section->addWidget(footer);
}

void SpaceFormSheet::showAlert(const QString& message, std::function<void()> closed)
{
    // alert_ is a guarded pointer that turns null when a closed alert deletes itself, so this
    // touches only one that still exists. At most one alert is kept at a time.
    if (alert_)
        alert_->deleteLater();
    alert_ = new QMessageBox(QMessageBox::NoIcon, L10n::Common::error(), message, QMessageBox::NoButton, this);
    alert_->setObjectName(objectName() + QStringLiteral(".alert"));
    // The reject role lets Escape close the alert just as the button does.
    QPushButton* gotIt = alert_->addButton(L10n::Common::gotIt(), QMessageBox::RejectRole);
    gotIt->setObjectName(objectName() + QStringLiteral(".alert.gotIt"));
    alert_->setAttribute(Qt::WA_DeleteOnClose);
    // The callback hangs on finished(), which covers the button and Escape alike. An empty
    // callback is allowed. With the sheet as context, the connection ends when the sheet is
    // destroyed.
    connect(alert_, &QMessageBox::finished, this, [closed = std::move(closed)] {
        if (closed)
            closed();
    });
    // Returns at once instead of waiting for an answer, so whatever must follow the alert belongs
    // in closed, not after the call to showAlert().
    alert_->open();
}

void SpaceFormSheet::dismiss()
{
    SheetHost::dismissOrHide(this);
}
