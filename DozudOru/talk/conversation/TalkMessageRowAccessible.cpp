/*
 * Answers a screen reader's questions about one list row by asking the view and its model afresh
 * each time. It keeps just a guarded pointer to the view and a row number, so both the view and
 * the row may vanish while the object lives on. isValid() covers both cases, and the methods that
 * read the row go through it first. The voice methods serve the child controls, which get this
 * object when it is built.
 */
#include "DozudOru/talk/conversation/TalkMessageRowAccessible.h"

#include "DozudOru/talk/TalkVoicePlayback.h"
#include "DozudOru/talk/conversation/TalkMessageListModel.h"
#include "DozudOru/talk/conversation/TalkMessageListView.h"
#include "l10n/generated/Talk.h"

#include <QtGui/QWindow>
#include <QtCore/QItemSelectionModel>

// The view must exist here, since its viewport is read at once; later it may go away.
TalkMessageRowAccessible::TalkMessageRowAccessible(TalkMessageListView* view, int row)
    : view_(view), row_(row), controls_(view->viewport(), this, this)
{
}

// The view pointer turns null by itself when the view is destroyed. The row number is fixed, so
// after rows are inserted or removed the object speaks for whichever row now has that number.
bool TalkMessageRowAccessible::isValid() const
{
    return view_ && row_ < view_->rows().rowCount();
}

QWindow* TalkMessageRowAccessible::window() const
{
    return view_ && view_->window() ? view_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* TalkMessageRowAccessible::parent() const
{
    return view_ ? QAccessible::queryAccessibleInterface(view_.data()) : nullptr;
}

QString TalkMessageRowAccessible::text(QAccessible::Text kind) const
{
    if (kind != QAccessible::Name || !isValid())
        return {};
    return view_->rows().index(row_).data(Qt::AccessibleTextRole).toString();
}

QRect TalkMessageRowAccessible::rect() const
{
    if (!isValid())
        return {};
    // visualRect() is in viewport coordinates, while accessibility wants screen coordinates, hence
    // the mapping through the viewport rather than the view.
    const QRect local = view_->visualRect(view_->rows().index(row_));
    return QRect(view_->viewport()->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::State TalkMessageRowAccessible::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    const QModelIndex index = view_->rows().index(row_);
    state.selectable = true;
    state.selected = view_->selectionModel() && view_->selectionModel()->isSelected(index);
    state.focusable = true;
    // Both are needed: the current row keeps its place when the keyboard focus is in another
    // widget.
    state.focused = view_->hasFocus() && view_->currentIndex() == index;
    state.offscreen = !view_->viewport()->rect().intersects(view_->visualRect(index));
    return state;
}

void* TalkMessageRowAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The cast matters because the result is a void pointer: with several base classes, the action
    // part lies at another address than the object itself.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
}

QStringList TalkMessageRowAccessible::actionNames() const
{
    if (!isValid() || !view_->offersMessageMenu(row_))
        return {};
    return {L10n::Talk::emoji()};
}

void TalkMessageRowAccessible::doAction(const QString& actionName)
{
    // The action is known by its translated name, so this must compare with the same string that
    // actionNames() hands out.
    if (isValid() && actionName == L10n::Talk::emoji())
        view_->openMessageMenu(row_);
}

// Null unless the row is a message with a voice part. The pointer leads into the model's entry, so
// use it at once and don't keep it across changes to the list.
const Components::Schemas::TalkMessage* TalkMessageRowAccessible::voiceMessage() const
{
    if (!isValid())
        return nullptr;
    const TalkMessageListModel::Entry& entry = view_->rows().entry(row_);
    if (entry.kind != TalkMessageListModel::Kind::message || !entry.message || !entry.message->voice)
        return nullptr;
    return &*entry.message;
}

const TalkVoicePlayback& TalkMessageRowAccessible::voicePlayback() const
{
    // A reference can't be null, so the shared playback stands in once the view is gone.
    return view_ ? view_->voicePlayback() : TalkVoicePlayback::shared();
}

QRect TalkMessageRowAccessible::voicePieceRect(TalkBubbleLayout::Kind kind) const
{
    return isValid() ? view_->voicePieceRect(row_, kind) : QRect();
}

void TalkMessageRowAccessible::pressVoicePiece(TalkBubbleLayout::Kind kind)
{
    if (isValid())
        view_->pressVoicePiece(row_, kind);
}

void TalkMessageRowAccessible::seekVoice(double fraction)
{
    // A message found here implies a valid row and so a living view. Seeking goes by the message's
    // id, not by the row.
    if (const auto* message = voiceMessage())
        view_->seekVoice(message->id, fraction);
}
