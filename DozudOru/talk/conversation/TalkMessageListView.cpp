/*
 * Shows a conversation as a scrolling list and turns the user's presses, drags and scrolling into
 * calls on the thread model or signals. Rows come from TalkMessageListModel and are painted by the
 * delegate, apart from those filled with widgets by hostRows. When rows change, the view either
 * holds the first visible message in place (rememberAnchor, restoreAnchor) or stays at the newest
 * one (keepEnd). Its own scrolling is marked by programmatic_ or a running glide, so that
 * onScrolled reports only the user's movements. reportVisible tells the model which rows are on
 * screen, usually from a posted call, once the layout has settled.
 */
#include "DozudOru/talk/conversation/TalkMessageListView.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/calls/TalkCalls.h"
#include "DozudOru/talk/library/TalkAudioRow.h"
#include "DozudOru/app/AppEnvironment.h"
#include "DozudOru/app/shims/UIApplication.h"
#include "DozudOru/mainwindow/ServiceAddress.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/motion/Motion.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "DozudOru/talk/conversation/TalkJumpButton.h"
#include "DozudOru/talk/conversation/TalkThreadActions.h"
#include "DozudOru/talk/bubbles/TalkBubble.h"
#include "DozudOru/talk/bubbles/TalkReplyPan.h"
#include "DozudOru/talk/conversation/TalkCallActionsHost.h"
#include "DozudOru/talk/conversation/TalkMessageDelegate.h"
#include "DozudOru/talk/conversation/TalkMessageListAccessible.h"
#include "DozudOru/talk/conversation/TalkMessageListModel.h"
#include "DozudOru/talk/conversation/TalkMessagePopover.h"
#include "DozudOru/talk/conversation/TalkNoteSender.h"
#include "DozudOru/talk/conversation/TalkOutbox.h"
#include "DozudOru/talk/conversation/TalkRowHighlight.h"
#include "DozudOru/talk/conversation/TalkThreadMedia.h"
#include "DozudOru/talk/conversation/TalkVideoNoteHost.h"
#include "DozudOru/talk/TalkVoicePlayback.h"
#include "DozudOru/talk/bubbles/TalkThumbnails.h"
#include "DozudOru/talk/media/TalkFileCache.h"
#include "DozudOru/talk/media/TalkPendingBubble.h"
#include "DozudOru/talk/media/TalkPendingSend.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ui/ActionMenu.h"
#include "design-system/ui/VovuvadoView.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Talk.h"

#include <QtCore/QPropertyAnimation>
#include <QtCore/QLineF>
#include <QtCore/QTimer>

#include <algorithm>
#include <utility>
#include <QtGui/QContextMenuEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtGui/QCursor>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolTip>
#include <QtWidgets/QVBoxLayout>

using Kind = TalkMessageListModel::Kind;
using Part = TalkMessageRowLayout::Part;
using Components::Schemas::TalkMessage;

namespace talk_message_list_view {

// Reading back this close to the top shows more of the loaded history.
constexpr int growDistance = 200;
// A row counts as visible when this much of it is on screen.
constexpr double visibleShare = 0.1;
// How long a jump to a quoted or pinned message glides.
constexpr int glideMs = 350;
// On a wide window the messages keep a readable column in the middle.
constexpr int readableWidth = 900;

}  // namespace talk_message_list_view

