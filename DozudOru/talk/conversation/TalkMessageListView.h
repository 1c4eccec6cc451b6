#pragma once

#include "DozudOru/talk/conversation/TalkMessageRowLayout.h"
#include "DozudOru/talk/conversation/TalkThreadModel.h"
#include "DozudOru/app/shims/MobileVocabulary.h"
#include "design-system/ui/MenuAction.h"

#include <QtCore/QPointer>
#include <QtCore/QSizeF>
#include <QtWidgets/QListView>

#include <functional>

class QLabel;
class QMenu;
class QPropertyAnimation;
class QTimer;
class TalkJumpButton;
class TalkCallActionsHost;
class TalkReplyPan;
class TalkRowHighlight;
class TalkMessageDelegate;
class TalkMessageListModel;
class TalkThumbnails;
class TalkVideoNoteHost;
class TalkVoicePlayback;

// The conversation's scrolling list. It keeps the newest message in view
// while the reader stays at the bottom, keeps the message on screen in
// place when older ones are put in front (the position is held by a row,
// not by pixels), grows its window of history as the reader scrolls up,
// tells the model which rows are on screen, and carries the jump button
// and the empty conversation's hint over its viewport.
class TalkMessageListView : public QListView {
    Q_OBJECT
public:
    // The bottom counts as reached within this distance.
    static constexpr int nearBottom = 48;

    explicit TalkMessageListView(TalkThreadModel& model, QWidget* parent = nullptr);

    TalkMessageListModel& rows() const { return *rows_; }
    // The video notes laid over the rows on screen.
    TalkVideoNoteHost& videoNotes() const { return *videoNotes_; }
    // The recording actions laid under the call lines on screen.
    TalkCallActionsHost& callActions() const { return *callActions_; }
    // The highlight behind the row a jump went to, as it comes and goes.
    const TalkRowHighlight& highlight() const { return *highlight_; }
    // Rows changed height: laid out again once control returns.
    void relayout() { scheduleDelayedItemsLayout(); }
    // A sideways drag of a row: how far it is drawn shifted, and on which row.
    const std::optional<QString>& swipeId() const { return swipeId_; }
    int swipeOffset() const { return swipeOffset_; }
    // Limits and threshold of the drag, in points.
    static constexpr int swipeLimit = 80;
    static constexpr double swipeReply = 56;
    // Brings an entry to the anchor (the end anchor to the bottom).
    void scrollToEntry(const QString& id, TalkThreadModel::Anchor anchor);
    bool atBottom() const;
    // The ids of rows at least a tenth visible.
    QStringList visibleIds() const;
    // The rows on screen now, top to bottom, with their rectangles in the
    // viewport.
    QList<QPair<int, QRect>> rowsOnScreen() const;
    // The entries of a message's menu, below its quick reactions.
    void setMenu(std::function<QList<MenuAction>(const Components::Schemas::TalkMessage&)> menu) { menu_ = std::move(menu); }
    // The entries the menu of a message offers now.
    QList<MenuAction> menuFor(const Components::Schemas::TalkMessage& message) const
    {
        return menu_ ? menu_(message) : QList<MenuAction>();
    }
    // Whether a screen reader's "Emoji" opens the row's menu: a message
    // that is neither deleted nor a system line.
    bool offersMessageMenu(int row) const;
    // Opens that menu beside the row.
    void openMessageMenu(int row);
    // A long press on a row, or a right click: a call line opens its call,
    // a task line does nothing, any other message not deleted opens its
    // menu.
    void pressMessage(int row);
    // The message's menu now open, if any.
    QWidget* messageMenu() const { return menuPopover_; }
    // A press held this long without moving further is a long press.
    static constexpr int longPressMs = 500;
    static constexpr int longPressSlop = 10;
    // Accepts or declines a task suggestion.
    // A voice message's control in a row: where it lies in the viewport (a
    // null rectangle when the row draws none), a press that does what a
    // click in its middle does, and a seek of the message.
    QRect voicePieceRect(int row, TalkBubbleLayout::Kind kind) const;
    void pressVoicePiece(int row, TalkBubbleLayout::Kind kind);
    void seekVoice(const QString& messageId, double fraction);
    const TalkVoicePlayback& voicePlayback() const;
    void setProposalAnswer(std::function<void(const Components::Schemas::TalkMessage&, bool)> answer)
    {
        answer_ = std::move(answer);
    }

Q_SIGNALS:
    void personRequested(const Components::Schemas::TalkPerson& person);
    void itemRequested(const QString& itemId);
    // A file of a message was clicked.
    void fileRequested(const QString& messageId, const Components::Schemas::TalkFile& file);
    // A call line was clicked, or its recording asked to be opened.
    void callRequested(const QString& callId);
    // A voice note's "To text" was clicked.
    void transcriptRequested(const Components::Schemas::TalkMessage& message);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    // Drags on a voice note's waveform, ahead of the sideways reply drag.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int first, int last) override;
    void rowsInserted(const QModelIndex& parent, int first, int last) override;
    // Every new layout places the video notes again.
    void updateGeometries() override;

private:
    void rememberAnchor(int changedRow);
    void restoreAnchor();
    void onScrolled();
    void reportVisible();
    void placeOverlays();
    void fitColumn();
    void refreshOverlays();
    void onPressed(int row, TalkMessageRowLayout::Part part, int chip, const QPoint& point);
    void onSwipe(MacGestureState phase, QSizeF translation);
    // The waveform under a viewport point: its message and its rectangle.
    struct WaveDrag {
        QString messageId;
        QRect wave;
    };
    std::optional<WaveDrag> waveAt(const QPoint& point) const;
    void seekAlong(const WaveDrag& drag, const QPoint& point);
    void showMenu(int row);
    void longPressed();
    void keepEnd();
    // A jump to a quoted or pinned message glides from `from` to where the
    // list stands now, easing in and out; the user's own scrolling stops it.
    void glideFrom(int from);
    void stopGlide();
    bool gliding() const;
    // Rows of messages with attachments on their way, and the chat AI's
    // thinking line, carry their widget.
    void hostRows(int first, int last);
    QWidget* thinkingRow(const QString& said) const;
    // Pictures of the rows on screen are fetched once.
    void requestThumbnails();

