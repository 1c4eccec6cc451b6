/*
 * Puts the conversation screen together and wires its parts to one TalkThreadModel. build()
 * creates the widgets, then connectComposer() joins composer, message menu and list to the model,
 * and refresh() copies the model's state into the widgets. User input goes the other way, as
 * signals and callbacks into the model, its outbox and its note sender, and the model's change
 * signals lead back to refresh(). Details such as readers, files, calls and chat AI prompts open
 * as sheets under string keys in one SheetHost. Work that waits runs in free coroutines that hold
 * the view, model or composer weakly, as each may be gone when the wait ends.
 */
#include "DozudOru/talk/conversation/TalkThreadView.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/ScenePhase.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/ScreenToolButton.h"
#include "DozudOru/root/routes/RouteScreens.h"
#include "DozudOru/calls/TalkCalls.h"
#include "DozudOru/calls/TalkCameraSheet.h"
#include "DozudOru/calls/chatai/TalkAiAskSheet.h"
#include "DozudOru/calls/chatai/TalkPersonalAiControl.h"
#include "DozudOru/talk/TalkContactAvatar.h"
#include "ZazorKit/session/Session.h"
#include "DozudOru/talk/TalkText.h"
#include "DozudOru/talk/TalkVoicePlayback.h"
#include "DozudOru/talk/bubbles/TalkAttachmentPreview.h"
#include "DozudOru/talk/bubbles/TalkFloatingVideo.h"
#include "DozudOru/talk/bubbles/TalkPersonSheet.h"
#include "DozudOru/talk/bubbles/TalkPlaybackBar.h"
#include "DozudOru/talk/bubbles/TalkReportSheet.h"
#include "DozudOru/talk/bubbles/TalkSavedChips.h"
#include "DozudOru/talk/composer/TalkAiBar.h"
#include "DozudOru/talk/composer/TalkAttachmentIntake.h"
#include "DozudOru/talk/composer/TalkComposerModel.h"
#include "DozudOru/talk/composer/TalkComposerRules.h"
#include "DozudOru/talk/text/TalkMentions.h"
#include "DozudOru/talk/composer/TalkComposerView.h"
#include "DozudOru/talk/composer/TalkMessageActions.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/talk/conversation/TalkAiProposalCard.h"
#include "DozudOru/talk/conversation/TalkDraftStore.h"
#include "DozudOru/talk/conversation/TalkNoteSender.h"
#include "DozudOru/talk/conversation/TalkThreadActions.h"
#include "platform/media/MediaCapture.h"
#include "DozudOru/talk/conversation/TalkMessageListView.h"
#include "DozudOru/talk/conversation/TalkOutbox.h"
#include "DozudOru/talk/conversation/TalkPinBanner.h"
#include "DozudOru/talk/conversation/TalkThreadMedia.h"
#include "DozudOru/talk/conversation/TalkThreadModel.h"
#include "DozudOru/talk/info/TalkInfoSheet.h"
#include "DozudOru/talk/library/TalkLibraryScreen.h"
#include "DozudOru/talk/media/TalkDraftItem.h"
#include "DozudOru/mainwindow/SheetHeader.h"
#include "ZazorKit/routes/Route.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ZazorButtonRole.h"
#include "design-system/ui/ActionMenu.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Talk.h"
#include "api/talk/TalkFileStore.h"

#include <QtCore/QEvent>
#include <QtCore/QMimeData>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QDropEvent>
#include <QtCore/QMetaMethod>
#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

using Components::Schemas::TalkCallStatus;
using Components::Schemas::TalkMessage;
using Components::Schemas::TalkPerson;
using Components::Schemas::TalkThreadKind;

namespace talk_thread_view {

constexpr int s = int(Theme::Space::s);
constexpr int m = int(Theme::Space::m);
constexpr int l = int(Theme::Space::l);
// The bottom bar keeps to a readable width.
constexpr int readableWidth = 900;
// A reader's portrait in the readers sheet.
constexpr int readerAvatar = 44;

// Makes an empty, wrapping label. The text is left to the caller: for the screen's own labels
// refresh() sets it, so a change of language needs no rebuilt widgets.
QLabel* label(const QString& objectName, TypeScale::Style style, const DynamicColor& colour, QWidget* parent)
{
    auto* made = new QLabel(parent);
    made->setObjectName(objectName);
    made->setWordWrap(true);
    ThemedText::apply(made, style, colour);
    return made;
}

// The call banner's band: a light tint of the success colour, read when
// painted so that it follows the appearance.
class CallBand : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QColor tint = Theme::success().current();
        tint.setAlphaF(0.12);
        QPainter(this).fillRect(rect(), tint);
    }
};

}  // namespace talk_thread_view

using namespace talk_thread_view;

// Here the model is made as a child of the view. Qt deletes children after the destructor's body
// has run, so ~TalkThreadView() can still call finish() on it.
TalkThreadView::TalkThreadView(AppData& data, const QString& threadId, QWidget* parent)
    : Screen(parent), model_(new TalkThreadModel(data, threadId, this))
{
    build();
}

// Takes a model that belongs to the caller. The destructor may still call it, so it has to outlive
// the view.
TalkThreadView::TalkThreadView(TalkThreadModel& model, QWidget* parent) : Screen(parent), model_(&model)
{
    build();
}

TalkThreadView::~TalkThreadView()
{
    // A view that was built but did not appear has not called start(), so there is nothing to
    // finish.
    if (started_)
        model_->finish();
}

