/*
 * Lays out the chat composer and keeps its widgets in step with a TalkComposerModel. Input goes
 * one way: typing, clicks, drops and picked files call the model or its intake. State comes back
 * the other way: the model's changed signal runs refresh, which sets visibility, texts and menu
 * entries from the model again. Requests to send, to reload or to report a failure are passed on
 * as signals of this widget. The hints and the video picture float outside the column, and
 * placeHints positions them whenever the view, the composer row or the record button moves or
 * changes visibility.
 */
#include "DozudOru/talk/composer/TalkComposerView.h"

#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/talk/composer/TalkAiBar.h"
#include "DozudOru/talk/composer/TalkAttachmentIntake.h"
#include "DozudOru/talk/composer/TalkComposerModel.h"
#include "DozudOru/talk/composer/TalkDraftTray.h"
#include "DozudOru/talk/composer/TalkEmojiPanel.h"
#include "DozudOru/talk/composer/TalkMessageInput.h"
#include "DozudOru/talk/composer/TalkNotePreview.h"
#include "DozudOru/talk/composer/TalkRecordButton.h"
#include "DozudOru/talk/composer/TalkRecordHint.h"
#include "DozudOru/talk/composer/TalkRecordLockChip.h"
#include "DozudOru/talk/composer/TalkRecordingController.h"
#include "DozudOru/talk/composer/TalkRecordingStrip.h"
#include "DozudOru/talk/composer/TalkReplyBar.h"
#include "DozudOru/talk/media/TalkDraftItem.h"
#include "DozudOru/world/room/HorizontalStrip.h"
#include "design-system/FocusRing.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ui/ActionMenu.h"
#include "l10n/generated/Item.h"
#include "l10n/generated/Talk.h"
#include "platform/media/MediaCapture.h"

#include <QtCore/QFileInfo>
#include <QtGui/QPainter>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>

using Components::Schemas::TalkAiState;
using Components::Schemas::TalkConfig;
using Components::Schemas::TalkMessage;
using Components::Schemas::TalkThread;

namespace talk_composer_view {

// A control's name, which its tool tip repeats.
void label(QWidget* control, const QString& text)
{
    control->setAccessibleName(text);
    control->setToolTip(text);
}

// The button shows a symbol only, so it has no text for a screen reader until label() names it,
// which readTexts does for both buttons made here. The parent owns the result.
QToolButton* symbolButton(const QString& objectName, const QString& symbol, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setAutoRaise(true);
    button->setIcon(SymbolTable::icon(symbol, Theme::textMuted()));
    button->setIconSize(QSize(20, 20));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// The rounded box around the message field and the emoji button.
class MessageBox : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Theme::border().current(), 0.5));
        painter.setBrush(Theme::surface().current());
        // The pen is centred on the outline, so half of its width falls outside. The inset of half
        // a unit keeps that part within the widget, where it would otherwise be cut off.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
    }
};

// The send button: the arrow on a circle of the accent colour, read when
// painted so that it follows the appearance.
class SendButton : public QToolButton {
public:
    using QToolButton::QToolButton;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = Theme::accent().current();
        // Pressed is tested before hover, since the pointer is normally over the button during a
        // press and the lighter shade would win.
        if (isDown())
            fill = fill.darker(115);
        else if (underMouse())
            fill = fill.lighter(108);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        // The shorter side sets the circle and the rest is split evenly, so it stays round and
        // centred in any size. At the 38 by 38 given in build, the inset below is 10.64 and the
        // arrow gets a square of 16.72.
        const double side = std::min(width(), height());
        const QRectF circle((width() - side) / 2.0, (height() - side) / 2.0, side, side);
        // The accent is near the dark appearance's ring: the disc draws in while the ring shows.
        painter.drawEllipse(hasFocus() ? FocusRing::fillRect(circle) : circle);
        const double inset = side * 0.28;
        SymbolTable::paint(painter, circle.adjusted(inset, inset, -inset, -inset), u"arrow.up",
                           Theme::primaryForeground().current());
        if (hasFocus())
            FocusRing::paint(painter, circle, side / 2);
    }
};

// The notice's face: the danger colour at a tenth of its strength.
class NoticeButton : public QAbstractButton {
public:
    using QAbstractButton::QAbstractButton;