TalkMessageListView::TalkMessageListView(TalkThreadModel& model, QWidget* parent)
    : QListView(parent), model_(&model), rows_(new TalkMessageListModel(model, this)),
      videoNotes_(new TalkVideoNoteHost(*this, model))
{
    setObjectName(QStringLiteral("talk.messages"));
    setModel(rows_);
    callActions_ = new TalkCallActionsHost(*this, model, [this](const QString& callId) { Q_EMIT callRequested(callId); });
    // The row model may ask for a height when the host is already gone, for instance during
    // teardown, so it holds a guarded pointer and then gets 0.
    rows_->setCallActionsHeight([host = QPointer<TalkCallActionsHost>(callActions_)](const QString& callId) {
        return host ? host->heightFor(callId) : 0;
    });
    delegate_ = new TalkMessageDelegate(*rows_, this);
    setItemDelegate(delegate_);
    highlight_ = new TalkRowHighlight(this);
    delegate_->setHighlight(highlight_);
    connect(highlight_, &TalkRowHighlight::changed, viewport(), qOverload<>(&QWidget::update));
    connect(&model, &TalkThreadModel::listChanged, highlight_, [this] {
        if (model_)
            highlight_->follow(model_->highlightedReply());
    });
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUniformItemSizes(false);
    setResizeMode(QListView::Adjust);
    setSpacing(0);
    fitColumn();
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    setMouseTracking(true);

    glide_ = new QPropertyAnimation(verticalScrollBar(), "value", this);
    glide_->setDuration(talk_message_list_view::glideMs);
    glide_->setEasingCurve(QEasingCurve::InOutCubic);
    connect(glide_, &QPropertyAnimation::finished, this, &TalkMessageListView::reportVisible);
    // Taking the scroll bar ends a glide where it stands.
    connect(verticalScrollBar(), &QScrollBar::sliderPressed, this, &TalkMessageListView::stopGlide);
    // The user's own hand on the bar (a press, a drag, its arrows, a wheel
    // over it) ends the opening scroll's attempts.
    connect(verticalScrollBar(), &QScrollBar::sliderPressed, &model, &TalkThreadModel::userScrollStarted);
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, &model, &TalkThreadModel::userScrollStarted);

    jump_ = new TalkJumpButton(this);
    jump_->setObjectName(QStringLiteral("talk.jumpLatest"));
    jump_->setAccessibleName(L10n::Talk::jumpLatest());
    connect(jump_, &QAbstractButton::clicked, &model, &TalkThreadModel::jumpToLatest);

    // An empty conversation: the mascot over the words that invite the
    // first message.
    emptyHint_ = new QWidget(viewport());
    emptyHint_->setObjectName(QStringLiteral("talk.emptyHint"));
    emptyHint_->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* emptyColumn = new QVBoxLayout(emptyHint_);
    emptyColumn->setSpacing(int(Theme::Space::m));
    emptyColumn->addStretch(1);
    auto* mascot = new VovuvadoView(false, emptyHint_);
    mascot->setObjectName(QStringLiteral("talk.emptyHint.mascot"));
    mascot->setFixedSize(72, 75);
    emptyColumn->addWidget(mascot, 0, Qt::AlignHCenter);
    emptyTitle_ = new QLabel(emptyHint_);
    emptyTitle_->setObjectName(QStringLiteral("talk.emptyHint.title"));
    emptyTitle_->setAlignment(Qt::AlignCenter);
    emptyTitle_->setWordWrap(true);
    emptyTitle_->setTextFormat(Qt::PlainText);
    ThemedText::apply(emptyTitle_, TypeScale::Style::headline, Theme::text());
    emptyColumn->addWidget(emptyTitle_);
    emptyText_ = new QLabel(emptyHint_);
    emptyText_->setObjectName(QStringLiteral("talk.emptyHint.text"));
    emptyText_->setTextFormat(Qt::PlainText);
    emptyText_->setAlignment(Qt::AlignCenter);
    emptyText_->setWordWrap(true);
    ThemedText::apply(emptyText_, TypeScale::Style::subheadline, Theme::textMuted());
    emptyColumn->addWidget(emptyText_);
    emptyColumn->addStretch(1);

    // A hosted row has no height until hostRows has attached its widget, so layouts that need the
    // real height must come after that.
    delegate_->setHostedHeight([this](int row, int width) {
        const QWidget* hosted = indexWidget(rows_->index(row));
        if (!hosted)
            return 0;
        return hosted->hasHeightForWidth() ? hosted->heightForWidth(width) : hosted->sizeHint().height();
    });
    connect(delegate_, &TalkMessageDelegate::pressed, this, &TalkMessageListView::onPressed);
    TalkMessageListAccessible::install();
    // The anchor has to be taken while the old geometry still holds; by the time rowsInserted
    // runs, the rows have already moved in the model.
    connect(rows_, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this](const QModelIndex&, int first, int) { rememberAnchor(first); });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &TalkMessageListView::onScrolled);
    connect(&model, &TalkThreadModel::scrollRequested, this, &TalkMessageListView::scrollToEntry);
    // Voice rows draw the player's progress.
    connect(&model.media().playback(), &TalkVoicePlayback::changed, viewport(), qOverload<>(&QWidget::update));
    // An audio file's play button takes no press during a call, and shows it.
    connect(&TalkCalls::shared(), &TalkCalls::changed, viewport(), qOverload<>(&QWidget::update));
    connect(&model, &TalkThreadModel::changed, this, &TalkMessageListView::refreshOverlays);
    connect(&model, &TalkThreadModel::listChanged, this, &TalkMessageListView::refreshOverlays);
    // Without data there is no thumbnail loader, and requestThumbnails then does nothing.
    if (model.data()) {
        thumbnails_ = new TalkThumbnails(
            model.client(), [](const QString& key) { return TalkFileCache::image(key).value_or(QImage()); },
            [](const QString& key, const QImage& image) { TalkFileCache::store(image, key); }, this);
        connect(thumbnails_, &TalkThumbnails::loaded, this, [this] {
            // A picture may set its row's height.
            scheduleDelayedItemsLayout();
            viewport()->update();
        });
    }
    longPress_ = new QTimer(this);
    longPress_->setSingleShot(true);
    longPress_->setInterval(longPressMs);
    connect(longPress_, &QTimer::timeout, this, &TalkMessageListView::longPressed);
    // A row dragged sideways answers its message.
    pan_ = new TalkReplyPan(viewport(), [this](MacGestureState phase, QSizeF at) { onSwipe(phase, at); }, this);
    // Installed after the reply drag's filter, so it sees the events first.
    viewport()->installEventFilter(this);
    refreshOverlays();
    // The row model filled itself in its constructor, before this view was attached, so no
    // rowsInserted ever came for these rows. With no rows the last index is -1 and nothing is
    // hosted.
    hostRows(0, rows_->rowCount() - 1);
}