// Runs once, from either constructor. The order matters: connectComposer() uses the list, the
// composer and the menu actions made above it, and the closing refresh() touches nearly every
// widget.
void TalkThreadView::build()
{
    setObjectName(QStringLiteral("screen.TalkThreadView"));
    // Without this Qt delivers neither dragEnterEvent() nor dropEvent() to the screen.
    setAcceptDrops(true);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, s, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(buildTitleRow());
    TalkVoicePlayback& playback = model_->media().playback();
    playbackBar_ = new TalkPlaybackBar(model_->me(), false, playback, this);
    outer->addWidget(playbackBar_);

    // missing_ and content_ share the space below the title with the same stretch. refresh() shows
    // exactly one of them, depending on model.missing().
    missing_ = label(QStringLiteral("talk.disabled"), TypeScale::Style::body, Theme::textMuted(), this);
    missing_->setAlignment(Qt::AlignCenter);
    outer->addWidget(missing_, 1);

    content_ = new QWidget(this);
    auto* layout = new QVBoxLayout(content_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildCallBanner());
    pinBar_ = new TalkPinBanner(content_);
    connect(pinBar_, &QAbstractButton::clicked, model_, &TalkThreadModel::tapPin);
    layout->addWidget(pinBar_);
    list_ = new TalkMessageListView(*model_, content_);
    layout->addWidget(list_, 1);
    layout->addWidget(buildBottomBar());
    outer->addWidget(content_, 1);
    // The saved chat links to the assistant's chats along its bottom.
    if (AppData* data = model_->data()) {
        // This widget needs a client and a router, so without AppData savedChips_ stays unset and
        // refresh() checks it before use. It starts hidden, and refresh() shows it once a loaded
        // thread has its saved flag set.
        savedChips_ = new TalkSavedChips(data->client(), data->router(), content_);
        savedChips_->setVisible(false);
        layout->addWidget(savedChips_);
    }
    // A playing note whose bubble scrolled away keeps a small player.
    floatingVideo_ = new TalkFloatingVideo(model_->me(), playback, content_);
    connect(&playback, &TalkVoicePlayback::changed, this, &TalkThreadView::placeFloatingVideo);
    connect(model_, &TalkThreadModel::visibleMediaChanged, this, &TalkThreadView::placeFloatingVideo);

    sheets_ = new SheetHost(this);
    // Forgets what the sheets were opened for. With readersFor_ and readersList_ empty,
    // fillReaders() returns at once and later refreshes leave the readers alone.
    sheets_->setWriteBack([this] {
        readersFor_.reset();
        readersList_.clear();
        openedItem_.reset();
        selectedCall_.reset();
    });
    connectComposer();
    connect(model_, &TalkThreadModel::changed, this, &TalkThreadView::refresh);
    connect(model_, &TalkThreadModel::listChanged, this, &TalkThreadView::refresh);
    connect(model_, &TalkThreadModel::aiProposalChanged, this, &TalkThreadView::showProposal);
    // The user's current call is shared by the whole program and can change without a change in
    // this model. The call banner and the composer's call state depend on it.
    connect(&TalkCalls::shared(), &TalkCalls::changed, this, &TalkThreadView::refresh);
    // This follows focus, unlike the recording rule below: inactive, hidden and suspended states
    // all count as not active for the model, while a recording goes on when another program merely
    // takes the focus.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        model_->setActive(state == Qt::ApplicationActive);
    });
    // A note is never recorded behind the user's back: once no window of the
    // program is on screen (or the session locks) the draft is kept and the
    // recording dropped. Another program taking the focus stops nothing.
    connect(&ScenePhase::shared(), &ScenePhase::changed, this, [this](ScenePhase::Phase phase) {
        if (phase != ScenePhase::Phase::background)
            return;
        // The draft is saved before the recording is dropped, so the written text is kept whatever
        // cancelling does to the composer.
        model_->saveDraft();
        composer_->cancelRecording();
    });
    connect(this, &Screen::appeared, this, [this] {
        // Set before start(), so that from here on both the disappearing screen and the destructor
        // know there is a started model to finish.
        started_ = true;
        model_->start();
    });
    connect(this, &Screen::disappeared, this, [this] {
        composer_->cancelRecording();
        // Waiting attachments stop preparing and their copies go with the
        // screen; the text stays in the kept draft.
        composer_->model().discardAttachments();
        if (started_)
            model_->finish();
    });
    // Fills the texts and visibilities for the first time. Nothing outside can have connected to
    // infoRequested yet, so the information button starts hidden and can show from a later
    // refresh.
    refresh();
}

QWidget* TalkThreadView::buildTitleRow()
{
    auto* row = new QWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(l, 0, s, s);
    layout->setSpacing(int(Theme::Space::xs));
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    title_ = label(QStringLiteral("talk.thread.title"), TypeScale::Style::title2, Theme::text(), row);
    // label() takes a style without a weight, so the bold title font is applied in a second step.
    ThemedText::apply(title_, TypeScale::font(TypeScale::Style::title2, QFont::Bold), Theme::text());
    subtitle_ = label(QStringLiteral("talk.thread.subtitle"), TypeScale::Style::footnote, Theme::textMuted(), row);
    titles->addWidget(title_);
    titles->addWidget(subtitle_);
    layout->addLayout(titles, 1);
    info_ = ScreenToolButton::make(QStringLiteral("talk.info"), QStringLiteral("info.circle"), row);
    // The click is only passed on as the view's own signal. Whoever connects to infoRequested
    // decides what opens, and refresh() hides the button while nobody has.
    connect(info_, &QToolButton::clicked, this, &TalkThreadView::infoRequested);
    call_ = ScreenToolButton::make(QStringLiteral("talk.call"), QStringLiteral("phone"), row);
    connect(call_, &QToolButton::clicked, model_, &TalkThreadModel::startCall);
    more_ = ScreenToolButton::make(QStringLiteral("talk.more"), QStringLiteral("ellipsis.circle"), row);
    // A press opens the menu directly. The button has no click handler here; its entries come from
    // refreshMoreMenu().
    more_->setPopupMode(QToolButton::InstantPopup);
    layout->addWidget(info_);
    layout->addWidget(call_);
    layout->addWidget(more_);
    return row;
}