    // The banner takes its size from its layout, and its height depends on the width because the
    // text wraps: a narrower window gives a taller notice. The null checks cover the time before
    // buildNotice installs the layout; -1 is Qt's value for a height that does not depend on the
    // width.
    QSize sizeHint() const override { return layout() ? layout()->sizeHint() : QSize(); }
    bool hasHeightForWidth() const override { return layout() && layout()->hasHeightForWidth(); }
    int heightForWidth(int width) const override { return layout() ? layout()->totalHeightForWidth(width) : -1; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = Theme::danger().current();
        fill.setAlphaF(isDown() ? 0.16 : 0.1);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(rect()), 12, 12);
        if (FocusRing::shown(*this))
            FocusRing::paint(painter, QRectF(rect()), 12);
    }
};

}  // namespace talk_composer_view

// The model is created in the initialiser list because build hands it and its recording controller
// to the child widgets. The changed signal is connected only after build, so refresh cannot run on
// a half-built view, and the closing call to refresh brings the widgets to the model's first
// state.
TalkComposerView::TalkComposerView(QWidget* parent) : QWidget(parent), model_(new TalkComposerModel(this))
{
    setObjectName(QStringLiteral("talk.composer"));
    build();
    connect(model_, &TalkComposerModel::changed, this, &TalkComposerView::refresh);
    connect(model_, &TalkComposerModel::draftChanged, this, &TalkComposerView::draftChanged);
    connect(model_, &TalkComposerModel::sendTextRequested, this, &TalkComposerView::sendTextRequested);
    connect(model_, &TalkComposerModel::sendFilesRequested, this, &TalkComposerView::sendFilesRequested);
    connect(model_, &TalkComposerModel::reloadRequested, this, &TalkComposerView::reloadRequested);
    connect(model_, &TalkComposerModel::failed, this, &TalkComposerView::failed);
    connect(model_, &TalkComposerModel::noticeChanged, this, &TalkComposerView::noticeChanged);
    TalkRecordingController& recording = model_->recording();
    connect(&recording, &TalkRecordingController::sendVoiceRequested, this, &TalkComposerView::sendVoiceRequested);
    connect(&recording, &TalkRecordingController::sendVideoRequested, this, &TalkComposerView::sendVideoRequested);
    refresh();
}

// This body runs before QWidget deletes its children. Deleting a widget also removes it from its
// parent, so one that still belongs to this view is not deleted a second time.
TalkComposerView::~TalkComposerView()
{
    // The hints and the circle may live in the window rather than here.
    delete modeHint_;
    delete lockHint_;
    delete preview_;
}

// Brings the floating widgets to their anchors and decides whether they show. Each is placed
// before it is made visible, so that it does not appear at an old position first. It may be called
// at any time after build and as often as needed.
void TalkComposerView::placeHints()
{
    const TalkRecordingController& recording = model_->recording();
    // The hints point at the record button, so they vanish with it. The video picture below
    // depends on the view and on a recorder being present, but not on the button.
    const bool shown = isVisible() && record_->isVisible();
    modeHint_->placeOver(record_);
    lockHint_->placeOver(record_);
    modeHint_->setVisible(shown && recording.showsModeHint());
    lockHint_->setVisible(shown && recording.showsLockHint());
    preview_->placeOver(stack_, record_);
    preview_->setVisible(isVisible() && recording.videoRecorder());
}

bool TalkComposerView::eventFilter(QObject* watched, QEvent* event)
{
    // The hints and the circle follow the composer row wherever the window
    // puts it.
    if (watched == record_ || watched == stack_) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide: placeHints(); break;
        default: break;
        }
    }
    // The event is only observed: the base class result is returned, so the button and the stack
    // still handle their own moves and shows.
    return QWidget::eventFilter(watched, event);
}

void TalkComposerView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    placeHints();
}

void TalkComposerView::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    placeHints();
}

// Widgets that live in the window are not hidden along with this view, so each is hidden by hand.
// showEvent brings back, through placeHints, those that the recording state still calls for.
void TalkComposerView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    modeHint_->hide();
    lockHint_->hide();
    preview_->hide();
}

