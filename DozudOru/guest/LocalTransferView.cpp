/*
 * Shows the transfer screen and passes its clicks to the model. build() creates the widgets once,
 * and refresh() then sets their texts, visibility and enabled state from the model each time it
 * emits changed(); the list of refused pieces is the part torn down and rebuilt. With its own
 * model the view starts loading when first shown, while a model passed in is shown as it stands.
 * The view closes when the model asks for it or the done button is pressed.
 */
#include "DozudOru/guest/LocalTransferView.h"

#include "DozudOru/guest/LocalTransferModel.h"
#include "DozudOru/mainwindow/SheetHeader.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ZazorButtonRole.h"
#include "design-system/ui/SheetHost.h"
#include "design-system/ui/SheetWork.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Guest.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QProgressBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace local_transfer_view {

// Plain text is forced because some values, such as piece titles and service messages, come from
// data and must not be read as markup.
QLabel* text(const QString& value, TypeScale::Style style, const DynamicColor& color, QWidget* parent)
{
    QLabel* label = ThemedText::label(value, style, color);
    label->setParent(parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// The name is the object name, not the label, which the caller sets. Auto-default is off so that
// Enter in a dialog does not press whichever of these buttons has the focus.
QPushButton* button(const QString& name, ZazorButtonRole role, QWidget* parent)
{
    auto* made = new QPushButton(parent);
    made->setObjectName(name);
    made->setAutoDefault(false);
    ZazorButtonRoles::set(made, role);
    return made;
}

}  // namespace local_transfer_view

// The model is a child of the view and is deleted with it; a run in flight then sees its QPointer
// turn null and counts as cancelled.
LocalTransferView::LocalTransferView(const AuthUser& localUser, const AuthUser& account, AppData& data,
                                     Session& session, QWidget* parent)
    : QWidget(parent), model_(new LocalTransferModel(localUser, account, data, session, this))
{
    build();
}

LocalTransferView::LocalTransferView(LocalTransferModel& model, QWidget* parent) : QWidget(parent), model_(&model)
{
    // Set so that showEvent() does not call load(), which would replace the state the given model
    // was made to show. That model is not owned here and must outlive the view.
    loaded_ = true;
    build();
}

void LocalTransferView::build()
{
    using local_transfer_view::button;
    using local_transfer_view::text;
    setObjectName(QStringLiteral("guest.transferScreen"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* header = new SheetHeader(L10n::Guest::importTitle(), this);
    // Does the same as the keep button further down; the model ignores either while a run goes on.
    later_ = header->addCancelButton(QStringLiteral("guest.transfer.toolbarLater"), [this] { model_->later(); });
    later_->setText(L10n::Guest::later());
    outer->addWidget(header);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    auto* column = new QVBoxLayout(body);
    const int pad = int(Theme::Space::l);
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(int(Theme::Space::m));

    const AuthUser& account = model_->account();
    // Set once, as the account does not change during the life of the model; the texts created
    // empty below are filled by refresh().
    pitch_ = text(L10n::Guest::importPitch(account.email), TypeScale::Style::body, Theme::text(), body);
    pitch_->setObjectName(QStringLiteral("guest.transfer.pitch"));
    counts_ = text(QString(), TypeScale::Style::subheadline, Theme::textMuted(), body);
    counts_->setObjectName(QStringLiteral("guest.transfer.counts"));
    failure_ = text(QString(), TypeScale::Style::subheadline, Theme::danger(), body);
    failure_->setObjectName(QStringLiteral("guest.transfer.failure"));
    column->addWidget(pitch_);
    column->addWidget(counts_);
    column->addWidget(failure_);

    // The pieces get a container and layout of their own, so rebuildPieces() can empty it without
    // touching the rest of the column.
    pieces_ = new QWidget(body);
    pieces_->setObjectName(QStringLiteral("guest.transfer.pieces"));
    piecesLayout_ = new QVBoxLayout(pieces_);
    piecesLayout_->setContentsMargins(0, 0, 0, 0);
    piecesLayout_->setSpacing(int(Theme::Space::m));
    column->addWidget(pieces_);

    progress_ = new QWidget(body);
    auto* progressColumn = new QVBoxLayout(progress_);
    progressColumn->setContentsMargins(0, 0, 0, 0);
    progressColumn->addWidget(text(L10n::Guest::importProgress(), TypeScale::Style::subheadline, Theme::text(), progress_));
    bar_ = new QProgressBar(progress_);
    bar_->setObjectName(QStringLiteral("guest.transfer.progress"));
    bar_->setTextVisible(false);
    progressColumn->addWidget(bar_);
    column->addWidget(progress_);

    // These two stay hidden until the model reports a finished run, when they take the place of
    // the three action buttons.
    done_ = text(L10n::Guest::importDone(), TypeScale::Style::body, Theme::text(), body);
    done_->setObjectName(QStringLiteral("guest.transfer.done"));
    column->addWidget(done_);
    close_ = button(QStringLiteral("guest.transfer.close"), ZazorButtonRole::primary, body);
    close_->setText(L10n::Common::done());
    connect(close_, &QPushButton::clicked, this, &LocalTransferView::close);
    column->addWidget(close_);

    transfer_ = button(QStringLiteral("guest.transfer"), ZazorButtonRole::primary, body);
    // The returned task is dropped: the run carries on by itself and reports through changed().
    connect(transfer_, &QPushButton::clicked, this, [this] { model_->transfer(); });
    keep_ = button(QStringLiteral("guest.transfer.later"), ZazorButtonRole::secondary, body);
    keep_->setText(L10n::Guest::keepLocal());
    connect(keep_, &QPushButton::clicked, this, [this] { model_->later(); });
    delete_ = button(QStringLiteral("guest.transfer.delete"), ZazorButtonRole::destructive, body);
    delete_->setText(L10n::Guest::deleteLocal());
    // Deleting goes through a question first, unlike the other two actions.
    connect(delete_, &QPushButton::clicked, this, &LocalTransferView::askDelete);
    column->addWidget(transfer_);
    column->addWidget(keep_);
    column->addWidget(delete_);
    column->addStretch(1);
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);

    // Connected before load() can run, so its first changed() is not missed.
    connect(model_, &LocalTransferModel::changed, this, &LocalTransferView::refresh);
    connect(model_, &LocalTransferModel::closeRequested, this, &LocalTransferView::close);
    // Escape and the window's close button leave the sheet up while a run
    // goes on; the run itself offers no way out until it ends.
    SheetWork::keepsOpenWhile(this, [model = model_] { return model->busy(); });
    // The initial state has to be applied by hand, since no changed() has been emitted to this
    // view yet.
    refresh();
}

void LocalTransferView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (loaded_)
        return;
    // A widget can be shown many times; the flag is set before load() so that the guest database
    // is opened for the first showing only.
    loaded_ = true;
    model_->load();
}

// Reads the model and changes only widgets, so it can run at any moment and as often as wanted,
// including for each step of progress.
void LocalTransferView::refresh()
{
    const LocalTransferModel& model = *model_;
    const bool busy = model.busy();
    const bool finished = model.finished();
    // Hidden during a run, whereas the buttons in the column below stay visible and are only
    // disabled.
    later_->setVisible(!busy && !finished);
    counts_->setText(L10n::Guest::importCounts({QString::number(model.spaces()), QString::number(model.items())}));
    failure_->setVisible(model.failure().has_value());
    failure_->setText(model.failure().value_or(QString()));
    rebuildPieces();
    progress_->setVisible(busy);
    // A range of 0 to 0 would turn the bar into an endless busy animation, so the upper end is at
    // least 1: with a total of 0 the bar is simply empty.
    bar_->setRange(0, int(std::max<qint64>(model.total(), 1)));
    // QProgressBar ignores a value outside its range, so the range is set first and the value
    // capped: 7 completed of 5 shows as 5.
    bar_->setValue(int(std::min(model.completed(), std::max<qint64>(model.total(), 1))));
    done_->setVisible(finished);
    close_->setVisible(finished);
    transfer_->setVisible(!finished);
    // A failure or an earlier report turns the label into the retry text; the click does the same
    // either way.
    transfer_->setText(model.resumes() ? L10n::Guest::retry() : L10n::Guest::importButton());
    // Without an open guest store there is nothing to move, so the button stays disabled until
    // load() has opened it.
    transfer_->setEnabled(!busy && model.hasSource());
    keep_->setVisible(!finished);
    keep_->setEnabled(!busy);
    // Offered only while the model still allows deletion, which is asked anew at each refresh.
    delete_->setVisible(!finished && model.canDiscard());
    delete_->setEnabled(!busy && model.hasSource());
}

// The pieces still to move: the refused ones, each with its reason, and a
// refused island with the account islands it can go into. Pieces that only
// wait for their parent are counted but not listed.
void LocalTransferView::rebuildPieces()
{
    using local_transfer_view::text;
    // The layout item does not own its widget, so both are deleted. The widgets die at once,
    // pickers included, which is why a picker must not cause a rebuild from within its own signal.
    while (QLayoutItem* item = piecesLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const std::optional<LocalTransfer::Report>& report = model_->report();
    pieces_->setVisible(report && !report->isComplete());
    if (!report || report->isComplete())
        return;
    // Disabling the container disables the pickers in it, so destinations cannot be changed during
    // a run.
    pieces_->setEnabled(!model_->busy());
    // With 10 pieces and 7 completed this says 3, which can be more than the rows below, as those
    // waiting for a parent get none.
    QLabel* header = text(L10n::Guest::importRemaining(QString::number(report->total - report->completed)),
                          TypeScale::Style::headline, Theme::text(), pieces_);
    header->setObjectName(QStringLiteral("guest.transfer.remaining"));
    piecesLayout_->addWidget(header);
    piecesLayout_->addWidget(text(L10n::Guest::importPartial(), TypeScale::Style::subheadline, Theme::textMuted(), pieces_));
    for (const LocalTransfer::Failure& failure : report->failures) {
        if (failure.code == QLatin1String("dependency_pending"))
            continue;
        auto* row = new QWidget(pieces_);
        row->setObjectName(QStringLiteral("guest.transfer.piece.") + failure.resource.id);
        auto* rowColumn = new QVBoxLayout(row);
        rowColumn->setContentsMargins(0, 0, 0, 0);
        rowColumn->setSpacing(int(Theme::Space::s));
        rowColumn->addWidget(text(failure.title, TypeScale::Style::headline, Theme::text(), row));
        rowColumn->addWidget(text(failure.message, TypeScale::Style::footnote, Theme::danger(), row));
        // Only a refused island can be redirected, and only if the account has an island to offer;
        // other pieces show just their title and reason.
        if (failure.resource.kind == QLatin1String("space") && !model_->availableSpaces().isEmpty()) {
            rowColumn->addWidget(text(L10n::Guest::importDestination(), TypeScale::Style::subheadline, Theme::text(), row));
            auto* picker = new QComboBox(row);
            picker->setObjectName(QStringLiteral("guest.destination.") + failure.resource.id);
            picker->setAccessibleName(L10n::Guest::importDestination());
            // Comes first, at index 0, with empty data, the value setDestination() takes for a new
            // island.
            picker->addItem(L10n::Guest::importNewSpace(), QString());
            for (const Space& space : model_->availableSpaces())
                picker->addItem(space.name, space.id);
            // findData() gives -1 for an id that is not in the list; max() turns it into 0, so the
            // picker shows the new-island entry and not a blank.
            picker->setCurrentIndex(std::max(0, picker->findData(model_->destinations().value(failure.resource.id))));
            const QString spaceId = failure.resource.id;
            // activated fires only for a choice made by the user, so selecting the current entry
            // in code while building does not count as one.
            connect(picker, &QComboBox::activated, this, [this, picker, spaceId](int index) {
                // Read now and captured by value, as the picker may be deleted before the queued
                // call runs.
                const QString value = picker->itemData(index).toString();
                // The rows are built again on the change: not inside the picker's own signal.
                QMetaObject::invokeMethod(this, [this, spaceId, value] { model_->setDestination(spaceId, value); },
                                          Qt::QueuedConnection);
            });
            rowColumn->addWidget(picker);
            rowColumn->addWidget(
                text(L10n::Guest::importDestinationHint(), TypeScale::Style::footnote, Theme::textMuted(), row));
        }
        piecesLayout_->addWidget(row);
    }
}

QMessageBox* LocalTransferView::deleteQuestion() const
{
    // The open box is found by its object name, so no pointer to it has to be kept or cleared;
    // null means no question is open.
    return findChild<QMessageBox*>(QStringLiteral("guest.transfer.deleteQuestion"));
}

void LocalTransferView::askDelete()
{
    // Stops a second question from opening over the first, and any question during a run.
    if (deleteQuestion() || model_->busy())
        return;
    auto* box = new QMessageBox(this);
    box->setObjectName(QStringLiteral("guest.transfer.deleteQuestion"));
    // The box deletes itself when closed, after which deleteQuestion() finds none and the user can
    // ask again.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->setIcon(QMessageBox::NoIcon);
    box->setWindowTitle(L10n::string(QStringLiteral("guest.deleteLocalTitle")));
    box->setText(L10n::string(QStringLiteral("guest.deleteLocalTitle")));
    box->setInformativeText(L10n::string(QStringLiteral("guest.deleteLocalHint")));
    QPushButton* erase = box->addButton(L10n::Guest::deleteLocal(), QMessageBox::DestructiveRole);
    erase->setObjectName(QStringLiteral("guest.transfer.confirmDelete"));
    QPushButton* cancel = box->addButton(L10n::Common::cancel(), QMessageBox::RejectRole);
    cancel->setObjectName(QStringLiteral("guest.transfer.cancelDelete"));
    // Enter chooses cancel, so erasing takes a deliberate press.
    box->setDefaultButton(cancel);
    // The model checks again that it is neither busy nor finished, whatever happened while the
    // question was open.
    connect(erase, &QPushButton::clicked, this, [this] { model_->deleteLocal(); });
    // open() returns at once and runs no event loop of its own; the answer arrives through the
    // click.
    box->open();
}

// Hides QWidget::close(), which is not virtual: a call through a QWidget pointer reaches the base
// version and not the sheet's dismissal.
void LocalTransferView::close()
{
    SheetHost::dismissOrHide(this);
}