QWidget* TalkThreadView::buildCallBanner()
{
    callBanner_ = new CallBand(this);
    callBanner_->setObjectName(QStringLiteral("talk.callBanner"));
    auto* layout = new QHBoxLayout(callBanner_);
    layout->setContentsMargins(l, s, l, s);
    layout->setSpacing(s);
    auto* dot = new QLabel(QStringLiteral("●"), callBanner_);
    ThemedText::apply(dot, TypeScale::Style::caption, Theme::success());
    layout->addWidget(dot);
    callText_ = label(QStringLiteral("talk.callBanner.text"), TypeScale::Style::subheadline, Theme::text(), callBanner_);
    layout->addWidget(callText_, 1);
    join_ = new QPushButton(callBanner_);
    join_->setObjectName(QStringLiteral("talk.callBanner.join"));
    // A filled button in the colour of calls under way.
    ZazorButtonRoles::set(join_, ZazorButtonRole::success);
    connect(join_, &QPushButton::clicked, model_, &TalkThreadModel::joinCall);
    layout->addWidget(join_);
    return callBanner_;
}

QWidget* TalkThreadView::buildBottomBar()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("talk.bottomBar"));
    // Kept so that refresh() can disable the whole bar, with the composer and any proposal card in
    // it, while a question to the chat AI runs.
    bottomBar_ = bar;
    auto* layout = new QVBoxLayout(bar);
    layout->setContentsMargins(m, s, m, s);
    layout->setSpacing(6);
    readOnly_ = label(QStringLiteral("talk.readOnly"), TypeScale::Style::footnote, Theme::textMuted(), bar);
    layout->addWidget(readOnly_);
    // The card fills the readable width and stays centred beyond it.
    proposalRow_ = new QWidget(bar);
    auto* proposalLayout = new QHBoxLayout(proposalRow_);
    proposalLayout->setContentsMargins(m, 0, m, 0);
    proposalLayout->addStretch();
    proposalLayout->addStretch();
    layout->addWidget(proposalRow_);
    composer_ = new TalkComposerView(bar);
    composer_->setObjectName(QStringLiteral("talk.composer"));
    composer_->setMaximumWidth(readableWidth);
    composer_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    layout->addWidget(composer_, 0, Qt::AlignHCenter);
    // The menu's actions work on the composer's own model, so the composer has to exist before
    // them.
    menuActions_ = new TalkMessageActions(model_->threadId(), composer_->model(), this);
    return bar;
}

void TalkThreadView::setMedia(std::unique_ptr<MediaCapture> media)
{
    // The view owns the capture device and the composer gets a plain pointer to it, so the object
    // has to live in media_ for as long as the composer may use it.
    media_ = std::move(media);
    composer_->setMedia(media_.get());
}

namespace talk_thread_view {

// Uploads and sends a recorded note; the composer's held-back texts may go
// once it ended, whatever became of it.
QCoro::Task<> sendNote(QPointer<TalkThreadModel> model, QPointer<TalkComposerView> composer, TalkRecordingDraft draft)
{
    if (!model)
        co_return;
    // The same call sends voice and video notes; draft.video tells them apart. All parameters are
    // taken by value because the coroutine's frame must own them across the wait, when the
    // caller's arguments are gone.
    co_await model->notes().send({draft.id, draft.file, draft.seconds, draft.video, draft.replyTo});
    // The user may have left the screen during the upload, so the composer is checked again after
    // the wait.
    if (composer)
        composer->recordingSendEnded();
}

}  // namespace talk_thread_view

namespace talk_thread_view {

// A finished task that says the text was no question. With it the asker in connectComposer() can
// return a task without being a coroutine itself, so none of its captures are needed after it
// returns.
QCoro::Task<TalkComposerModel::AiAskOutcome> notAsked()
{
    co_return TalkComposerModel::AiAskOutcome::NotAsked;
}

QCoro::Task<TalkComposerModel::AiAskOutcome> askChatAi(QPointer<TalkThreadView> view,
                                                      std::shared_ptr<TalkAiQuestion> question, ZazorClient client,
                                                      QString text, TalkAiQuestion::Context context,
                                                      TalkDraftStore::Draft sent)
{
    // The shared pointer keeps the question object alive through the wait even when the view that
    // started it is destroyed.
    const TalkAiQuestion::Result result = co_await TalkAiQuestion::ask(question, client, text, context);
    // The view handles the result before the outcome goes back to the composer's model. If the
    // view has gone, that step is skipped and the caller still gets its outcome.
    if (view)
        view->aiAnswered(result, sent);
    co_return result.outcome;
}

}  // namespace talk_thread_view