void TalkMessageListView::onSwipe(MacGestureState phase, QSizeF translation)
{
    // A drag is never also a click, whatever it was on.
    swallowClick_ = true;
    // The row is looked up where the drag began, so moving the pointer over a neighbouring row
    // doesn't change which message is answered.
    const QModelIndex index = indexAt(pan_->origin().toPoint());
    if (!model_ || !index.isValid())
        return;
    // The row may have changed under the drag since it was pressed.
    const TalkMessageListModel::Entry& entry = rows_->entry(index.row());
    if (entry.kind != Kind::message || !entry.answerable)
        return;
    const double t = translation.width();
    if (phase == MacGestureState::began || phase == MacGestureState::changed) {
        swipeId_ = entry.id;
        // A drag in the opposite direction gives 0, and a longer one stops at swipeLimit, so the
        // row never shifts further than that.
        swipeOffset_ = int(std::clamp(t, 0.0, double(swipeLimit)));
    } else {
        swipeId_.reset();
        swipeOffset_ = 0;
        // Only a drag that ended normally replies; one that was cancelled just lets the row fall
        // back. The distance tested is the raw one, not the offset limited for drawing.
        if (phase == MacGestureState::ended && t >= swipeReply)
            model_->startReply(*entry.message);
    }
    delegate_->setSwipe(swipeId_, swipeOffset_);
    viewport()->update();
}

void TalkMessageListView::mousePressEvent(QMouseEvent* event)
{
    // Each press starts afresh, so that a drag or long press whose release never reached a control
    // doesn't swallow the next real click.
    swallowClick_ = false;
    // Only an answerable message is dragged aside to answer it.
    const QModelIndex index = indexAt(event->position().toPoint());
    const bool message = index.isValid() && rows_->entry(index.row()).kind == Kind::message;
    pan_->setEnabled(message && rows_->entry(index.row()).answerable);
    // Held long enough, the press is a long press on the message.
    longPress_->stop();
    if (message && event->button() == Qt::LeftButton) {
        // The row and point are kept because the timer fires without an event: longPressed needs
        // the row, and eventFilter measures from the point how far the press has moved.
        pressRow_ = index.row();
        pressAt_ = event->position().toPoint();
        longPress_->start();
    }
    QListView::mousePressEvent(event);
}

void TalkMessageListView::longPressed()
{
    // The release that ends a long press is not also a click.
    swallowClick_ = true;
    pressMessage(pressRow_);
}

// Asks for the pictures of the rows on screen only, walking down from the topmost row until one
// starts below the viewport. Deleted messages and those without files are passed over.
void TalkMessageListView::requestThumbnails()
{
    if (!thumbnails_)
        return;
    const QRect area = viewport()->rect();
    for (QModelIndex index = indexAt(QPoint(1, 1)); index.isValid(); index = rows_->index(index.row() + 1)) {
        if (visualRect(index).top() > area.bottom())
            break;
        const auto& entry = rows_->entry(index.row());
        if (entry.kind != Kind::message || !entry.message || entry.message->deletedAt || !entry.message->files)
            continue;
        for (const Components::Schemas::TalkFile& file : *entry.message->files)
            thumbnails_->request(entry.message->id, file);
    }
}

void TalkMessageListView::hostRows(int first, int last)
{
    const int spacing = int(Theme::Space::xs);
    for (int row = first; row <= last; ++row) {
        const TalkMessageListModel::Entry& entry = rows_->entry(row);
        const QModelIndex index = rows_->index(row);
        // A row that already has its widget is skipped, so calling this again for the same range
        // neither replaces a live upload's bubble nor restarts the thinking indicator.
        if (!TalkMessageListModel::hosted(entry.kind) || indexWidget(index) || !model_)
            continue;
        if (entry.kind == Kind::thinking) {
            setIndexWidget(index, thinkingRow(entry.text));
            continue;
        }
        if (!entry.upload)
            continue;
        auto* holder = new QWidget;
        auto* layout = new QVBoxLayout(holder);
        layout->setContentsMargins(0, spacing, 0, spacing);
        auto* bubble = new TalkPendingBubble(entry.upload, model_->uploads(), holder);
        layout->addWidget(bubble);
        // A new line of text or a failure changes the row's height.
        connect(entry.upload.get(), &TalkPendingSend::changed, this, [this] { scheduleDelayedItemsLayout(); });
        // The list takes ownership of the holder, which has no parent until this call, and the
        // bubble goes with it as its child.
        setIndexWidget(index, holder);
    }
}

// The chat AI thinking over a question: a turning indicator before its
// name and "Thinking…", at the leading edge.
QWidget* TalkMessageListView::thinkingRow(const QString& said) const
{
    auto* holder = new QWidget;
    holder->setObjectName(TalkMessageListModel::thinkingEntry);
    holder->setAccessibleName(said);
    auto* layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, int(Theme::Space::xs), 0, int(Theme::Space::xs));
    layout->setSpacing(int(Theme::Space::s));
    layout->addWidget(new ProgressSpinner(TypeScale::size(TypeScale::Style::subheadline), holder));
    auto* text = new QLabel(said, holder);
    ThemedText::apply(text, TypeScale::Style::subheadline, Theme::textMuted());
    layout->addWidget(text, 1);
    return holder;
}

// Content that fits the viewport leaves the bar with a maximum and a value of 0, so the distance
// is 0. A distance of exactly nearBottom no longer counts as the end.
bool TalkMessageListView::atBottom() const
{
    const QScrollBar* bar = verticalScrollBar();
    return bar->maximum() - bar->value() < nearBottom;
}