// Builds the column from top to bottom: notice, draft tray, reply bar, mentions, failure text, AI
// bar and the composer row. Most parts are created here once and later only shown, hidden or
// refilled by refresh.
void TalkComposerView::build()
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, int(Theme::Space::s), 0, int(Theme::Space::s));
    column->setSpacing(6);

    column->addWidget(buildNotice());

    tray_ = new TalkDraftTray(this);
    connect(tray_, &TalkDraftTray::openRequested, this, &TalkComposerView::attachmentOpened);
    // The tray hands over the item, but the model removes by id. The tray itself changes when
    // refresh passes it the new list.
    connect(tray_, &TalkDraftTray::removeRequested, this,
            [this](const std::shared_ptr<TalkDraftItem>& item) { model_->removeAttachment(item->id()); });
    column->addWidget(tray_);

    replyBar_ = new TalkReplyBar(*model_, this);
    column->addWidget(replyBar_);

    mentions_ = new HorizontalStrip(-1, QMargins(int(Theme::Space::m), 0, int(Theme::Space::m), 0), this);
    mentions_->setObjectName(QStringLiteral("talk.mentions"));
    mentions_->showBar();
    column->addWidget(mentions_);

    aiFailure_ = new QLabel(this);
    aiFailure_->setObjectName(QStringLiteral("talk.ai.failure"));
    aiFailure_->setWordWrap(true);
    aiFailure_->setContentsMargins(int(Theme::Space::m), 0, int(Theme::Space::m), 0);
    ThemedText::apply(aiFailure_, TypeScale::Style::caption, Theme::warning());
    column->addWidget(aiFailure_);

    aiBar_ = new TalkAiBar(*model_, this);
    column->addWidget(aiBar_);

    // The live picture of a video note over the composer row, and the hints
    // over the record button: laid over the window once shown, so that they
    // move nothing in the column.
    preview_ = new TalkNotePreview(this);
    preview_->hide();
    modeHint_ = new TalkRecordHint(this);
    modeHint_->hide();
    lockHint_ = new TalkRecordLockChip(this);
    lockHint_->hide();

    auto* composer = new QHBoxLayout;
    composer->setContentsMargins(int(Theme::Space::m), 0, int(Theme::Space::m), 0);
    composer->setSpacing(int(Theme::Space::s));
    // The stack holds the typing row and the recording strip in one place, and refresh chooses
    // between them. The record button stands beside the stack, not in it, so the swap does not
    // hide a button that is still held down.
    stack_ = new QStackedWidget(this);
    row_ = buildRow();
    strip_ = new TalkRecordingStrip(model_->recording(), this);
    stack_->addWidget(row_);
    stack_->addWidget(strip_);
    // The vertical Maximum policy lets the stack shrink but not grow past its size hint, so spare
    // height in the column does not stretch the row.
    stack_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    // From here on events can lead to placeHints, which uses the preview and both hints; that is
    // why they are created above.
    stack_->installEventFilter(this);
    composer->addWidget(stack_, 1);
    send_ = new talk_composer_view::SendButton(this);
    send_->setObjectName(QStringLiteral("talk.send"));
    send_->setFixedSize(38, 38);
    send_->setCursor(Qt::PointingHandCursor);
    connect(send_, &QToolButton::clicked, this, [this] { model_->send(); });
    // Bottom alignment keeps the buttons level with the last line when the message field grows
    // taller.
    composer->addWidget(send_, 0, Qt::AlignBottom);
    record_ = new TalkRecordButton(model_->recording(), this);
    record_->installEventFilter(this);
    composer->addWidget(record_, 0, Qt::AlignBottom);
    column->addLayout(composer);
    // This comes last because it writes to widgets from all over build and buildRow and tests none
    // of them for null.
    readTexts();
}

// Sets the texts that do not depend on the state, and runs again on a language change. A new fixed
// text belongs here; one set only in build would stay in the old language.
void TalkComposerView::readTexts()
{
    using talk_composer_view::label;
    mentions_->setAccessibleName(L10n::Talk::mentions());
    lockHint_->setAccessibleName(L10n::Talk::recordSlideLock());
    label(send_, L10n::Talk::send());
    label(attach_, L10n::Item::Files::add());
    input_->setPlaceholderText(L10n::Talk::input());
    input_->setAccessibleName(L10n::Talk::input());
    label(emojiButton_, L10n::Talk::emoji());
}

void TalkComposerView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The texts that change with the state are read by refresh.
    if (event->type() == QEvent::LanguageChange) {
        readTexts();
        refresh();
    }
}

