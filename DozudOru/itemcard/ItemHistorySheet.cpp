/*
 * Loads the stored revisions of the card's item through the model, lists them, and restores the
 * one that is opened once a question is answered. The methods change a small set of members (the
 * revisions, the selected one, the failure and the loading and restoring flags) and then call
 * refresh(), which rebuilds the whole list from them. Loading starts with the first show, not with
 * construction. A restore runs from askRestore() through restoreSelected() into a coroutine that
 * can outlive the sheet, so after each wait the coroutines check a QPointer before they touch a
 * member.
 */
#include "DozudOru/itemcard/ItemHistorySheet.h"

#include "DozudOru/itemcard/CardStyle.h"
#include "DozudOru/itemcard/CardConfirmation.h"
#include "DozudOru/itemcard/CardDates.h"
#include "DozudOru/itemcard/ItemCardModel.h"
#include "DozudOru/items/ItemNoteFormatting.h"
#include "DozudOru/main/Haptics.h"
#include "DozudOru/mainwindow/SheetHeader.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/engine/L10n.h"
#include "l10n/engine/SystemDates.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Item.h"

#include <QtGui/QTextDocument>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace item_history_sheet {

QLabel* text(const QString& value, TypeScale::Style style, const DynamicColor& colour, QWidget* parent)
{
    return CardStyle::label(parent, style, colour, value);
}

}  // namespace item_history_sheet

// The label and the button start as children of the sheet and move to the scrolled body when its
// layout takes them in. The entries layout has no parent until addLayout() gives it one.
ItemHistorySheet::ItemHistorySheet(ItemCardModel& model, QWidget* parent)
    : QWidget(parent), model_(model), status_(new QLabel(this)), retry_(new QPushButton(L10n::Common::retry(), this)),
      entries_(new QVBoxLayout)
{
    setObjectName(QStringLiteral("item.historySheet"));
    // The sheet's window and its dialog are named by the list's title.
    setWindowTitle(L10n::Item::History::title());
    auto* header = new SheetHeader(L10n::Item::History::title(), this);
    header->addDoneButton(QStringLiteral("item.history.done"), [this] { SheetHost::dismissSheet(this); });

    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    const int pad = int(Theme::Space::l);
    layout->setContentsMargins(pad, pad, pad, pad);
    layout->setSpacing(int(Theme::Space::m));
    layout->addWidget(item_history_sheet::text(L10n::Item::History::hint(), TypeScale::Style::footnote,
                                               Theme::textMuted(), body));
    loadingRow_ = ProgressSpinner::centred(body);
    loadingRow_->setObjectName(QStringLiteral("item.history.loading"));
    layout->addWidget(loadingRow_);
    status_->setObjectName(QStringLiteral("item.history.status"));
    status_->setWordWrap(true);
    layout->addWidget(status_);
    retry_->setObjectName(QStringLiteral("item.history.retry"));
    connect(retry_, &QPushButton::clicked, this, [this] { load(); });
    layout->addWidget(retry_, 0, Qt::AlignLeft);
    entries_->setSpacing(int(Theme::Space::m));
    layout->addLayout(entries_);
    layout->addStretch();

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(body);
    // The header stays outside the scroll area, so Done can be reached however long the history
    // is. The resizable body follows the width of the viewport, which is what lets the
    // word-wrapped labels break their lines.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(header);
    outer->addWidget(scroll);
    // The loading flag is true from its initialiser, so this first pass shows the spinner and not
    // the text for an empty history, although nothing has been requested yet.
    refresh();
}

void ItemHistorySheet::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Show events come again whenever the sheet is hidden and shown. The flag keeps the automatic
    // load to the first one; after that only the retry button loads again.
    if (!loadedOnce_) {
        loadedOnce_ = true;
        load();
    }
}

// Runs at once up to the wait, so the spinner is visible before control returns to the caller. The
// sheet can be deleted during the wait, hence the check on both the success and the failure path.
QCoro::Task<> ItemHistorySheet::load()
{
    QPointer<ItemHistorySheet> self(this);
    loading_ = true;
    // Clearing the failure before refresh() also hides the retry button, so it cannot be clicked
    // again while this load is running.
    failure_.reset();
    refresh();
    try {
        const ItemHistory history = co_await model_.loadHistory();
        if (!self)
            co_return;
        // Replaced only on success: a failed reload leaves the earlier entries on screen below the
        // failure text.
        revisions_ = history.revisions;
    } catch (const std::exception&) {
        if (!self)
            co_return;
        failure_ = L10n::Item::History::failed();
    }
    loading_ = false;
    refresh();
}

// Entries are matched by version, and at most one is open. With version 5 open, a click on 5
// closes it, while a click on 3 closes 5 and opens 3.
void ItemHistorySheet::toggle(const ItemRevision& revision)
{
    if (selected_ && selected_->version == revision.version)
        selected_.reset();
    else
        selected_ = revision;
    refresh();
}

void ItemHistorySheet::askRestore()
{
    // The answer may come after the sheet is gone, so the callback holds a guarded pointer and
    // then does nothing.
    QPointer<ItemHistorySheet> self(this);
    CardConfirmation::ask(this, QStringLiteral("item.history.confirm"), L10n::Item::History::confirm(),
                          L10n::Item::History::hint(), L10n::Item::History::restore(),
                          [self] {
                              if (self)
                                  self->restoreSelected();
                          },
                          {}, CardConfirmation::Action::plain);
}