// Runs once from build(). Most links here are pairs, one from composer to model and one back, so a
// handler that writes to one side may cause a signal from the other.
void TalkThreadView::connectComposer()
{
    TalkComposerModel& composer = composer_->model();
    // A text addressed to the mascot is a question to the chat AI, not a
    // message of the chat.
    composer.setAiAsker([this](QString body) -> QCoro::Task<TalkComposerModel::AiAskOutcome> {
        const TalkComposerModel& state = composer_->model();
        // Empty when the text does not address the mascot. Otherwise it holds the question to ask,
        // which goes to the chat AI in place of the raw body.
        const std::optional<QString> question =
            TalkMentions::addressedText(body, TalkComposerRules::mascotNames());
        if (!question)
            return talk_thread_view::notAsked();
        // An earlier failure's line would stand over the request now running.
        auto started = [composer = QPointer<TalkComposerModel>(&composer_->model())] {
            if (composer)
                composer->setAiFailed(std::nullopt);
        };
        const TalkAiQuestion::Context context{model_->threadId(), model_->ai(),
                                              state.replyTo() ? std::optional<QString>(state.replyTo()->id)
                                                              : std::nullopt,
                                              state.withCallNotes(), state.withChatHistory(), std::move(started)};
        // What the composer held as the question left: the kept draft goes
        // once the chat AI took it, unless it changed meanwhile.
        TalkDraftStore::Draft sent{state.text(), state.replyTo()};
        return talk_thread_view::askChatAi(QPointer<TalkThreadView>(this), aiQuestion_, model_->client(), *question,
                                           context, std::move(sent));
    });
    composer.setDraftStash([this] { return model_->saveDraft(); });
    // While a question to the chat AI runs, the list shows it thinking at
    // the newest messages, where its answer will appear, and the bottom bar
    // is closed: nothing typed meanwhile could be lost when the question
    // empties the composer. The text field gets its focus back afterwards.
    connect(&composer, &TalkComposerModel::aiSendingChanged, this, [this](bool sending) {
        if (sending)
            refocusComposer_ = composer_->isAncestorOf(QApplication::focusWidget());
        model_->setAiSending(sending);
        // Comes after setAiSending(false), since a field in a disabled bar cannot take the focus.
        // The exchange clears the flag too, so one remembered focus is given back once.
        if (!sending && std::exchange(refocusComposer_, false))
            composer_->focusInput();
    });
    // Texts sent after a note wait behind it in the outbox; a note that is
    // kept for its retry holds the record button.
    composer.setNoteHold({[this](bool video) { model_->notes().stopped(video); }, [this] { model_->notes().abandon(); },
                          [this] { return model_->outbox().draining(); },
                          [this] { return model_->notes().failed().has_value(); }});
    // Store and composer each have their own draft type, so text and reply are copied across.
    // Without a kept draft the result is empty, which differs from a kept draft with empty text.
    composer.setDraftReader([this]() -> std::optional<TalkComposerModel::Draft> {
        const std::optional<TalkDraftStore::Draft> kept = model_->loadDraft();
        if (!kept)
            return std::nullopt;
        return TalkComposerModel::Draft{kept->text, kept->replyTo};
    });
    // A model may come without AppData. The composer then gets no clock, no client source and no
    // control for the user's own models, and refresh() checks aiControl_ for that reason.
    if (AppData* data = model_->data()) {
        composer_->setClock(&data->clock());
        // The user's own models end the chat AI's bar; a change there reads
        // the chat AI's state again.
        const QPointer<TalkThreadModel> model(model_);
        aiControl_ = new TalkPersonalAiControl(TalkAiSession::of(*data), [model]() -> QCoro::Task<> {
            if (model)
                co_await model->reloadAi();
        });
        aiControl_->setFont(TypeScale::font(TypeScale::Style::caption, QFont::DemiBold));
        composer_->aiBar().setTrailing(aiControl_);
        // The signed-in account's client, taken as each request starts: an
        // edit and the message menu's requests reach the service with it.
        const auto client = [data = QPointer<AppData>(data)] { return data->client(); };
        composer.setClientSource(client);
        menuActions_->setClientSource(client);
    }
    // The composer cleared the failure line as the text left.
    connect(composer_, &TalkComposerView::sendTextRequested, &model_->outbox(), &TalkOutbox::deliver);
    connect(composer_, &TalkComposerView::draftChanged, this, [this] {
        // The earlier reply has to be read before setDraft() hands the model the new one, or the
        // two ids below would match. Choosing a reply to m7 when there was none focuses the field;
        // typing on with m7 still set does not.
        const std::optional<QString> before = model_->replyTo() ? std::optional(model_->replyTo()->id) : std::nullopt;
        const std::optional<TalkMessage> reply = composer_->replyTo();
        model_->setEditing(composer_->model().editing());
        model_->setDraft(composer_->text(), reply);
        // A reply chosen in the message menu takes the keyboard to the field;
        // clearing it leaves the focus where it is.
        if (reply && reply->id != before)
            composer_->focusInput();
    });
    connect(composer_, &TalkComposerView::reloadRequested, model_, &TalkThreadModel::reload);
    // The camera's photo or movie joins the composer's files like a picked one.
    connect(composer_, &TalkComposerView::cameraRequested, this, [this] {
        const QPointer<TalkComposerView> composer(composer_);
        // The sheet is parented to the view and deletes itself on closing. Its callback holds the
        // composer weakly because a capture may arrive at any time.
        auto* sheet = new TalkCameraSheet(
            [composer](const QString& path, TalkCameraCapture::Kind) {
                if (composer)
                    composer->model().intake().importCapture(path);
            },
            this);
        sheet->setAttribute(Qt::WA_DeleteOnClose);
        sheet->open();
    });
    connect(composer_, &TalkComposerView::sendFilesRequested, model_, &TalkThreadModel::sendAttachments);
    connect(composer_, &TalkComposerView::attachmentOpened, this, &TalkThreadView::openDraft);
    connect(composer_, &TalkComposerView::noticeChanged, model_, [this](const std::optional<QString>& notice) {
        // refresh() hands the model's notice to the composer, which may report it back here.
        // Writing only a different value keeps the two from passing the same notice round and
        // round.
        if (model_->notice() != notice)
            model_->setNotice(notice);
    });
    connect(composer_, &TalkComposerView::failed, this, [this](const QString& text) {
        // An empty text from the composer means that there is no failure any more, so it becomes
        // an unset value and not an empty failure line.
        model_->setFailed(text.isEmpty() ? std::nullopt : std::optional<QString>(text));
    });
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
    // handle. Voice and video notes share this handler.
    const auto note = [this](const TalkRecordingDraft& draft) { talk_thread_view::sendNote(model_, composer_, draft); };
    connect(composer_, &TalkComposerView::sendVoiceRequested, this, note);
    connect(composer_, &TalkComposerView::sendVideoRequested, this, note);
    // The way back, from model to composer, for drafts that the model changes itself. A draft that
    // brings a reply also takes the keyboard to the field.
    connect(model_, &TalkThreadModel::draftChanged, this, [this] {
        composer_->setDraftText(model_->draftText());
        composer_->setReply(model_->replyTo());
        if (model_->replyTo())
            composer_->focusInput();
    });
    connect(menuActions_, &TalkMessageActions::readersRequested, this, &TalkThreadView::showReaders);
    connect(menuActions_, &TalkMessageActions::itemRequested, this, &TalkThreadView::showItem);
    connect(menuActions_, &TalkMessageActions::reportRequested, this, &TalkThreadView::showReport);
    connect(menuActions_, &TalkMessageActions::threadChanged, model_, &TalkThreadModel::setThread);
    connect(menuActions_, &TalkMessageActions::reloadRequested, model_, &TalkThreadModel::reload);
    connect(menuActions_, &TalkMessageActions::failed, this, [this](const QString& text) { model_->setFailed(text); });
    connect(menuActions_, &TalkMessageActions::aiPromptRequested, this,
            [this](const TalkAiPrompt& prompt) { askAi(prompt); });
    list_->setMenu([this](const TalkMessage& message) {
        // Made anew on each call, so the menu follows the thread, settings, chat AI state and pins
        // as they are when it is asked for.
        TalkMessageMenu::Context context{model_->thread(), model_->config(), model_->ai(), {}, model_->me()};
        for (const TalkThreadRules::Pin& pin : model_->pins())
            context.pinnedIds.append(pin.id);
        return menuActions_->menu(message, context);
    });
    list_->setProposalAnswer(
        [this](const TalkMessage& message, bool accept) { menuActions_->resolveProposal(message, accept); });
    connect(list_, &TalkMessageListView::personRequested, this, &TalkThreadView::showPerson);
    connect(list_, &TalkMessageListView::itemRequested, this, &TalkThreadView::showItem);
    connect(list_, &TalkMessageListView::fileRequested, this, &TalkThreadView::openFile);
    connect(list_, &TalkMessageListView::callRequested, this, &TalkThreadView::showCall);
    connect(list_, &TalkMessageListView::transcriptRequested, this, [this](const TalkMessage& message) {
        // One sheet per note: a second click keeps the one already up.
        askAi(TalkAiPrompt(QString(), message.id), QStringLiteral("transcribe:") + message.id);
    });
}

