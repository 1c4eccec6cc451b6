/*
 * Shows BookingSetupModel as a sheet and holds little state of its own. Each change the model
 * signals rebuilds the whole form for the current step and then opens the questions the model has
 * raised. Clicks and answers go back into the model as calls, and its next signal brings the
 * result to the screen. The share sheet hangs on the same signal. Loading waits for the first
 * show, so the constructor draws only what it was given.
 */
#include "DozudOru/booking/setup/BookingSetupSheet.h"

#include "DozudOru/booking/setup/BookingHistoryStep.h"
#include "DozudOru/booking/setup/BookingHowStep.h"
#include "DozudOru/booking/setup/BookingManageStep.h"
#include "DozudOru/booking/setup/BookingSetupModel.h"
#include "DozudOru/booking/setup/BookingSheetParts.h"
#include "DozudOru/booking/setup/BookingWhenStep.h"
#include "DozudOru/booking/setup/CancelBookingDialog.h"
#include "DozudOru/mainwindow/SheetHeader.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "DozudOru/root/share/ShareSheet.h"
#include "design-system/Theme.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Booking.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

namespace booking_setup_sheet {

QString title(BookingSetupStep step)
{
    switch (step) {
    case BookingSetupStep::when:
        return L10n::Booking::Sheet::when();
    case BookingSetupStep::how:
        return L10n::Booking::Sheet::how();
    case BookingSetupStep::manage:
        return L10n::Booking::Row::title();
    case BookingSetupStep::history:
        return L10n::Booking::History::title();
    }
    return {};
}

// A question with one destructive action and a way out; `closed` runs
// whenever it goes.
QMessageBox* ask(QWidget* anchor, const QString& name, const QString& title, const QString& text,
                 const QString& action, std::function<void()> perform, const QString& keep,
                 std::function<void()> closed)
{
    auto* box = new QMessageBox(anchor->window());
    box->setObjectName(name);
    // The box frees itself once closed, which sets the sheet's QPointer to it back to null and
    // lets the same question be asked again later.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->setIcon(QMessageBox::NoIcon);
    box->setWindowTitle(title);
    box->setText(title);
    box->setInformativeText(text);
    QPushButton* go = box->addButton(action, QMessageBox::DestructiveRole);
    go->setObjectName(name + QStringLiteral(".confirm"));
    QObject::connect(go, &QPushButton::clicked, box, std::move(perform));
    // Without a wording of its own the way out is the standard Cancel button; both forms reject
    // the box.
    QPushButton* stay = keep.isEmpty() ? box->addButton(QMessageBox::Cancel) : box->addButton(keep, QMessageBox::RejectRole);
    stay->setObjectName(name + QStringLiteral(".keep"));
    // Return keeps things as they are: a new link or a block is pressed, never
    // taken by the key a box would give its destructive button.
    box->setDefaultButton(stay);
    // finished comes after either button and after Escape alike, so the model's flag is cleared
    // however the box goes.
    QObject::connect(box, &QMessageBox::finished, box, std::move(closed));
    // open returns at once and the answer arrives through the signals above, so the caller can
    // store the returned box while it is still showing.
    box->open();
    return box;
}

}  // namespace booking_setup_sheet

using namespace booking_setup_sheet;

BookingSetupSheet::BookingSetupSheet(Session& session, AppData* data, QString itemId,
                                     Components::Schemas::BookingPage page, Step step, QWidget* parent)
    : QWidget(parent), model_(new BookingSetupModel(session, data, std::move(itemId), std::move(page), step, this))
{
    setObjectName(QStringLiteral("bookingSetup"));
    setMinimumSize(480, 600);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    header_ = new SheetHeader(title(step), this);
    header_->addDoneButton(QStringLiteral("bookingSetup.done"), [this] { dismiss(); });
    layout->addWidget(header_);
    scroll_ = new QScrollArea;
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    layout->addWidget(scroll_, 1);
    // The form is renewed before the questions, so a box opens over content that already matches
    // the model.
    connect(model_, &BookingSetupModel::changed, this, [this] {
        rebuild();
        askQuestions();
    });
    connect(model_, &BookingSetupModel::dismissRequested, this, &BookingSetupSheet::dismiss);
    shareHost_ = new SheetHost(this);
    shareHost_->setObjectName(QStringLiteral("booking.shareSheet"));
    // The first function gives a key that is empty while nothing is shared and otherwise follows
    // the shared value; the second makes the sheet for it. Closing goes back to the model through
    // stopSharing, so the model stays the one place that knows whether something is shared.
    shareHost_->bind(
        model_, &BookingSetupModel::changed,
        [this] { return model_->sharing() ? QStringLiteral("share:") + model_->sharing()->toString() : QString(); },
        [this]() -> QWidget* {
            // Guards the dereference below, as the model may have nothing to share when the sheet
            // is asked for.
            if (!model_->sharing())
                return nullptr;
            return NativeLayout::sheetFrame(new ShareSheet(*model_->sharing()), 480, 360);
        },
        [this] { model_->stopSharing(); });
    // Draws the page passed in, so the sheet has content before the first load answers.
    rebuild();
}