// Notes which message holds the reading position before rows change at changedRow. With the first
// visible message at row 3, a change at row 0 sets the anchor, while one at row 10 doesn't, since
// nothing above the reader moves. While the list follows the latest message no anchor is taken, as
// keepEnd decides the position then.
void TalkMessageListView::rememberAnchor(int changedRow)
{
    // An anchor not yet restored wins: a removal followed by an insertion in one rebuild must
    // return to the position from before both.
    if (anchorId_ || (model_ && model_->followsLatest()))
        return;
    // The first message on screen holds the place; rows that come and go
    // below it move nothing.
    for (QModelIndex index = indexAt(QPoint(1, 1)); index.isValid(); index = rows_->index(index.row() + 1)) {
        const QRect rect = visualRect(index);
        if (rect.top() > viewport()->height())
            return;
        // Notes and buttons at the top can vanish in the very change being handled, so only a
        // message may be the anchor.
        if (rows_->entry(index.row()).kind != Kind::message)
            continue;
        if (changedRow > index.row())
            return;
        anchorId_ = rows_->entry(index.row()).id;
        // This is negative when the message is partly scrolled off the top, and restoring keeps
        // that exact cut.
        anchorOffset_ = rect.top();
        return;
    }
}

// Scrolls so that the anchor's top is back at its remembered offset. If it was at -12 and now lies
// at 488 with the bar at 50, the bar goes to 50 + 488 + 12 = 550.
void TalkMessageListView::restoreAnchor()
{
    if (!anchorId_)
        return;
    const int row = rows_->rowOf(*anchorId_);
    // Cleared before the bar moves, because setValue can lead through onScrolled to another growth
    // of the window, which must be able to take an anchor of its own. An anchor whose row is gone
    // is dropped and the bar left alone.
    anchorId_.reset();
    if (row < 0)
        return;
    // The pending layout is forced here, since visualRect would otherwise still answer with
    // positions from before the change.
    doItemsLayout();
    const QRect rect = visualRect(rows_->index(row));
    programmatic_ = true;
    verticalScrollBar()->setValue(verticalScrollBar()->value() + rect.top() - anchorOffset_);
    programmatic_ = false;
}

// Returns to the newest row after a change, but only while the reader is following it. A window
// into older history or a jump to a quoted message has its own position, which this must not
// override.
void TalkMessageListView::keepEnd()
{
    if (!model_ || !model_->followsLatest() || model_->historyWindow() || model_->replyJump())
        return;
    doItemsLayout();
    programmatic_ = true;
    scrollToBottom();
    programmatic_ = false;
}

void TalkMessageListView::rowsInserted(const QModelIndex& parent, int first, int last)
{
    QListView::rowsInserted(parent, first, last);
    // Widgets come before the two position steps, because both lay the list out and a hosted row
    // without its widget would measure 0.
    hostRows(first, last);
    restoreAnchor();
    keepEnd();
    QTimer::singleShot(0, this, &TalkMessageListView::reportVisible);
}

void TalkMessageListView::rowsAboutToBeRemoved(const QModelIndex& parent, int first, int last)
{
    // The rows still exist at this point, so their geometry can be read. The position is restored
    // from a posted call, after the removal is complete; if an insertion follows in the same
    // rebuild, rowsInserted restores it first and the posted call finds no anchor.
    rememberAnchor(first);
    QListView::rowsAboutToBeRemoved(parent, first, last);
    QTimer::singleShot(0, this, [this] {
        restoreAnchor();
        keepEnd();
        reportVisible();
    });
}

void TalkMessageListView::updateGeometries()
{
    QListView::updateGeometries();
    // The scroll bar may have come or gone with the content.
    fitColumn();
    videoNotes_->place();
    callActions_->place();
}

// The row model sends this for the whole list after each rebuild, so both the layout and the
// return to the end are deferred and don't run inside the model's update.
void TalkMessageListView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles)
{
    QListView::dataChanged(topLeft, bottomRight, roles);
    // Rows may have changed height (a reaction, a suggestion): lay out again.
    scheduleDelayedItemsLayout();
    QTimer::singleShot(0, this, &TalkMessageListView::keepEnd);
}

void TalkMessageListView::scrollToEntry(const QString& id, TalkThreadModel::Anchor anchor)
{
    stopGlide();
    // Rows above the window have no geometry, so the message is brought into it first. The bar's
    // value is read only after that and the layout, because inserting rows above shifts it.
    rows_->reveal(id);
    doItemsLayout();
    const int from = verticalScrollBar()->value();
    programmatic_ = true;
    // The end is reached through the bar's maximum rather than by row. Any other id without a row
    // scrolls nowhere, and the visible rows are still reported below.
    if (anchor == TalkThreadModel::Anchor::bottom && id == TalkThreadModel::endEntry) {
        scrollToBottom();
    } else if (const int row = rows_->rowOf(id); row >= 0) {
        const QModelIndex index = rows_->index(row);
        const QAbstractItemView::ScrollHint hint = anchor == TalkThreadModel::Anchor::top      ? PositionAtTop
                                                   : anchor == TalkThreadModel::Anchor::center ? PositionAtCenter
                                                                                               : PositionAtBottom;
        scrollTo(index, hint);
    }
    programmatic_ = false;
    // Only a jump to a message centres it; that one glides there unless
    // motion is reduced.
    if (anchor == TalkThreadModel::Anchor::center && !Motion::reduceMotion() && verticalScrollBar()->value() != from) {
        glideFrom(from);
        return;
    }
    reportVisible();
}