// The notice: a danger-tinted banner whose whole face dismisses it, the
// text wrapping between the mark and the closing cross.
QWidget* TalkComposerView::buildNotice()
{
    auto* outer = new QWidget(this);
    auto* margins = new QHBoxLayout(outer);
    margins->setContentsMargins(int(Theme::Space::m), 0, int(Theme::Space::m), 0);
    notice_ = new talk_composer_view::NoticeButton(outer);
    notice_->setObjectName(QStringLiteral("talk.notice"));
    notice_->setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(notice_);
    row->setContentsMargins(int(Theme::Space::m), int(Theme::Space::s), int(Theme::Space::m), int(Theme::Space::s));
    row->setSpacing(6);
    const QFont footnote = TypeScale::font(TypeScale::Style::footnote);
    // The mark is as tall as one line of the notice, so at the top of the row it stands level with
    // the first line when the text wraps.
    const int glyph = QFontMetrics(footnote).height();
    auto* mark = new QLabel(notice_);
    mark->setPixmap(SymbolTable::pixmap("exclamationmark.circle.fill"_sym, glyph, Theme::danger().current(),
                                        devicePixelRatioF()));
    row->addWidget(mark, 0, Qt::AlignTop);
    noticeText_ = new QLabel(notice_);
    noticeText_->setObjectName(QStringLiteral("talk.notice.text"));
    noticeText_->setWordWrap(true);
    // Clicks on the text fall through to the button beneath, which keeps the whole banner one
    // target.
    noticeText_->setAttribute(Qt::WA_TransparentForMouseEvents);
    ThemedText::apply(noticeText_, TypeScale::Style::footnote, Theme::danger());
    row->addWidget(noticeText_, 1, Qt::AlignTop);
    auto* cross = new QLabel(notice_);
    cross->setObjectName(QStringLiteral("talk.notice.close"));
    cross->setPixmap(SymbolTable::pixmap("xmark"_sym, QFontMetrics(TypeScale::font(TypeScale::Style::caption2)).height(),
                                         Theme::danger().current(), devicePixelRatioF()));
    row->addWidget(cross, 0, Qt::AlignTop);
    // Dismissing clears the notice in the model, not just on screen; otherwise the next refresh
    // would show it again.
    connect(notice_, &QAbstractButton::clicked, this, [this] { model_->setNotice(std::nullopt); });
    margins->addWidget(notice_);
    noticeRow_ = outer;
    return outer;
}

QWidget* TalkComposerView::buildRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::s));
    attach_ = talk_composer_view::symbolButton(QStringLiteral("talk.attach"), "paperclip"_sym, row);
    attach_->setFixedSize(40, 44);
    attach_->setPopupMode(QToolButton::InstantPopup);
    // The menu exists from the start so that aboutToShow can be connected; refresh fills in the
    // entries. The connection belongs to this menu object: a different menu set on the button
    // would open without asking about the camera.
    attach_->setMenu(new QMenu(attach_));
    connect(attach_->menu(), &QMenu::aboutToShow, this, &TalkComposerView::askCamera);
    layout->addWidget(attach_, 0, Qt::AlignBottom);

    auto* box = new talk_composer_view::MessageBox(row);
    auto* boxRow = new QHBoxLayout(box);
    boxRow->setContentsMargins(14, 0, 0, 0);
    boxRow->setSpacing(int(Theme::Space::xs));
    input_ = new TalkMessageInput(box);
    input_->setObjectName(QStringLiteral("talk.input"));
    boxRow->addWidget(input_, 1, Qt::AlignBottom);
    emojiButton_ = talk_composer_view::symbolButton(QStringLiteral("talk.emoji"), "face.smiling"_sym, box);
    emojiButton_->setFixedSize(40, 38);
    boxRow->addWidget(emojiButton_, 0, Qt::AlignBottom);
    layout->addWidget(box, 1);

    // Each edit goes to the model at once, so suggestions and buttons are judged on the current
    // text. refresh writes in the opposite direction and blocks this signal while it does.
    connect(input_, &QPlainTextEdit::textChanged, this, [this] { model_->setText(input_->toPlainText()); });
    connect(input_, &TalkMessageInput::sendPressed, this, [this] { model_->send(); });
    connect(input_, &TalkMessageInput::filesDropped, this,
            [this](const QList<QUrl>& urls) { model_->intake().acceptDrop(urls); });
    connect(emojiButton_, &QToolButton::clicked, this, [this] {
        // The panel is made on the first click and then reused. Its signal is connected inside
        // this branch, since connecting on each click would append one emoji several times.
        if (!emoji_) {
            emoji_ = new TalkEmojiPanel(this);
            connect(emoji_, &TalkEmojiPanel::chosen, this, [this](const QString& one) {
                model_->appendEmoji(one);
                focusInput();
            });
        }
        emoji_->popupUnder(emojiButton_);
    });
    return row;
}