    QPointer<TalkThreadModel> model_;
    // The speed menu of an audio file's row, made at each press.
    QPointer<QMenu> speedMenu_;
    TalkMessageListModel* rows_;
    TalkMessageDelegate* delegate_;
    TalkThumbnails* thumbnails_ = nullptr;
    TalkVideoNoteHost* videoNotes_;
    TalkCallActionsHost* callActions_;
    TalkRowHighlight* highlight_;
    TalkReplyPan* pan_ = nullptr;
    std::optional<QString> swipeId_;
    int swipeOffset_ = 0;
    // The release that ends a drag is not also a click.
    bool swallowClick_ = false;
    // A press on a waveform seeks, and every move of its drag seeks again.
    std::optional<WaveDrag> waveDrag_;
    TalkJumpButton* jump_;
    QWidget* emptyHint_;
    QLabel* emptyTitle_;
    QLabel* emptyText_;
    // The row that holds the reader's place while rows come and go above.
    std::optional<QString> anchorId_;
    int anchorOffset_ = 0;
    bool programmatic_ = false;
    QPropertyAnimation* glide_;
    QStringList reported_;
    std::function<QList<MenuAction>(const Components::Schemas::TalkMessage&)> menu_;
    std::function<void(const Components::Schemas::TalkMessage&, bool)> answer_;
    QPointer<QWidget> menuPopover_;
    // The long press under way: where it began and on which row.
    QTimer* longPress_;
    QPoint pressAt_;
    int pressRow_ = -1;
};