// Copies the model's whole state into the widgets. It can run at any time and any number of times,
// on each signal of the model, on call changes and on a new language, so each step sets a state
// outright and does not build on the last run.
void TalkThreadView::refresh()
{
    fillReaders();
    const TalkThreadModel& model = *model_;
    const auto& thread = model.thread();
    title_->setText(TalkThreadRules::screenTitle(thread));
    subtitle_->setText(TalkThreadRules::screenSubtitle(thread));
    subtitle_->setVisible(!subtitle_->text().isEmpty());
    // Chat information and calls show where their screens are connected.
    const bool callsHandled = model_->handlesCalls();
    // isSignalConnected() counts receivers of infoRequested. The button's own click, which is
    // forwarded to that signal, is not one, so the button stays hidden until other code listens.
    info_->setVisible(thread.has_value() && isSignalConnected(QMetaMethod::fromSignal(&TalkThreadView::infoRequested)));
    info_->setToolTip(L10n::Talk::Info::title());
    // The button shows only its symbol; a screen reader names it.
    info_->setAccessibleName(L10n::Talk::Info::title());
    call_->setVisible(callsHandled && model.showsCallButton());
    call_->setAccessibleName(L10n::Talk::Call::start());
    more_->setVisible(thread.has_value());
    more_->setAccessibleName(L10n::Talk::more());
    // Must follow the visibility set above, because the menu offers chat information exactly when
    // info_ is to be shown.
    refreshMoreMenu();

    missing_->setVisible(model.missing());
    missing_->setText(L10n::Talk::disabled());
    content_->setVisible(!model.missing());

    const auto call = model.activeCall();
    const auto& current = TalkCalls::shared().current();
    // The banner is for calls the user is not in. While the user is in call A, a thread whose
    // active call is A shows no banner, and a thread with call B does.
    const bool banner = !model.missing() && call && (!current || current->callId != call->id);
    callBanner_->setVisible(banner);
    if (banner) {
        const QString names = TalkText::participantNames(*call, thread->members, model.me());
        callText_->setText(names.isEmpty() ? L10n::Talk::Call::inThisChat() : L10n::Talk::Call::inCall(names));
        join_->setText(L10n::Talk::Call::join());
        // A call that is not active yet still shows its banner, but without the join button. The
        // same goes for a thread that does not allow calls.
        join_->setVisible(callsHandled && thread->canCall && call->status == TalkCallStatus::active);
    }

    const QList<TalkThreadRules::Pin> pins = model.pins();
    // An index into pins, or -1 when there are none, which hides the bar. The bar gets the index
    // and the count, so with three pins and the second shown it receives 1 and 3.
    const int shown = model.shownPin();
    pinBar_->setVisible(shown >= 0);
    if (shown >= 0)
        pinBar_->setPin(pins[shown].text, shown, int(pins.size()));

    // False while no thread is loaded, so the composer is visible during loading and gives way to
    // the notice once a thread that forbids writing arrives.
    const bool readOnly = thread && !thread->canWrite;
    // Writing was taken away: a note being recorded is dropped.
    const std::optional<bool> canWrite = thread ? std::optional<bool>(thread->canWrite) : std::nullopt;
    // Acts when the right changes to false. An unset value, meaning no thread, does not compare
    // equal to false, so a thread that is not loaded drops no recording.
    if (canWrite != canWrite_ && canWrite == false)
        composer_->cancelRecording();
    canWrite_ = canWrite;
    readOnly_->setVisible(readOnly);
    // In a direct chat a missing right to write is taken as a block between the two people, so the
    // hint differs from that of other threads. refreshMoreMenu() reads the same flag for its block
    // entry.
    if (readOnly)
        readOnly_->setText(thread->kind == TalkThreadKind::direct ? L10n::Talk::blockedHint() : L10n::Talk::cantWrite());
    composer_->setVisible(!readOnly);
    bottomBar_->setEnabled(!model.aiSending());
    if (savedChips_)
        savedChips_->setVisible(thread && thread->saved.value_or(false));
    proposalRow_->setVisible(!readOnly && proposal_ != nullptr);
    composer_->setThread(thread);
    composer_->setConfig(model.config());
    composer_->setAi(model.ai());
    if (aiControl_) {
        const auto& ai = model.ai();
        // Without a loaded chat AI state the control gets no settings and an empty list of
        // choices, which replaces whatever it showed before.
        aiControl_->setState(ai ? ai->personalSettings : std::nullopt,
                             ai ? ai->modelChoices.value_or(QList<Components::Schemas::TalkAiModelChoice>())
                                : QList<Components::Schemas::TalkAiModelChoice>());
    }
    composer_->setMe(model.me());
    // Any call of the user counts here, not just one in this thread, unlike the banner above.
    composer_->setCallActive(TalkCalls::shared().current().has_value());
    composer_->setNotice(model.notice());
    placeFloatingVideo();
}