// Redraws the whole composer from the model, with no record of what changed, so it can run after
// any change and must stay cheap to repeat. It reads state and sets widgets; it must not change
// the model, whose changed signal would call it again.
void TalkComposerView::refresh()
{
    const TalkRecordingController& recording = model_->recording();
    const std::optional<QString>& notice = model_->notice();
    noticeRow_->setVisible(notice.has_value());
    noticeText_->setText(notice.value_or(QString()));
    notice_->setAccessibleName(notice.value_or(QString()));
    refreshAttachments();
    replyBar_->refresh();
    refreshMentions();

    const bool mascot = model_->addressesMascot();
    const auto failure = model_->aiFailed();
    // A failure is shown only while the text addresses the chat AI. The label keeps its last text
    // when there is no failure, which does no harm because it is then hidden.
    aiFailure_->setVisible(mascot && failure);
    if (failure) {
        aiFailure_->setText(*failure == TalkComposerModel::AiFailure::Retry ? L10n::Talk::Ai::retrySame()
                            : *failure == TalkComposerModel::AiFailure::New ? L10n::Talk::Ai::failedNew()
                                                                            : L10n::Talk::Ai::historyHidden());
    }
    aiBar_->refresh();

    // The preview gets its recorder and the hint its text before placeHints runs, so both are
    // placed with their current content. If the record button changes visibility further down, its
    // show or hide event reaches placeHints through eventFilter.
    preview_->show(recording.videoRecorder());
    modeHint_->setText(recording.videoMode() ? L10n::Talk::recordVideoHint() : L10n::Talk::recordVoiceHint());
    placeHints();

    stack_->setCurrentWidget(recording.recording() ? static_cast<QWidget*>(strip_) : row_);
    strip_->refresh();
    // While the user types, the field and the model already agree, and leaving the field alone
    // keeps the caret and the undo history. They differ after a change made in the model, such as
    // an inserted mention, an added emoji or a new draft; then the text is replaced and the caret
    // goes to the end.
    if (input_->toPlainText() != model_->text()) {
        // Without the blocker setPlainText would send the text back to the model through
        // textChanged, in the middle of this refresh.
        const QSignalBlocker quiet(input_);
        input_->setPlainText(model_->text());
        input_->moveCursor(QTextCursor::End);
        input_->updateGeometry();
    }
    const bool attach = model_->attachAllowed();
    attach_->setVisible(attach);
    // A full tray takes nothing more: its menu is closed rather than a pick
    // that would add nothing.
    attach_->setEnabled(model_->attachments().size() < TalkComposerModel::attachmentLimit);
    // The entries are made anew on each refresh, because the camera entry comes and goes with the
    // hardware and the titles follow the language. The order is media, camera, file.
    QList<MenuAction> entries{MenuAction(QStringLiteral("talk.mediaPick"), L10n::Talk::mediaPick(),
                                         [this] { pickFiles(true); })
                                  .withSymbol("photo.on.rectangle"_sym)};
    if (model_->hasCamera())
        entries << MenuAction(QStringLiteral("talk.camera"), L10n::Talk::camera(), [this] { Q_EMIT cameraRequested(); })
                       .withSymbol("camera"_sym);
    entries << MenuAction(QStringLiteral("talk.file"), L10n::Item::Files::file(), [this] { pickFiles(false); })
                   .withSymbol("doc"_sym);
    ActionMenu::attach(attach_, entries);

    // The model's answer covers text and attachments; the recording is tested here, so a draft
    // left in the field does not bring up the send button beside the recording strip.
    send_->setVisible(model_->showsSend() && !recording.recording());
    record_->setVisible(model_->showsRecord());
    record_->refresh();
    // Holding the record button takes the focus from the message field, so keys pressed during the
    // hold do not type into the draft.
    if (recording.held() && input_->hasFocus())
        input_->clearFocus();
}