const QString& BookingSetupSheet::itemId() const
{
    return model_->itemId();
}

const Components::Schemas::BookingPage& BookingSetupSheet::page() const
{
    return model_->page();
}

BookingSetupSheet::Step BookingSetupSheet::step() const
{
    return model_->step();
}

void BookingSetupSheet::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Qt sends a show event each time the sheet appears; the flag limits loading to the first one.
    if (loaded_)
        return;
    loaded_ = true;
    model_->load();
    // Covers a sheet opened directly on the history. Moving there later goes through the model's
    // setStep instead.
    if (model_->step() == Step::history)
        model_->loadHistory(false);
}

void BookingSetupSheet::dismiss()
{
    SheetHost::dismissOrHide(this);
}

// The content is made anew from the model; the old one goes later, so that
// a click that changed the model never deletes the button being clicked.
void BookingSetupSheet::rebuild()
{
    header_->titleLabel()->setText(title(model_->step()));
    // Read before the old content is taken out, since the bar's range changes with the content;
    // without this each click would throw the user back to the top.
    const int scrolled = scroll_->verticalScrollBar() ? scroll_->verticalScrollBar()->value() : 0;
    auto* content = new QWidget;
    auto* form = new QVBoxLayout(content);
    const int pad = int(Theme::Space::xl);
    form->setContentsMargins(pad, pad, pad, pad);
    form->setSpacing(int(Theme::Space::xl));
    switch (model_->step()) {
    case Step::when:
        BookingWhenStep::build(*model_, form);
        break;
    case Step::how:
        // The how step alone is handed stuckRow_, a member of the sheet, so the pointer itself
        // outlasts a single rebuild.
        BookingHowStep::build(*model_, form, stuckRow_);
        break;
    case Step::manage:
        BookingManageStep::build(*model_, form);
        break;
    case Step::history:
        BookingHistoryStep::build(*model_, form);
        break;
    }
    // A missing count of past bookings is taken as 0, so the button shows from the first past
    // booking on, and not on the history step itself.
    if (model_->step() != Step::history && model_->page().past.value_or(0) >= 1) {
        QVBoxLayout* rows = BookingSheetParts::section(form);
        rows->addWidget(BookingSheetParts::button(L10n::Booking::History::title(), "booking.toHistory",
                                                  [this] { model_->setStep(Step::history); }));
    }
    if (model_->notice()) {
        form->addWidget(BookingSheetParts::text(*model_->notice(), TypeScale::Style::footnote, Theme::textMuted(),
                                                "booking.notice"));
    }
    form->addStretch(1);
    if (content_)
        content_->deleteLater();
    // takeWidget gives up the scroll area's ownership. Without it setWidget would delete the old
    // content on the spot, possibly inside the click handler of one of its buttons.
    QWidget* old = scroll_->takeWidget();
    // The old widget is normally content_, already scheduled above; this covers a different one.
    if (old && old != content_)
        old->deleteLater();
    scroll_->setWidget(content);
    content_ = content;
    // The bar clamps the value to its range, so an old position beyond that range ends at the
    // limit.
    scroll_->verticalScrollBar()->setValue(scrolled);
}

void BookingSetupSheet::askQuestions()
{
    // Runs on each change, so a question needs both a raised flag and no box of its kind still
    // open; otherwise every change during an open question would stack another box. Closing the
    // box lowers the flag in the model.
    if (model_->reissue() && !reissueBox_) {
        reissueBox_ = ask(
            this, QStringLiteral("booking.reissueQuestion"), L10n::Booking::Sheet::reissueTitle(),
            L10n::Booking::Sheet::reissueText(), L10n::Booking::Sheet::reissue(), [this] { model_->openLink(); },
            L10n::Booking::Sheet::reissueKeep(), [this] { model_->setReissue(false); });
    }
    if (model_->blocking() && !blockBox_) {
        // No explaining text and no wording for the way out are passed, so ask falls back to the
        // standard Cancel button here.
        blockBox_ = ask(this, QStringLiteral("booking.blockQuestion"), L10n::Booking::blockConfirm(), {},
                        L10n::Booking::block(), [this] { model_->confirmBlock(); }, {},
                        [this] { model_->setBlocking(std::nullopt); });
    }
    if (model_->cancelling() && !cancelBox_) {
        cancelBox_ = CancelBookingDialog::present(
            this, *model_->cancelling(), true,
            [this](const Components::Schemas::Booking& booking, CancelBookingDialog::Reason reason) {
                // Uses the booking the dialog hands back rather than the model's cancelling value,
                // so it does not matter whether that is still set by then.
                model_->cancel(booking, reason);
            },
            [this] { model_->setCancelling(std::nullopt); });
    }
}