void TalkThreadView::refreshMoreMenu()
{
    const auto& thread = model_->thread();
    if (!thread)
        return;
    QList<MenuAction> actions;
    // isVisibleTo() tells whether the button would show once the screen does. Plain isVisible() is
    // false while the screen itself is hidden, and the entry would then be missing from a menu
    // built early.
    if (info_->isVisibleTo(this))
        actions.append(MenuAction(QStringLiteral("talk.more.info"), L10n::Talk::Info::title(),
                                  [this] { Q_EMIT infoRequested(); })
                           .withSymbol(QStringLiteral("info.circle")));
    actions.append(MenuAction(QStringLiteral("talk.more.mute"), thread->muted ? L10n::Talk::unmute() : L10n::Talk::mute(),
                              [this] { model_->toggleMute(); })
                       .withSymbol(thread->muted ? QStringLiteral("bell") : QStringLiteral("bell.slash")));
    // The entry needs a known other person in a direct chat. canWrite chooses its meaning: true
    // offers to block, marked as destructive, and false offers to unblock.
    if (thread->kind == TalkThreadKind::direct && thread->peer) {
        actions.append(MenuAction(QStringLiteral("talk.more.block"),
                                  thread->canWrite ? L10n::Talk::block() : L10n::Talk::unblock(),
                                  [this] { model_->toggleBlock(); })
                           .withSymbol(QStringLiteral("hand.raised"))
                           .withDestructive(thread->canWrite));
    }
    ActionMenu::attach(more_, actions);
}

void TalkThreadView::showReaders(const TalkMessage& message)
{
    // Stored before the sheet is presented, because fillReaders() needs it while the sheet is
    // being built.
    readersFor_ = message;
    sheets_->present(QStringLiteral("readers:") + message.id, [this]() -> QWidget* {
        auto* sheet = new QWidget;
        sheet->setObjectName(QStringLiteral("talk.readers"));
        auto* layout = new QVBoxLayout(sheet);
        layout->setContentsMargins(l, l, l, l);
        layout->addWidget(label(QStringLiteral("talk.readers.title"), TypeScale::Style::headline, Theme::text(), sheet));
        static_cast<QLabel*>(layout->itemAt(0)->widget())->setText(L10n::string(QStringLiteral("talk.readBy")));
        auto* list = new QListWidget(sheet);
        list->setObjectName(QStringLiteral("talk.readers.list"));
        list->setIconSize(QSize(readerAvatar, readerAvatar));
        list->setSpacing(2);
        // Has to be set before fillReaders(), which returns early without a list. It also lets
        // later refreshes find the open list.
        readersList_ = list;
        fillReaders();
        layout->addWidget(list, 1);
        auto* cancel = new QPushButton(L10n::Talk::cancel(), sheet);
        connect(cancel, &QPushButton::clicked, sheet, [sheet] { SheetHost::dismissSheet(sheet); });
        layout->addWidget(cancel, 0, Qt::AlignRight);
        sheet->setMinimumSize(320, 360);
        return sheet;
    });
}

// The people whose read position covers the message, read again whenever
// the thread's read positions change while the sheet is up.
void TalkThreadView::fillReaders()
{
    // refresh() calls this each time, mostly with no readers sheet open, so it does nothing unless
    // both the list and its message are known.
    if (!readersList_ || !readersFor_)
        return;
    QListWidget* list = readersList_;
    const QList<TalkPerson> readers = TalkThreadRules::readers(model_->thread(), *readersFor_);
    // The list is emptied and built again on each call, so a person whose read position now covers
    // the message appears in member order and not at the end.
    list->clear();
    if (readers.isEmpty())
        list->addItem(L10n::string(QStringLiteral("talk.noReaders")));
    for (const TalkPerson& person : readers) {
        // Passing the list to the item's constructor already adds the row, so there is no
        // addItem() for it.
        auto* row = new QListWidgetItem(TalkContactAvatar::icon(person, readerAvatar), person.name, list);
        row->setData(Qt::UserRole, person.id);
        row->setSizeHint(QSize(0, readerAvatar + int(Theme::Space::s)));
    }
}

void TalkThreadView::setSession(Session* session)
{
    // Used when an item sheet or a proposal card is built. One that is already open keeps what it
    // was built with.
    session_ = session;
}

void TalkThreadView::showItem(const QString& itemId)
{
    // The sheets that talk to the service need AppData and do not open without it. The readers
    // sheet and the preview of a draft work without it.
    AppData* data = model_->data();
    if (!data)
        return;
    openedItem_ = itemId;
    sheets_->present(QStringLiteral("item:") + itemId, [data, itemId, session = session_]() -> QWidget* {
        auto* sheet = new QWidget;
        sheet->setObjectName(QStringLiteral("talk.openedItem"));
        auto* layout = new QVBoxLayout(sheet);
        layout->addWidget(RouteScreens::build(Route::item(itemId), {*data, session.data()}), 1);
        auto* cancel = new QPushButton(L10n::Talk::cancel(), sheet);
        connect(cancel, &QPushButton::clicked, sheet, [sheet] { SheetHost::dismissSheet(sheet); });
        layout->addWidget(cancel, 0, Qt::AlignRight);
        return sheet;
    });
}