// The target is found by letting the list jump there first, then putting the bar back and
// animating between the two values, for example from 1200 to 300. The step back is marked as
// programmatic because the glide isn't running yet to excuse it.
void TalkMessageListView::glideFrom(int from)
{
    QScrollBar* bar = verticalScrollBar();
    const int to = bar->value();
    programmatic_ = true;
    bar->setValue(from);
    programmatic_ = false;
    glide_->setStartValue(from);
    glide_->setEndValue(to);
    glide_->start();
}

// Stopping leaves the bar where it stands and doesn't emit finished, so the rows then in view are
// reported by the calls that onScrolled posted along the way.
void TalkMessageListView::stopGlide()
{
    glide_->stop();
}

bool TalkMessageListView::gliding() const
{
    return glide_->state() == QAbstractAnimation::Running;
}

// Runs for each change of the bar's value, whoever caused it. Only movement that is neither
// programmatic nor part of a glide is passed to the model as the user's, along with whether it
// ended near the bottom.
void TalkMessageListView::onScrolled()
{
    if (!model_)
        return;
    // A glide is the list's own scroll, and rows that grew in above would
    // move its end: neither counts until it stands.
    const bool glide = gliding();
    if (!programmatic_ && !glide)
        model_->userScrolled(atBottom());
    if (!glide && verticalScrollBar()->value() < talk_message_list_view::growDistance && !model_->followsLatest()) {
        // At a value of 150, say, older loaded rows are added above. The anchor is taken first,
        // and the insertion that extendUp sets off restores it, so the text being read doesn't
        // jump.
        rememberAnchor(0);
        // With nothing more to show, no insertion follows to use up the anchor. Left behind, it
        // would block a newer one and later pull the list back to an old position.
        if (!rows_->extendUp())
            anchorId_.reset();
    }
    QTimer::singleShot(0, this, &TalkMessageListView::reportVisible);
    refreshOverlays();
    videoNotes_->place();
    callActions_->place();
}

// The rectangles are in viewport coordinates and not clipped, so the first may begin above 0 and
// the last may reach past the bottom.
QList<QPair<int, QRect>> TalkMessageListView::rowsOnScreen() const
{
    QList<QPair<int, QRect>> shown;
    const int bottom = viewport()->rect().bottom();
    for (QModelIndex index = indexAt(QPoint(1, 1)); index.isValid(); index = rows_->index(index.row() + 1)) {
        const QRect rect = visualRect(index);
        if (rect.top() > bottom)
            break;
        shown.append({index.row(), rect});
    }
    return shown;
}

// Lists the rows that count as seen, from top to bottom. The share is taken of each row's own
// height: one 600 high needs 60 on screen. Only messages, unsent messages and the end row qualify;
// buttons, notes and hosted rows are left out.
QStringList TalkMessageListView::visibleIds() const
{
    QStringList ids;
    const QRect area = viewport()->rect();
    for (QModelIndex index = indexAt(QPoint(1, 1)); index.isValid(); index = rows_->index(index.row() + 1)) {
        const QRect rect = visualRect(index);
        if (rect.top() > area.bottom())
            break;
        const QRect shown = rect.intersected(area);
        const auto& entry = rows_->entry(index.row());
        const bool target = entry.kind == Kind::message || entry.kind == Kind::outbox || entry.kind == Kind::end;
        if (target && rect.height() > 0 && shown.height() >= talk_message_list_view::visibleShare * rect.height())
            ids.append(entry.id);
    }
    return ids;
}

void TalkMessageListView::reportVisible()
{
    if (!model_ || !isVisible())
        return;
    // Thumbnails and video notes are handled before the comparison below, because a row can gain a
    // file or move without the set of visible ids changing.
    requestThumbnails();
    videoNotes_->place();
    const QStringList ids = visibleIds();
    // Scrolling posts many of these calls, and the model hears of them only when the set or order
    // of visible ids differs from the last report.
    if (ids == reported_)
        return;
    reported_ = ids;
    model_->visibleRowsChanged(ids);
    refreshOverlays();
}

// The column is at most the readable width, centred, and keeps 12 points
// at either side and 8 above and below; the scroll bar stays at the edge.
void TalkMessageListView::fitColumn()
{
    const QScrollBar* bar = verticalScrollBar();
    // The width the bar would take is subtracted by hand, since the margins being computed here
    // are what sets the viewport's width.
    const int room = contentsRect().width() - (bar->isVisibleTo(this) ? bar->sizeHint().width() : 0);
    // With a readable width of 900, a room of 1200 gives 150 on each side; at 800 the half
    // difference is negative and the minimum of 12 applies.
    const int side = std::max(int(Theme::Space::m), (room - talk_message_list_view::readableWidth) / 2);
    const QMargins margins(side, int(Theme::Space::s), side, int(Theme::Space::s));
    // New margins resize the viewport, which brings updateGeometries back here, so setting them
    // only when they differ lets the process settle.
    if (viewportMargins() != margins)
        setViewportMargins(margins);
}

void TalkMessageListView::resizeEvent(QResizeEvent* event)
{
    // The margins are fitted before the base class handles the resize, so that it lays the rows
    // out for the final column width.
    fitColumn();
    QListView::resizeEvent(event);
    placeOverlays();
    QTimer::singleShot(0, this, [this] {
        keepEnd();
        reportVisible();
    });
}