// While a message is edited the tray is hidden but still receives its items, so the waiting files
// reappear unchanged when editing ends.
void TalkComposerView::refreshAttachments()
{
    const TalkComposerModel::Attachments& items = model_->attachments();
    tray_->setVisible(!items.isEmpty() && !model_->editing());
    tray_->setItems(items);
}

void TalkComposerView::refreshMentions()
{
    const QStringList names = model_->mentionSuggestions();
    mentions_->setVisible(!names.isEmpty());
    // Leaving early keeps the old buttons in the hidden strip; they are cleared when the next list
    // of names arrives.
    if (names.isEmpty())
        return;
    mentions_->clear();
    for (const QString& name : names) {
        auto* button = new QPushButton(QLatin1Char('@') + name);
        button->setObjectName(QStringLiteral("talk.mention.") + name);
        // The name is captured by value because the list is local to this call. The button shows
        // the at sign but passes the bare name, since insertMention keeps the at sign already
        // typed.
        connect(button, &QPushButton::clicked, this, [this, name] {
            model_->insertMention(name);
            focusInput();
        });
        mentions_->addWidget(button);
    }
}

// The dialog blocks until it is closed. Cancelling gives an empty list: the file loop then does
// nothing, and the photo import receives the empty list. Media go to the intake in one call, other
// files one by one.
void TalkComposerView::pickFiles(bool media)
{
    // Qt reads the patterns between the parentheses and shows the words before them as the
    // filter's name. An empty filter offers all files.
    const QString filter = media ? L10n::Talk::mediaPick() + QStringLiteral(" (*.png *.jpg *.jpeg *.gif *.heic "
                                                                            "*.webp *.mp4 *.mov *.m4v *.webm)")
                                 : QString();
    const QStringList files = QFileDialog::getOpenFileNames(
        window(), media ? L10n::Talk::mediaPick() : L10n::Item::Files::file(), QString(), filter);
    if (media) {
        model_->intake().importPhotos(files);
        return;
    }
    for (const QString& file : std::as_const(files))
        model_->intake().importFile(file);
}

// ---- The public face --------------------------------------------------------

void TalkComposerView::setThread(const std::optional<TalkThread>& thread) { model_->setThread(thread); }
void TalkComposerView::setConfig(const std::optional<TalkConfig>& config) { model_->setConfig(config); }
void TalkComposerView::setAi(const std::optional<TalkAiState>& ai) { model_->setAi(ai); }
void TalkComposerView::setMe(const QString& userId) { model_->setMe(userId); }
void TalkComposerView::setCallActive(bool active) { model_->setCallActive(active); }
QString TalkComposerView::text() const { return model_->text(); }
// The draft is written to the model, not to the field; refresh copies it over when the two differ.
// The other setters here work the same way and touch no widget.
void TalkComposerView::setDraftText(const QString& text) { model_->setText(text); }
std::optional<TalkMessage> TalkComposerView::replyTo() const { return model_->replyTo(); }
void TalkComposerView::setReply(const std::optional<TalkMessage>& message) { model_->setReplyTo(message); }
void TalkComposerView::setNotice(const std::optional<QString>& notice) { model_->setNotice(notice); }
bool TalkComposerView::isRecording() const { return model_->recording().recording(); }
void TalkComposerView::cancelRecording()
{
    TalkRecordingController& recording = model_->recording();
    // Cancelling counts from the press, before any recording has begun, and also while a video
    // recorder exists. When none of the three holds, the call does nothing, so callers need not
    // check first.
    if (recording.pressed() || recording.recording() || recording.videoRecorder())
        recording.cancelRecording();
}
void TalkComposerView::recordingSendEnded() { model_->recording().recordingSendEnded(); }

// Mention buttons and the emoji panel call this after their insertion, so that typing goes on in
// the field without another click.
void TalkComposerView::focusInput()
{
    input_->setFocus();
}

void TalkComposerView::setMedia(MediaCapture* media)
{
    media_ = media;
    model_->recording().setMedia(media);
    // A null media is allowed and counts as having no camera, which leaves the camera entry out of
    // the attachment menu.
    model_->setHasCamera(media && media->hasCamera());
}

void TalkComposerView::askCamera()
{
    // A camera plugged in or out while the chat is open shows in the next
    // attachment menu.
    model_->setHasCamera(media_ && media_->hasCamera());
}

void TalkComposerView::setClock(Clock* clock)
{
    model_->recording().setClock(clock);
}