void TalkThreadView::showReport(const TalkMessage& message)
{
    AppData* data = model_->data();
    if (!data)
        return;
    sheets_->present(QStringLiteral("report:") + message.id,
                     [data, message]() -> QWidget* { return new TalkReportSheet(data->client(), message); });
}

void TalkThreadView::showPerson(const TalkPerson& person)
{
    AppData* data = model_->data();
    if (!data)
        return;
    // Worked out once, before the sheet opens. A sheet that is already up does not follow later
    // changes of the thread.
    const bool canWrite = TalkThreadRules::personCanWrite(model_->thread(), person, model_->me());
    sheets_->present(QStringLiteral("person:") + person.id, [data, person, canWrite]() -> QWidget* {
        return new TalkPersonSheet(data->client(), data->router(), person, canWrite);
    });
}

void TalkThreadView::showCall(const QString& callId)
{
    AppData* data = model_->data();
    if (!data)
        return;
    selectedCall_ = callId;
    sheets_->present(QStringLiteral("call:") + callId, [data, callId, threadId = model_->threadId()]() -> QWidget* {
        auto* sheet = new QWidget;
        sheet->setObjectName(QStringLiteral("talk.callLibrary"));
        auto* layout = new QVBoxLayout(sheet);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        // Made before the header because the header takes its title from the library, although the
        // header is placed above it in the layout.
        auto* library = new TalkLibraryScreen(*data, threadId, callId, sheet);
        auto* header = new SheetHeader(library->title(), sheet);
        header->addDoneButton(QStringLiteral("talk.callLibrary.done"), [sheet] { SheetHost::dismissSheet(sheet); });
        layout->addWidget(header);
        layout->addWidget(library, 1);
        sheet->setMinimumSize(420, 480);
        return sheet;
    });
}

void TalkThreadView::askAi(const TalkAiPrompt& prompt, const QString& identity)
{
    AppData* data = model_->data();
    if (!data)
        return;
    const QPointer<TalkThreadView> self(this);
    // The key names the sheet in the host. A caller that wants one sheet per subject gives its own
    // identity, such as the one for a note's transcript; otherwise the key comes from the prompt's
    // id.
    const QString shown = identity.isEmpty() ? QStringLiteral("ai:") + prompt.id.toString() : identity;
    sheets_->present(shown, [data, self, prompt, id = model_->threadId()]() -> QWidget* {
        return new TalkAiAskSheet(TalkAiSession::of(*data), id, prompt,
                                  [self](const std::optional<AssistantResult>& proposal) {
                                      // The answer may arrive after the view has gone, so the
                                      // callback checks the weak pointer first.
                                      if (self)
                                          self->aiSent(proposal);
                                  });
    });
}

void TalkThreadView::aiSent(const std::optional<AssistantResult>& proposal)
{
    // An answer without a proposal leaves the present card alone, since setting an empty value
    // would remove it.
    if (proposal)
        model_->setAiProposal(proposal);
    TalkComposerModel& composer = composer_->model();
    // The question went out through the sheet, so a composer text that asks
    // the mascot is spent, whatever the chat AI's state. A message being
    // edited keeps its text: clearing it would throw away the unsaved edit.
    const bool asksMascot =
        TalkMentions::addressedText(composer.text(), TalkComposerRules::mascotNames()).has_value();
    if (asksMascot && !composer.editing())
        composer.setText(QString());
    // Marked before reload() starts, so that this reload already reads the chat AI's state again.
    model_->refreshAiOnNextLoad();
    model_->reload();
}

// Takes the result of a question asked in the composer itself. Questions asked through the sheet
// end in aiSent().
void TalkThreadView::aiAnswered(const TalkAiQuestion::Result& result, const TalkDraftStore::Draft& sent)
{
    // Without a settled result there is nothing to show yet, so failure line, toggles and draft
    // all stay as they are.
    if (!result.settled)
        return;
    TalkComposerModel& composer = composer_->model();
    // Set before the outcome is checked, so that a question that failed shows its reason. An
    // answer without a failure clears an earlier line.
    composer.setAiFailed(result.failure);
    if (result.outcome != TalkComposerModel::AiAskOutcome::Asked)
        return;
    if (result.proposal)
        model_->setAiProposal(result.proposal);
    composer.resetAiToggles();
    // Gets the state from when the question left, not the present one, so that a draft written in
    // the meantime is not thrown away.
    model_->dropSentDraft(sent);
    // The question used one of today's uses: the counts are read again with
    // the reload that follows.
    model_->refreshAiOnNextLoad();
    if (AppData* data = model_->data())
        data->raise(AppData::Revision::talk);
}

namespace talk_thread_view {

// Whatever became of the proposal, its card goes: the outcome was recorded
// by the cards themselves.
QCoro::Task<bool> settleProposal(QPointer<TalkThreadModel> model)
{
    // This runs inside the card's own callback. Clearing the proposal can lead to showProposal()
    // through aiProposalChanged while the card is still at work, which is why the card is deleted
    // later and not at once.
    if (model)
        model->setAiProposal(std::nullopt);
    co_return true;
}

}  // namespace talk_thread_view