void TalkMessageListView::placeOverlays()
{
    // Padded 8 within the list's trailing corner, clear of the scroll bar
    // when one shows, however narrow the messages' column is.
    const QSize hint = jump_->sizeHint();
    const int margin = int(Theme::Space::s);
    QRect area = contentsRect();
    if (const QScrollBar* bar = verticalScrollBar(); bar->isVisible())
        area.setRight(bar->mapTo(this, QPoint(0, 0)).x() - 1);
    // QRect's right and bottom are the last pixels inside, hence the + 1. With a right edge of
    // 299, a button 40 wide and a margin of 8, x is 252 and the 8 pixels from 292 to 299 stay
    // free.
    jump_->setGeometry(area.right() + 1 - hint.width() - margin, area.bottom() + 1 - hint.height() - margin,
                       hint.width(), hint.height());
    emptyHint_->setGeometry(viewport()->rect().adjusted(int(Theme::Space::xl), 0, -int(Theme::Space::xl), 0));
}

void TalkMessageListView::refreshOverlays()
{
    if (!model_)
        return;
    const TalkThreadModel& model = *model_;
    const bool showsJump = (!model.followsLatest() || model.historyWindow()) && !model.displayed().isEmpty();
    jump_->setVisible(showsJump);
    if (showsJump) {
        // The badge is empty when nothing unread lies below, while the accessible description
        // still says the number, even 0.
        const qint64 below = model.unreadBelow();
        const QString count = L10n::formattingLocale().toString(below);
        jump_->setCount(below > 0 ? count : QString());
        jump_->setAccessibleDescription(count);
    }
    // The invitation appears only once the thread is known and has no older messages to fetch, so
    // it doesn't show while a conversation is still loading. Anything unsent or uploading also
    // keeps it away.
    const bool empty = model.displayed().isEmpty() && model.outbox().entries().isEmpty() &&
                       !model.outbox().pendingNote() && model.pendingUploads().isEmpty() && model.thread() &&
                       !model.hasMore();
    emptyHint_->setVisible(empty);
    if (empty) {
        emptyTitle_->setText(L10n::Talk::emptyThreadTitle());
        emptyText_->setText(L10n::Talk::emptyThreadHint());
    }
    placeOverlays();
}

// Carries out a click the delegate reports. Rows other than messages have a single meaning per
// kind, or none; a message row goes on to the part that was hit, and a press in the bubble is
// resolved by TalkBubble with the actions prepared here.
void TalkMessageListView::onPressed(int row, Part part, int chip, const QPoint& point)
{
    // Reading the flag also clears it, so exactly one click is dropped after a drag or a long
    // press.
    if (!model_ || std::exchange(swallowClick_, false))
        return;
    TalkThreadModel& model = *model_;
    // A copy is taken because the calls below can change the thread and set off a rebuild, which
    // replaces the stored entries while this one is still in use.
    const TalkMessageListModel::Entry entry = rows_->entry(row);
    switch (entry.kind) {
    case Kind::loadEarlier: model.requestEarlier(); return;
    case Kind::loadNewer:
        if (!model.loadingNewer())
            model.requestNewer();
        return;
    case Kind::outbox:
        // An entry already on its way is left alone, so an impatient second click doesn't send the
        // message twice.
        if (entry.body && !entry.busy)
            model.outbox().deliver(*entry.body);
        return;
    case Kind::recording:
        if (part == Part::retry)
            model.notes().retry();
        else if (part == Part::cancel)
            model.notes().discard();
        return;
    case Kind::message: break;
    default: return;
    }
    const TalkMessage& message = *entry.message;
    const bool canWrite = model.thread() && model.thread()->canWrite;
    switch (part) {
    case Part::chip:
        // The chip's index comes from the layout that was clicked, so it is checked against the
        // entry's present chips before use.
        if (canWrite && chip >= 0 && chip < entry.chips.size())
            model.actions().toggleReaction(message, entry.chips[chip].emoji);
        return;
    case Part::accept:
    case Part::decline:
        if (answer_)
            answer_(message, part == Part::accept);
        return;
    case Part::bubble: {
        TalkBubble::Actions actions;
        // The actions hold a guarded pointer and check it, because this view doesn't own the model
        // and an action must do nothing once it is gone.
        QPointer<TalkThreadModel> model = model_;
        actions.openReply = [model](const QString& id) {
            if (model)
                model->openReply(id);
        };
        actions.openPerson = [this](const Components::Schemas::TalkPerson& person) { Q_EMIT personRequested(person); };
        actions.openItem = [this](const QString& id) { Q_EMIT itemRequested(id); };
        actions.openCall = [this](const QString& id) { Q_EMIT callRequested(id); };
        // The action stays unset for a message that can't be transcribed.
        if (entry.canTranscribe)
            actions.transcribeVoice = [this, message] { Q_EMIT transcriptRequested(message); };
        actions.toggleTranscript = [model, id = message.id] {
            if (model)
                model->toggleTranscript(id);
        };
        actions.openLink = [](const QString& address) {
            const QUrl url(address);
            if (ServiceAddress::mayOpen(url, AppEnvironment::baseURL(), ServiceAddress::Use::messageText))
                UIApplication::shared().open(url);
        };
        actions.openFile = [this, id = message.id](const Components::Schemas::TalkFile& file) {
            Q_EMIT fileRequested(id, file);
        };
        actions.playVoice = [model, message] {
            if (model)
                model->media().playVoice(message);
        };
        actions.seekVoice = [model, id = message.id](double fraction) {
            if (model)
                model->media().playback().seek(id, fraction);
        };
        actions.playFile = [model, id = message.id](const Components::Schemas::TalkFile& file) {
            if (model)
                model->media().playFile(id, file);
        };
        // The player knows a voice message by its message id but an audio file by an identity made
        // from the file's id, so the two seeks use different keys.
        actions.seekFile = [model](const Components::Schemas::TalkFile& file, double fraction) {
            if (model)
                model->media().playback().seek(TalkThreadMedia::fileIdentity(file.id), fraction);
        };
        actions.chooseFileSpeed = [this, model] {
            if (!model)
                return;
            // The previous menu is deleted here rather than on closing, so at most one exists and
            // its entries are built from the player's current state.
            delete speedMenu_;
            speedMenu_ = ActionMenu::build(TalkAudioRow::speedActions(model->media().playback()), this);
            speedMenu_->setObjectName(QStringLiteral("talk.audioSpeedMenu"));
            speedMenu_->popup(QCursor::pos());
        };
        TalkBubble::press(message, TalkMessageListModel::bubbleContext(entry), viewport()->width(), point, actions);
        return;
    }
    default: return;
    }
}

void TalkMessageListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    if (model_ && index.isValid()) {
        const auto& entry = rows_->entry(index.row());
        // A double click toggles the first reaction in the fixed order, so a second double click
        // takes it back. The event isn't handed to QListView, which keeps its own double-click
        // handling out.
        if (entry.kind == Kind::message && entry.answerable)
            model_->actions().toggleReaction(*entry.message, TalkThreadRules::reactionOrder().first());
    }
    event->accept();
}

// Finds a piece of a voice bubble in viewport coordinates by building the row's layout again at
// its current width and adding up three origins. A row at (0, 300), a bubble at (40, 10) within it
// and a wave at (50, 8) within that give (90, 318). The result is null for rows without a voice
// message or without that piece.
QRect TalkMessageListView::voicePieceRect(int row, TalkBubbleLayout::Kind kind) const
{
    if (row < 0 || row >= rows_->rowCount())
        return {};
    const TalkMessageListModel::Entry& entry = rows_->entry(row);
    if (entry.kind != Kind::message || !entry.message || !entry.message->voice)
        return {};
    const QRect rowRect = visualRect(rows_->index(row));
    const TalkMessageRowLayout layout(entry, rowRect.width());
    for (const TalkMessageRowLayout::Piece& piece : layout.pieces()) {
        if (piece.part != Part::bubble || !layout.bubble())
            continue;
        const QRect rect = layout.bubble()->rectOf(kind);
        if (!rect.isNull())
            return rect.translated(rowRect.topLeft() + piece.rect.topLeft());
    }
    return {};
}

// Presses a piece without a mouse, through the same onPressed a click reaches. The centre found in
// viewport coordinates is brought back into the bubble's own by subtracting the row's and the
// bubble's origins, the reverse of voicePieceRect.
void TalkMessageListView::pressVoicePiece(int row, TalkBubbleLayout::Kind kind)
{
    const QRect rect = voicePieceRect(row, kind);
    if (rect.isNull())
        return;
    const QRect rowRect = visualRect(rows_->index(row));
    const TalkMessageRowLayout layout(rows_->entry(row), rowRect.width());
    for (const TalkMessageRowLayout::Piece& piece : layout.pieces())
        if (piece.part == Part::bubble)
            return onPressed(row, Part::bubble, -1, rect.center() - rowRect.topLeft() - piece.rect.topLeft());
}

void TalkMessageListView::seekVoice(const QString& messageId, double fraction)
{
    if (model_)
        model_->media().playback().seek(messageId, std::clamp(fraction, 0.0, 1.0));
}

const TalkVoicePlayback& TalkMessageListView::voicePlayback() const
{
    // The fallback to the shared player keeps the returned reference valid after the model is
    // gone.
    return model_ ? model_->media().playback() : TalkVoicePlayback::shared();
}

std::optional<TalkMessageListView::WaveDrag> TalkMessageListView::waveAt(const QPoint& point) const
{
    const QModelIndex index = indexAt(point);
    if (!index.isValid())
        return std::nullopt;
    const QRect wave = voicePieceRect(index.row(), TalkBubbleLayout::Kind::voiceWave);
    // A rectangle that isn't null already proves that the row is a message with a voice note, so
    // reading its message on the next line needs no further check.
    if (!wave.isNull() && wave.contains(point))
        return WaveDrag{rows_->entry(index.row()).message->id, wave};
    return std::nullopt;
}

// Maps the pointer's place along the wave to a fraction from 0 to 1. With the left edge at 100 and
// a width of 200, x = 150 seeks to 0.25, while 80 gives 0 and 350 gives 1. The width is tested
// first because it is the divisor.
void TalkMessageListView::seekAlong(const WaveDrag& drag, const QPoint& point)
{
    // The player ignores a seek in a note it is not playing.
    if (model_ && drag.wave.width() > 0)
        model_->media().playback().seek(drag.messageId,
                                        std::clamp(double(point.x() - drag.wave.left()) / drag.wave.width(), 0.0, 1.0));
}