void ItemHistorySheet::restoreSelected()
{
    if (!selected_)
        return;
    // Set before refresh(), because the restore button is rebuilt there and takes its enabled
    // state from this flag.
    restoring_ = true;
    refresh();
    // The revision goes over as a copy that lives in the coroutine, so neither a later toggle()
    // nor the deletion of the sheet can take it away during the wait.
    restore(QPointer<ItemHistorySheet>(this), *selected_);
}

QCoro::Task<> ItemHistorySheet::restore(QPointer<ItemHistorySheet> self, ItemRevision revision)
{
    // Done closes the sheet at any time; the restore goes on behind it and
    // the card shows its result through the store.
    try {
        co_await self->model_.restore(revision);
        Haptics::tap();
        // Success needs no reset of the flags, since the sheet is dismissed. If it is already
        // gone, only the haptic tap remains.
        if (self)
            SheetHost::dismissSheet(self);
    } catch (const std::exception&) {
        if (!self)
            co_return;
        // The failure text also brings up the retry button, which reloads the list. Restoring
        // again goes through the entry's own button, enabled once more by the cleared flag.
        self->failure_ = L10n::Item::History::failed();
        self->restoring_ = false;
        self->refresh();
    }
}

QString ItemHistorySheet::fieldsText(const QStringList& fields)
{
    QStringList names;
    // Each field name completes a localisation key: "title" looks up "item.history.fields.title".
    // An empty list gives an empty string.
    for (const QString& field : fields)
        names.append(L10n::string(QStringLiteral("item.history.fields.") + field));
    return names.join(QStringLiteral(", "));
}

void ItemHistorySheet::refresh()
{
    // While loading the row turns a spinner; the label says the failure or
    // that there is nothing yet.
    loadingRow_->setVisible(loading_);
    if (failure_)
        status_->setText(*failure_);
    else if (revisions_.isEmpty())
        status_->setText(L10n::Item::History::empty());
    CardStyle::tint(status_, QPalette::WindowText, failure_ ? Theme::danger() : Theme::textMuted());
    // A failure shows even above loaded entries; the text for an empty history waits until loading
    // is over. In other states the label is hidden and may keep an old text.
    status_->setVisible(failure_ || (!loading_ && revisions_.isEmpty()));
    retry_->setVisible(failure_.has_value());

    // A click on an entry leads here while its button is still handling that click, so the widgets
    // are deleted later, not at once. Hiding them first keeps the old entries from showing next to
    // the new ones. The layout item is a separate object and has to be deleted by itself.
    while (QLayoutItem* old = entries_->takeAt(0)) {
        old->widget()->hide();
        old->widget()->deleteLater();
        delete old;
    }
    for (const ItemRevision& revision : revisions_)
        entries_->addWidget(entry(revision));
}

QWidget* ItemHistorySheet::entry(const ItemRevision& revision)
{
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("item.history.%1").arg(revision.version));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::xs));

    const QString author = model_.memberName(revision.actorId).value_or(L10n::Item::History::member());
    // The whole summary is one button; its three lines let clicks through.
    auto* summary = new QPushButton(box);
    summary->setObjectName(QStringLiteral("item.history.entry"));
    summary->setFlat(true);
    auto* lines = new QVBoxLayout(summary);
    lines->setSpacing(int(Theme::Space::xs));
    for (QLabel* line : {CardStyle::label(summary, TypeScale::Style::body, Theme::text(),
                                          CardDates::dateTime(revision.changedAt)),
                         CardStyle::label(summary, TypeScale::Style::caption, Theme::text(), author),
                         CardStyle::label(summary, TypeScale::Style::caption, Theme::textMuted(),
                                          fieldsText(revision.fields))}) {
        line->setAttribute(Qt::WA_TransparentForMouseEvents);
        lines->addWidget(line);
    }
    // A push button takes its size hint from its text and icon, both absent here, and not from a
    // layout inside it. Without this height the three lines would be squeezed together.
    summary->setMinimumHeight(lines->sizeHint().height());
    // The handler keeps its own copy of the revision, so it does not depend on the list, which
    // load() replaces.
    connect(summary, &QPushButton::clicked, this, [this, revision] { toggle(revision); });
    layout->addWidget(summary);

    // Only the opened entry goes on to the snapshot and the restore button; a closed one ends with
    // its summary.
    if (!selected_ || selected_->version != revision.version)
        return box;
    const Item& snapshot = revision.snapshot;
    layout->addWidget(item_history_sheet::text(snapshot.title, TypeScale::Style::headline, Theme::text(), box));
    if (snapshot.notes && !snapshot.notes->isEmpty()) {
        auto* note = new QLabel(ItemNoteFormatting::attributedNote(*snapshot.notes)->toHtml(), box);
        note->setWordWrap(true);
        note->setTextFormat(Qt::RichText);
        layout->addWidget(note);
    }
    for (const ItemStep& step : snapshot.allSteps())
        layout->addWidget(item_history_sheet::text(step.title, TypeScale::Style::body, Theme::text(), box));
    // The due date as the desktop writes dates, not in the interface language.
    if (snapshot.dueAt)
        layout->addWidget(item_history_sheet::text(L10n::SystemDates().abbreviatedDateTime(*snapshot.dueAt),
                                                   TypeScale::Style::footnote, Theme::textMuted(), box));
    auto* restore = new QPushButton(L10n::Item::History::restore(), box);
    restore->setObjectName(QStringLiteral("item.history.restore"));
    // Disabled while a restore is running, so that a second one cannot be started from here.
    restore->setEnabled(!restoring_);
    connect(restore, &QPushButton::clicked, this, &ItemHistorySheet::askRestore);
    layout->addWidget(restore, 0, Qt::AlignLeft);
    return box;
}