// Replaces the card with one for the model's present proposal, or just removes it when there is
// none.
void TalkThreadView::showProposal()
{
    // The cards may still be inside their settle action: the old card is
    // deleted once control is back in the event loop.
    if (proposal_) {
        proposal_->hide();
        proposal_->deleteLater();
        // Cleared at once although the widget still exists, because refresh() shows the proposal
        // row whenever this pointer is set.
        proposal_ = nullptr;
    }
    AppData* data = model_->data();
    const std::optional<AssistantResult>& proposal = model_->aiProposal();
    if (proposal && data) {
        const QPointer<AppData> app(data);
        const QPointer<TalkThreadModel> model(model_);
        proposal_ = new TalkAiProposalCard(
            *data, *proposal,
            [app](const Route& route) {
                if (app)
                    app->router().open(route);
            },
            [model](QString, QList<ResultCardsModel::AppliedTask>) { return talk_thread_view::settleProposal(model); },
            proposalRow_);
        // A proposal about the user's own status opens it with their portrait.
        if (session_ && session_->user())
            proposal_->cards().setUserAvatar(session_->user()->avatar);
        // The row has a margin of m on each side, so card and margins together come to
        // readableWidth.
        proposal_->setMaximumWidth(readableWidth - 2 * m);
        // Index 1 lies between the row's two stretches. An old card that still waits for its
        // deletion moves to index 2, hidden and also between them, so the new card stays centred.
        static_cast<QHBoxLayout*>(proposalRow_->layout())->insertWidget(1, proposal_, 1);
    }
    // Shows or hides the proposal row to match, and hides it as well in a thread the user cannot
    // write in.
    refresh();
}

void TalkThreadView::openFile(const QString& messageId, const Components::Schemas::TalkFile& file)
{
    AppData* data = model_->data();
    if (!data)
        return;
    using Components::Schemas::AttachmentKind;
    composer_->clearFocus();
    if (file.kind == AttachmentKind::image || file.kind == AttachmentKind::video) {
        // Pictures and videos open in a gallery built from the displayed messages, with this file
        // as the starting point. Other kinds get a preview of the single file below.
        TalkGalleryRequest request = TalkThreadMedia::galleryRequest(model_->displayed(), messageId, file);
        sheets_->present(QStringLiteral("gallery:") + request.id.toString(), [data, request]() -> QWidget* {
            auto* gallery = new TalkGalleryView(request, data->client());
            QObject::connect(gallery, &TalkGalleryView::doneRequested, gallery,
                             [gallery] { SheetHost::dismissSheet(gallery); });
            return gallery;
        });
        return;
    }
    sheets_->present(QStringLiteral("file:") + messageId + QLatin1Char('/') + file.id, [data, messageId, file]() -> QWidget* {
        const ZazorClient client = data->client();
        // The preview gets a function and not the content, so the file is fetched when the preview
        // asks for it. The client is copied into it, and neither the view nor AppData is needed by
        // then.
        return new TalkAttachmentPreview(file, false, [client, messageId, id = file.id] {
            return TalkFileStore::cachedTalkFile(client, messageId, id);
        });
    });
}

void TalkThreadView::openDraft(const std::shared_ptr<TalkDraftItem>& item)
{
    composer_->clearFocus();
    sheets_->present(QStringLiteral("draft:") + item->id(), [item]() -> QWidget* {
        // The preview holds the draft only while it loads: a draft removed
        // meanwhile fails its load instead of being kept alive.
        const std::weak_ptr<TalkDraftItem> weak(item);
        return new TalkAttachmentPreview(item->previewFile(), false,
                                         [weak] { return TalkDraftItem::contents(weak.lock()); });
    });
}

void TalkThreadView::placeFloatingVideo()
{
    const TalkVoicePlayback& playback = model_->media().playback();
    // Three things must hold: the player has a video, something is being played, and its bubble is
    // not among the visible ones. The id is tested before it is dereferenced, so the order of the
    // conditions matters.
    const bool shown = floatingVideo_->hasVideo() && playback.id() && !model_->visibleMedia().contains(*playback.id());
    floatingVideo_->setVisible(shown);
    if (!shown)
        return;
    const QSize size = floatingVideo_->sizeHint();
    // Puts the player in the upper right corner of the content. With a content 800 wide and a
    // player 160 wide, x is 640 less the margin.
    floatingVideo_->setGeometry(content_->width() - size.width() - TalkFloatingVideo::margin, TalkFloatingVideo::margin,
                                size.width(), size.height());
    // The player shares its parent with the list and the bars, so it is brought to the front each
    // time to stay above them.
    floatingVideo_->raise();
}

// Needs a loaded thread as well as AppData, since the thread's id is both the sheet's key and its
// subject.
void TalkThreadView::showInfo()
{
    AppData* data = model_->data();
    const std::optional<Components::Schemas::TalkThread>& thread = model_->thread();
    if (!data || !thread)
        return;
    sheets_->present(QStringLiteral("info:") + thread->id,
                     [data, id = thread->id]() -> QWidget* { return TalkInfoSheet::inSheet(*data, id); });
}

void TalkThreadView::dragEnterEvent(QDragEnterEvent* event)
{
    const TalkComposerModel& composer = composer_->model();
    // Judged by the thread and configuration that refresh() last gave the composer. Refusing here
    // shows the user during the drag that files cannot be dropped.
    if (event->mimeData()->hasUrls() && TalkThreadRules::takesFiles(composer.thread(), composer.config()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void TalkThreadView::dropEvent(QDropEvent* event)
{
    // The drag check looked at the thread's rules and at whether there are addresses at all. The
    // intake decides about the files themselves and may still turn the drop down.
    if (composer_->model().intake().acceptDrop(event->mimeData()->urls()))
        event->acceptProposedAction();
    else
        event->ignore();
}

bool TalkThreadView::event(QEvent* event)
{
    // The screen's own texts are set in refresh(), so running it again is enough to translate
    // them.
    if (event->type() == QEvent::LanguageChange)
        refresh();
    // No layout moves the floating player, so it has to be placed again when the size changes. The
    // null check is there because events can reach the view before build() has made the player.
    if ((event->type() == QEvent::Resize || event->type() == QEvent::Show) && floatingVideo_)
        placeFloatingVideo();
    return Screen::event(event);
}