// Lets a drag along a voice wave scrub the player. From a left press on a wave until its release
// the events are consumed here, so neither the reply drag nor the list's own handling sees them;
// mouse events outside such a drag pass on.
bool TalkMessageListView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != viewport())
        return QListView::eventFilter(watched, event);
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint point = mouse->position().toPoint();
    // A press that moves on or ends early is no long press.
    if (type == QEvent::MouseButtonRelease ||
        (type == QEvent::MouseMove && QLineF(point, pressAt_).length() > longPressSlop))
        longPress_->stop();
    if (type == QEvent::MouseButtonPress) {
        // The wave's rectangle is stored at the press and used until the release, so the scrubbing
        // stays steady even if the row moves or the pointer leaves it. A press with another button
        // clears any drag.
        waveDrag_ = mouse->button() == Qt::LeftButton ? waveAt(point) : std::nullopt;
        if (!waveDrag_)
            return false;
        seekAlong(*waveDrag_, point);
        return true;
    }
    if (!waveDrag_)
        return false;
    seekAlong(*waveDrag_, point);
    if (type == QEvent::MouseButtonRelease)
        waveDrag_.reset();
    return true;
}

bool TalkMessageListView::viewportEvent(QEvent* event)
{
    // The user's own wheel or press ends a glide where it stands; a wheel
    // also ends the opening scroll's attempts.
    if (event->type() == QEvent::Wheel || event->type() == QEvent::MouseButtonPress)
        stopGlide();
    if (event->type() == QEvent::Wheel && model_)
        model_->userScrollStarted();
    // Tooltips are answered entirely here, while all other events go on to QListView.
    if (event->type() != QEvent::ToolTip)
        return QListView::viewportEvent(event);
    // Resting on an own message's time and ticks says what they mean.
    const auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(help->pos());
    if (index.isValid() && rows_->entry(index.row()).kind == Kind::message) {
        const TalkMessageListModel::Entry& entry = rows_->entry(index.row());
        const QRect rowRect = visualRect(index);
        const TalkMessageRowLayout layout(entry, rowRect.width());
        const TalkBubbleContext context = TalkMessageListModel::bubbleContext(entry);
        for (const TalkMessageRowLayout::Piece& piece : layout.pieces()) {
            if (piece.part != Part::bubble || !layout.bubble())
                continue;
            // The bubble's rectangle is moved into viewport coordinates, the ones help->pos()
            // uses, and is also given to showText so the tip disappears when the pointer leaves
            // the time and ticks.
            const QRect meta = layout.bubble()->rectOf(TalkBubbleLayout::Kind::meta)
                                   .translated(rowRect.topLeft() + piece.rect.topLeft());
            const std::optional<QString> text = TalkBubble::deliveryText(*entry.message, context);
            if (text && meta.contains(help->pos())) {
                QToolTip::showText(help->globalPos(), *text, viewport(), meta);
                return true;
            }
        }
    }
    // Reached when the pointer rests on anything else, so a tip left over from another spot is
    // taken down.
    QToolTip::hideText();
    event->ignore();
    return true;
}

void TalkMessageListView::contextMenuEvent(QContextMenuEvent* event)
{
    // The right click is the desktop's long press.
    const QModelIndex index = indexAt(event->pos());
    if (index.isValid())
        pressMessage(index.row());
    event->accept();
}

// System lines and deleted messages have no menu, and any row number may be passed, including -1.
bool TalkMessageListView::offersMessageMenu(int row) const
{
    if (row < 0 || row >= rows_->rowCount())
        return false;
    const auto& entry = rows_->entry(row);
    return entry.kind == Kind::message && !entry.message->system && !entry.message->deletedAt;
}

// Unlike pressMessage, this never opens a call: on a system line it does nothing.
void TalkMessageListView::openMessageMenu(int row)
{
    if (offersMessageMenu(row))
        showMenu(row);
}

void TalkMessageListView::pressMessage(int row)
{
    // The row may have been noted when a long press began, and the list can shrink while the
    // button is held, so the range is checked again.
    if (!model_ || row < 0 || row >= rows_->rowCount())
        return;
    const auto& entry = rows_->entry(row);
    if (entry.kind != Kind::message)
        return;
    const TalkMessage& message = *entry.message;
    if (message.system) {
        // A call line opens its call; a task line has nothing to hold.
        if (const auto* call = std::get_if<Components::Schemas::TalkSystem::Case1Payload>(&message.system->value))
            Q_EMIT callRequested(call->callId);
        return;
    }
    if (!message.deletedAt)
        showMenu(row);
}

void TalkMessageListView::showMenu(int row)
{
    if (!model_)
        return;
    // One message's menu at a time.
    if (menuPopover_)
        menuPopover_->close();
    // The message is copied because the menu stays open while the conversation goes on, and a
    // rebuild would replace the entry it came from.
    const TalkMessage message = *rows_->entry(row).message;
    const QPointer<TalkThreadModel> model = model_;
    // Left empty when the user can't write in the thread, in which case the popover gets no
    // reaction handler.
    std::function<void(const QString&)> react;
    if (model_->thread() && model_->thread()->canWrite) {
        react = [model, message](const QString& emoji) {
            if (model)
                model->actions().toggleReaction(message, emoji);
        };
    }
    auto* popover = new TalkMessagePopover(TalkThreadRules::reactionOrder(), std::move(react), menuFor(message), this);
    menuPopover_ = popover;
    // The popover is placed against the visible part of the row. In a viewport 600 high, a message
    // with its top at -200 and a height of 500 gives an area from 0 to 300.
    const QRect rect = visualRect(rows_->index(row)).intersected(viewport()->rect());
    popover->popup(QRect(viewport()->mapToGlobal(rect.topLeft()), rect.size()));
}
