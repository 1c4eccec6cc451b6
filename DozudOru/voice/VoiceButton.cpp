#include "DozudOru/voice/VoiceButton.h"

#include "DozudOru/app/PushCenter.h"

#include "DozudOru/aisettings/AiSettingsView.h"
#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppPreferences.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/assistant/AssistantModel.h"
#include "DozudOru/assistant/cards/ModerationConsentCard.h"
#include "DozudOru/dump/DumpUpgradeSection.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/models/DeviceModelStore.h"
#include "DozudOru/root/layout/LayoutRows.h"
#include "DozudOru/root/motion/SpringFade.h"
#include "DozudOru/voice/VoiceAssistantSheet.h"
#include "DozudOru/voice/VoiceCaptureModel.h"
#include "DozudOru/voice/VoiceCaptureSetup.h"
#include "DozudOru/voice/VoiceCaptureSheet.h"
#include "DozudOru/voice/VoiceDraftsSheet.h"
#include "DozudOru/voice/VoiceInboxChip.h"
#include "DozudOru/voice/VoiceInboxWorker.h"
#include "DozudOru/voice/VoiceNoticeCard.h"
#include "ZazorKit/assistant/LocalAssistant.h"
#include "ZazorKit/assistant/LocalEdits.h"
#include "ZazorKit/session/Session.h"
#include "ZazorKit/tasks/Calendar.h"
#include "ZazorKit/voice/VoiceCapture.h"
#include "ZazorKit/voice/VoiceDrafts.h"
#include "api/ai/VoiceAssistantReply.h"
#include "api/schema/Schemas/AiEnergyBuyResult.h"
#include "api/items/UtcOffset.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Voice.h"
#include "store/LocalStore.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>
#include <QtGui/QRegion>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <utility>

namespace voice_button {

// The notice and the inbox chip come and go on a spring of 0.5 s, damped
// to 0.85.
constexpr SpringMotion fadeSpring{0.5, 0.85};

// The phrase rules: sentences and clauses of the text, each with the due
// date and repetition it names.
QList<VoiceInboxEntry::Draft> ruleDrafts(const QString& text)
{
    QList<VoiceInboxEntry::Draft> drafts;
    for (const VoiceDrafts::Draft& draft : VoiceDrafts::parse(text, QDateTime::currentDateTime(), Calendar::current()))
        drafts.append(VoiceInboxEntry::Draft::of(draft));
    return drafts;
}

// An edit of a task or a request about habits or goals: more than new tasks.
bool isComplex(const QString& text)
{
    return LocalEdits::action(text).has_value() || LocalAssistant::moduleRequest(text);
}

// How long a notice stays: longer when it has more to say.
int showsFor(const VoiceProcessing::Notice& notice)
{
    if (notice.asksModerationConsent || !notice.saved.isEmpty())
        return 20'000;
    return notice.text.contains(u'\n') ? 6'000 : 3'000;
}

// Lays a widget out after its children, so that each layout measures what
// the children ask for now, not what it cached of them before a change.
// The sheets it holds are windows of their own and are left alone.
void layOutInsideOut(QWidget* widget)
{
    for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isHidden() && !child->isWindow())
            layOutInsideOut(child);
    }
    if (QLayout* layout = widget->layout())
        layout->activate();
}

// A wrapped line of the notice that asks for the width of its text laid out
// unwrapped: a wrapped label otherwise asks for a narrow guess of its own,
// and the card wraps a text that would fit it on one line.
class NoticeLine : public QLabel {
public:
    explicit NoticeLine(QWidget* parent) : QLabel(parent) { setWordWrap(true); }

    QSize sizeHint() const override
    {
        const QMargins margins = contentsMargins();
        const int width = fontMetrics().boundingRect(QRect(0, 0, QWIDGETSIZE_MAX, QWIDGETSIZE_MAX),
                                                     int(alignment()) | Qt::TextExpandTabs, text()).width() +
                          margins.left() + margins.right() + 2 * margin();
        return {width, heightForWidth(width)};
    }
};

// A flat button whose face is the column of lines it holds. A push button
// measures only a text and an icon of its own, so a row of two lines would
// be given the height of one and its lines drawn over each other.
class SavedRowButton : public QPushButton {
public:
    using QPushButton::QPushButton;
    QSize sizeHint() const override { return QWidget::sizeHint(); }
    QSize minimumSizeHint() const override { return QWidget::minimumSizeHint(); }
};

}  // namespace voice_button

VoiceButton::VoiceButton(AppData& data, bool showsRecord, bool showsInbox, QWidget* parent)
    : QWidget(parent),
      data_(data),
      showsInbox_(showsInbox),
      showsRecord_(showsRecord),
      worker_(new VoiceInboxWorker(data, processingServices(),
                                   [] { return qGuiApp->applicationState() == Qt::ApplicationActive; },
                                   [this] { return isBusy(); }, this)),
      card_(new VoiceNoticeCard(this)),
      noticeText_(new voice_button::NoticeLine(card_)),
      savedRows_(new QVBoxLayout),
      consentSlot_(new QVBoxLayout),
      parseAgain_(new QPushButton(L10n::Voice::parseAgain(), card_)),
      models_(new QPushButton(L10n::Voice::configureModels(), card_)),
      chip_(new VoiceInboxChip({[this] { data_.retryFailedVoice(std::nullopt); },
                                [this] { data_.discardFailedVoice(); }, [this] { reviewNextReady(); }},
                               this)),
      captureHost_(new SheetHost(this)),
      reviewHost_(new SheetHost(this)),
      modelsHost_(new SheetHost(this)),
      assistantHost_(new SheetHost(this)),
      hide_(new QTimer(this))
{
    setObjectName(QStringLiteral("voice.button"));
    auto* column = new QVBoxLayout(this);
    // The button is always as large as what it shows, measured once every
    // line of the notice has its size (a wrapped line, a saved row, the
    // consent card): a button sized before that squeezes the card's lines
    // together until something else resizes it.
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::s));

    card_->setObjectName(QStringLiteral("voice.notice"));
    // 320 points of card; the shadow's room comes on top.
    const int blur = VoiceNoticeCard::shadowBlur;
    const int drop = VoiceNoticeCard::shadowDrop;
    card_->setMaximumWidth(320 + 2 * blur);
    auto* inner = new QVBoxLayout(card_);
    inner->setContentsMargins(int(Theme::Space::m) + blur, int(Theme::Space::s) + blur - drop,
                              int(Theme::Space::m) + blur, int(Theme::Space::s) + blur + drop);
    inner->setSpacing(int(Theme::Space::xs));
    noticeText_->setObjectName(QStringLiteral("voice.notice.text"));
    ThemedText::apply(noticeText_, TypeScale::Style::footnote, Theme::text());
    inner->addWidget(noticeText_);
    savedRows_->setContentsMargins(0, 0, 0, 0);
    savedRows_->setSpacing(int(Theme::Space::xs));
    inner->addLayout(savedRows_);
    consentSlot_->setContentsMargins(0, 0, 0, 0);
    inner->addLayout(consentSlot_);
    parseAgain_->setObjectName(QStringLiteral("voice.parseAgain"));
    parseAgain_->setFlat(true);
    parseAgain_->setFont(TypeScale::font(TypeScale::Style::footnote, QFont::DemiBold));
    connect(parseAgain_, &QPushButton::clicked, this, &VoiceButton::parseAgain);
    inner->addWidget(parseAgain_, 0, Qt::AlignLeading);
    models_->setObjectName(QStringLiteral("voice.configureModels"));
    models_->setFlat(true);
    models_->setFont(TypeScale::font(TypeScale::Style::footnote, QFont::DemiBold));
    connect(models_, &QPushButton::clicked, this, &VoiceButton::openModels);
    // Before "Parse again", as the notice lists its follow-ups.
    inner->insertWidget(inner->indexOf(parseAgain_), models_, 0, Qt::AlignLeading);
    // Pushed to the trailing edge by a stretch rather than aligned: an
    // aligned widget's wrapped lines are measured at the full width and come
    // out short.
    auto* trailing = new QHBoxLayout;
    trailing->setContentsMargins(0, 0, 0, 0);
    trailing->addStretch();
    trailing->addWidget(card_);
    column->addLayout(trailing);
    column->addWidget(chip_, 0, Qt::AlignTrailing);
    // Both come and go with a fade; once one has gone the button may have
    // nothing left to show.
    card_->hide();
    cardFade_ = new SpringFade(card_, voice_button::fadeSpring);
    chipFade_ = new SpringFade(chip_, voice_button::fadeSpring);
    for (SpringFade* fade : {cardFade_, chipFade_})
        connect(fade, &SpringFade::landed, this, &VoiceButton::refreshShown);

    if (showsRecord) {
        record_ = new QToolButton(this);
        record_->setObjectName(QStringLiteral("voice.record"));
        record_->setIcon(SymbolTable::icon(u"waveform", Theme::primary()));
        record_->setText(L10n::Voice::record());
        record_->setAccessibleName(L10n::Voice::record());
        record_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        record_->setAutoRaise(true);
        connect(record_, &QToolButton::clicked, this, [this] { startCapture(false, false); });
        column->addWidget(record_, 0, Qt::AlignTrailing);
    }

    hide_->setObjectName(QStringLiteral("voice.notice.hide"));
    hide_->setSingleShot(true);
    connect(hide_, &QTimer::timeout, this, [this] {
        notice_.reset();
        refresh();
    });
    captureHost_->setOnDismiss([this](const QString&) { captureDismissed(); });
    connect(worker_, &VoiceInboxWorker::readyForReview, this, &VoiceButton::openReview);
    connect(worker_, &VoiceInboxWorker::notice, this, &VoiceButton::showNotice);
    // The assistant takes over in a sheet of its own: the chat the cloud
    // answered in, or a new one on this device with the request asked.
    connect(worker_, &VoiceInboxWorker::assistantTakesOver, this, [this](const QString& chatId) {
        QCoro::Task<> opening = openAssistantChat(chatId);
        Q_UNUSED(opening);
    });
    connect(worker_, &VoiceInboxWorker::assistantAsked, this, [this](const QString& text) {
        QCoro::Task<> asking = askAssistant(text);
        Q_UNUSED(asking);
    });
    connect(&data_, &AppData::voiceInboxChanged, this, [this] {
        refresh();
        worker_->processInbox();
    });
    connect(&data_.router(), &AppRouter::changed, this, [this] {
        takeVoiceRequest();
        if (data_.router().voiceInboxRequest() != seenInboxRequest_) {
            seenInboxRequest_ = data_.router().voiceInboxRequest();
            reviewNextReady();
        }
    });
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive)
            return;
        takeVoiceRequest();
        takePushedReview();
    });
    // A click on the "ready for review" notification opens the review.
    connect(&PushCenter::shared(), &PushCenter::pendingVoiceInboxChanged, this, &VoiceButton::takePushedReview);
    seenInboxRequest_ = data_.router().voiceInboxRequest();
    refresh();
    // Captures left waiting by an earlier run are parsed now; a notification
    // clicked before the window was up is answered.
    QTimer::singleShot(0, this, [this] {
        worker_->processInbox();
        takePushedReview();
    });
}

VoiceButton::~VoiceButton() = default;

VoiceProcessing::Services VoiceButton::processingServices()
{
    VoiceProcessing::Services services;
    services.hasNetwork = [this] { return data_.hasNetwork(); };
    services.remoteChosen = [this] {
        return !data_.isLocal() && data_.preferences() && data_.preferences()->aiRemoteDrafts();
    };
    services.modelReady = [this](bool online) {
        return online ? data_.deviceModels().modelReady() : data_.deviceModels().hasActiveModel();
    };
    services.offlinePolicy = [this] { return data_.deviceModels().offlinePolicy(); };
    services.cloud = [this](QString text, std::optional<QString> spaceId,
                            std::optional<QString> itemId) -> QCoro::Task<VoiceAssistantReply> {
        const QDateTime now = QDateTime::currentDateTime();
        const ZazorClient client = data_.client();
        co_return co_await client.aiVoiceDrafts(text, UtcOffset::minutes(QTimeZone::systemTimeZone(), now),
                                                QUuid::createUuid().toString(QUuid::WithoutBraces), spaceId,
                                                itemId);
    };
    services.device = [this](QString text, bool offline) -> QCoro::Task<std::optional<QList<VoiceInboxEntry::Draft>>> {
        QStringList openTasks;
        try {
            for (const Item& item : data_.store().items(LocalStore::Filter::open()))
                openTasks.append(item.title);
        } catch (const std::exception&) {
        }
        const std::optional<QString> stats;
        const QList<LocalMessage> history;
        QPointer<VoiceButton> self(this);
        // A parse answers from the places, people, goals and habits gathered
        // last: only a request handed to the assistant gathers them afresh.
        const LocalAssistant::Context context = data_.localAssistantContext();
        const std::optional<QString> deviceId;
        const std::optional<LocalAssistant::Answer> answer =
            co_await data_.deviceModels().answer(text, openTasks, stats, history, context, deviceId, offline);
        if (!self || !answer)
            co_return std::nullopt;
        QList<VoiceInboxEntry::Draft> drafts;
        for (const VoiceDrafts::Draft& draft : answer->drafts)
            drafts.append(VoiceInboxEntry::Draft::of(draft));
        co_return drafts;
    };
    services.deviceModelName = [this](bool offline) {
        return offline ? data_.deviceModels().activeModelName() : data_.deviceModels().selectedModelTitle();
    };
    services.rules = &voice_button::ruleDrafts;
    services.isComplex = &voice_button::isComplex;
    services.isEdit = [](QString text) { return LocalEdits::action(text).has_value(); };
    services.assistantText = [this](QString text, std::optional<QString> itemId) { return assistantText(text, itemId); };
    return services;
}

QString VoiceButton::assistantText(const QString& text, const std::optional<QString>& itemId) const
{
    if (LocalAssistant::moduleRequest(text))
        return text;
    // A failed read counts as no task.
    std::optional<QString> current;
    QStringList titles;
    try {
        if (itemId) {
            if (const std::optional<Item> item = data_.store().item(*itemId))
                current = item->title;
        }
        for (const Item& item : data_.store().items(LocalStore::Filter::all()))
            titles.append(item.title);
    } catch (const std::exception&) {
    }
    return VoiceCapture::editText(text, current, titles);
}

void VoiceButton::takeVoiceRequest()
{
    AppRouter& router = data_.router();
    if (qGuiApp->applicationState() != Qt::ApplicationActive ||
        router.consumedVoiceRequest() >= router.voiceRequest())
        return;
    router.setConsumedVoiceRequest(router.voiceRequest());
    startCapture(router.voiceWaitsForInput(), router.voiceIsList());
}

bool VoiceButton::isBusy() const
{
    return captureHost_->isPresented() || reviewHost_->isPresented() || modelsHost_->isPresented() ||
           assistantHost_->isPresented();
}

bool VoiceButton::showsAssistant() const
{
    return assistantHost_->isPresented();
}

QCoro::Task<> VoiceButton::openAssistantChat(QString chatId)
{
    const QPointer<VoiceButton> self(this);
    const QPointer<AssistantModel> model(new AssistantModel(data_, data_.client(), this));
    co_await model->openChat(chatId);
    if (self && model)
        showAssistant(model);
}

QCoro::Task<> VoiceButton::askAssistant(QString text)
{
    const QPointer<VoiceButton> self(this);
    // Online, the places, people, goals and habits are gathered afresh for
    // the device's model first; off line the last gathered ones answer.
    const bool offline = !data_.hasNetwork();
    if (!offline) {
        co_await data_.refreshLocalAssistantContext();
        if (!self)
            co_return;
    }
    auto* model = new AssistantModel(data_, data_.client(), this);
    // The device's model answers it, as it was the one to parse it; "Retry"
    // in the chat asks the same words again.
    model->setLastInput(AssistantRetry::Input{text.trimmed(), {}, std::nullopt,
                                              QUuid::createUuid().toString(QUuid::WithoutBraces)});
    model->askOnDevice(text.trimmed(), offline);
    showAssistant(model);
}

void VoiceButton::closeAssistant()
{
    assistantHost_->present(QString(), {});
}

void VoiceButton::showAssistant(AssistantModel* model)
{
    assistantHost_->present(QUuid::createUuid().toString(QUuid::WithoutBraces), [this, model]() -> QWidget* {
        VoiceAssistantSheet::Actions actions;
        actions.done = [this] { closeAssistant(); };
        actions.openSettings = [this] {
            closeAssistant();
            openModels();
        };
        actions.open = [this](Route route) {
            closeAssistant();
            data_.router().open(route);
        };
        return new VoiceAssistantSheet(data_, model, session_, std::move(actions));
    });
}

bool VoiceButton::showsModels() const
{
    return modelsHost_->isPresented();
}

void VoiceButton::openModels()
{
    if (modelsHost_->isPresented())
        return;
    // Once the models are set, a capture left waiting is parsed.
    modelsHost_->setOnDismiss([this](const QString&) { worker_->processInbox(); });
    modelsHost_->present(QStringLiteral("models"), [this]() -> QWidget* {
        return AiSettingsView::sheet(data_, session_, [this] { modelsHost_->present(QString(), {}); });
    });
}

void VoiceButton::startCapture(bool waitForInput, bool isList)
{
    if (captureHost_->isPresented())
        return;
    notice_.reset();
    refresh();
    noteContext(isList);
    pendingCapture_.reset();

    captureHost_->present(QStringLiteral("capture"), [this, waitForInput]() -> QWidget* {
        auto* sheet = new VoiceCaptureSheet(VoiceCaptureSetup::model(data_), [this](QString text) { pendingCapture_ = text; });
        sheet->setModelsSheet(VoiceCaptureSetup::modelsSheet(data_, session_));
        sheet->setSettingsSheet(VoiceCaptureSetup::settingsSheet(data_, session_));
        // Asked from outside (an address) or to type, the take waits for a busy microphone.
        sheet->setWaitsForInput(waitForInput);
        return sheet;
    });
}

void VoiceButton::noteContext(bool isList)
{
    captureSpaceId_ = data_.router().currentSpaceId();
    // The task open on screen goes with the capture, as its context.
    captureItemId_.reset();
    const QList<Route> path = data_.router().currentPath();
    for (auto route = path.crbegin(); route != path.crend(); ++route) {
        if (route->kind() == Route::Kind::item) {
            captureItemId_ = route->id();
            break;
        }
    }
    captureIsList_ = isList;
}

void VoiceButton::captureDismissed()
{
    const std::optional<QString> text = std::exchange(pendingCapture_, std::nullopt);
    if (!text)
        return;
    const QString transcript = captureIsList_ ? VoiceInboxWorker::listText(*text) : *text;
    worker_->enqueue(VoiceInboxEntry(transcript, captureSpaceId_, captureItemId_, captureIsList_,
                                     QDateTime::currentDateTimeUtc()));
}

void VoiceButton::takePushedReview()
{
    PushCenter& push = PushCenter::shared();
    if (!push.pendingVoiceInbox() || qGuiApp->applicationState() != Qt::ApplicationActive)
        return;
    push.setPendingVoiceInbox(false);
    reviewNextReady();
}

void VoiceButton::reviewNextReady()
{
    if (isBusy())
        return;
    const QList<VoiceInboxEntry> ready = data_.voiceReady();
    if (ready.isEmpty())
        return;
    notice_.reset();
    refresh();
    openReview(ready.first().id());
}

void VoiceButton::openReview(QUuid entryId)
{
    const QList<VoiceInboxEntry>& queue = data_.voiceInbox();
    const auto entry = std::find_if(queue.cbegin(), queue.cend(),
                                    [&](const VoiceInboxEntry& queued) { return queued.id() == entryId; });
    if (entry == queue.cend())
        return;
    // A store that cannot be read counts as one without islands.
    QList<Space> spaces;
    try {
        spaces = data_.store().spaces();
    } catch (const std::exception&) {
    }
    // The island in context, else the personal one, else one of a person.
    const std::optional<QString> chosen = VoiceCapture::spaceId(entry->spaceId(), spaces);
    const auto target = std::find_if(spaces.cbegin(), spaces.cend(),
                                     [&](const Space& space) { return chosen && space.id == *chosen; });
    if (target == spaces.cend()) {
        showNotice({entry->drafts().isEmpty()
                  ? L10n::string(QStringLiteral("ai.offline.saved")) + u'\n' + entry->transcript()
                  : L10n::Voice::unavailable(),
              entry->drafts().isEmpty(), false, false},
             std::nullopt);
        return;
    }
    showReview(VoiceReview::of(*entry, target->id, target->name), spaces);
}

void VoiceButton::showReview(const VoiceReview& review, const QList<Space>& spaces)
{
    reviewHost_->present(review.id.toString(), [this, review, spaces]() -> QWidget* {
        VoiceDraftsSheet::Actions actions;
        actions.save = [this](const VoiceReview& shown, QList<VoiceReview::Draft> drafts, QString spaceId) {
            return worker_->save(shown, drafts, spaceId);
        };
        actions.retry = [this, review] { return reparse(review); };
        if (review.entryId)
            actions.discard = [this, review] { discard(review); };
        actions.agreeToModeration = [this] { return allowModeration(); };
        actions.cloudChoices = [this](std::function<QCoro::Task<>()> sortAgain) { return cloudChoices(std::move(sortAgain)); };
        actions.modelsSheet = VoiceCaptureSetup::keysSheet(data_, session_, QStringLiteral("drafts"));
        actions.data = &data_;
        return new VoiceDraftsSheet(review, spaces, actions);
    });
}

QCoro::Task<> VoiceButton::reparse(VoiceReview review)
{
    const QPointer<VoiceButton> self(this);
    const VoiceInboxWorker::Reparsed reparsed = co_await worker_->reparse(review);
    // A review the user closed meanwhile stays closed: the capture waits in
    // the inbox with what the parse wrote into it.
    if (!self || reviewHost_->identity() != review.id.toString())
        co_return;
    switch (reparsed.kind) {
    case VoiceInboxWorker::Reparsed::Kind::unchanged:
        break;
    case VoiceInboxWorker::Reparsed::Kind::closed:
        reviewHost_->present(QString(), {});
        break;
    case VoiceInboxWorker::Reparsed::Kind::replaced: {
        // A store that cannot be read counts as one without islands.
        QList<Space> spaces;
        try {
            spaces = data_.store().spaces();
        } catch (const std::exception&) {
        }
        showReview(*reparsed.review, spaces);
        break;
    }
    }
}

void VoiceButton::discard(const VoiceReview& review)
{
    worker_->remove(review.entryId);
    reviewHost_->present(QString(), {});
}

QWidget* VoiceButton::cloudChoices(std::function<QCoro::Task<>()> sortAgain)
{
    DumpUpgradeSection::Services services(data_.client());
    services.isLocal = data_.isLocal() || !session_;
    Session* session = session_;
    services.buy = [session](qint64 size) -> QCoro::Task<> { co_await session->buyAiEnergy(size, true); };
    const QPointer<AppData> data(&data_);
    services.allowRemoteDrafts = [data] {
        if (data && data->preferences())
            data->preferences()->setAiRemoteDrafts(true);
    };
    return new DumpUpgradeSection(std::move(services), false, std::move(sortAgain));
}

void VoiceButton::showNotice(const VoiceProcessing::Notice& notice, std::optional<QUuid> retryId)
{
    notice_ = notice;
    retryId_ = retryId;
    showConsent(notice.asksModerationConsent);
    // The notice of a capture kept for "Parse again" stays until the user
    // acts on it; the others go after their time.
    if (retryId)
        hide_->stop();
    else
        hide_->start(voice_button::showsFor(notice));
    refresh();
}

void VoiceButton::showSavedRows(const QList<VoiceProcessing::Notice::Saved>& rows)
{
    if (rows == shownRows_)
        return;
    shownRows_ = rows;
    LayoutRows::clear(savedRows_);
    // Each row spans the card: a row aligned to one side would be given the
    // height of its wrapped lines at the card's width, not at its own.
    for (const VoiceProcessing::Notice::Saved& row : rows) {
        QWidget* made = savedRow(row);
        savedRows_->addWidget(made);
        // Shown at once rather than on the next pass of the event loop, so
        // that the card is measured with its rows.
        made->show();
    }
}

QWidget* VoiceButton::savedRow(const VoiceProcessing::Notice::Saved& row)
{
    // One button holds both lines, so that they line up and either opens
    // the task.
    const QString text = L10n::Voice::openItem(row.title);
    auto* open = new voice_button::SavedRowButton(card_);
    open->setObjectName(QStringLiteral("voice.openItem"));
    open->setAccessibleName(text);
    open->setFlat(true);
    open->setCursor(Qt::PointingHandCursor);
    // As tall as its lines at the width it is given (a push button's
    // height is otherwise fixed at its one-line hint).
    open->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    auto* lines = new QVBoxLayout(open);
    lines->setContentsMargins(0, 0, 0, 0);
    // Two points between the link and its island, as tight as a caption.
    lines->setSpacing(int(Theme::Space::xs) / 2);
    auto* link = new QHBoxLayout;
    link->setSpacing(int(Theme::Space::xs));
    auto* arrow = new QLabel(open);
    auto* title = new voice_button::NoticeLine(open);
    title->setText(text);
    ThemedText::apply(title, TypeScale::Style::footnote, Theme::primary());
    const int size = QFontMetrics(title->font()).height();
    arrow->setPixmap(SymbolTable::icon(u"arrow.up.right", Theme::primary()).pixmap(size, size));
    // The symbol before the link's first line; the link, tinted as one,
    // takes the rest of the row and wraps a long title.
    link->addWidget(arrow, 0, Qt::AlignTop);
    link->addWidget(title, 1);
    lines->addLayout(link);
    auto* island = new voice_button::NoticeLine(open);
    island->setText(L10n::Voice::savedInSpace(row.space));
    ThemedText::apply(island, TypeScale::Style::caption, Theme::textMuted());
    island->setObjectName(QStringLiteral("voice.savedInSpace"));
    lines->addWidget(island);
    for (QLabel* label : std::initializer_list<QLabel*>{title, arrow, island})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    const QString id = row.id;
    connect(open, &QPushButton::clicked, this, [this, id] { openSaved(id); });
    return open;
}

void VoiceButton::showConsent(bool asks)
{
    LayoutRows::clear(consentSlot_);
    if (!asks)
        return;
    auto* consent = new ModerationConsentCard([this] { return allowModeration(); }, card_);
    consentSlot_->addWidget(consent);
    // Shown at once, as the saved rows are, so that the card is measured
    // with it.
    consent->show();
}

QCoro::Task<bool> VoiceButton::allowModeration()
{
    const ZazorClient client = data_.client();
    try {
        co_await client.aiConsent(ModerationFallbacks::consentId());
    } catch (const std::exception&) {
        co_return false;
    }
    co_return true;
}

void VoiceButton::openSaved(const QString& itemId)
{
    notice_.reset();
    refresh();
    data_.router().open(Route::item(itemId));
}

void VoiceButton::parseAgain()
{
    const std::optional<QUuid> retry = std::exchange(retryId_, std::nullopt);
    notice_.reset();
    refresh();
    const QList<VoiceInboxEntry>& queue = data_.voiceInbox();
    if (retry && std::any_of(queue.cbegin(), queue.cend(), [&](const VoiceInboxEntry& e) { return e.id() == *retry; })) {
        data_.retryFailedVoice(QList<QUuid>{*retry});
        return;
    }
    // The entry went (handled, or dropped): the last request is asked anew.
    if (const std::optional<VoiceInboxEntry>& last = worker_->lastEntry())
        worker_->enqueue(VoiceInboxEntry(last->transcript(), last->spaceId(), last->itemId(), last->isList(),
                                         QDateTime::currentDateTimeUtc()));
}

void VoiceButton::refresh()
{
    // Going, the card and the chip keep what they last said while they fade.
    cardFade_->setShown(notice_.has_value());
    if (notice_) {
        noticeText_->setText(notice_->text);
        showSavedRows(notice_->saved);
        parseAgain_->setVisible(notice_->retriesVoice && (retryId_ || worker_->lastEntry()));
        models_->setVisible(notice_->opensModels);
    }
    const QList<VoiceInboxEntry>& queue = data_.voiceInbox();
    const bool parsing = std::any_of(queue.cbegin(), queue.cend(), [](const VoiceInboxEntry& entry) {
        return entry.state() == VoiceInboxEntry::State::parsing;
    });
    const qint64 ready = data_.voiceReady().size();
    const qint64 failed = data_.voiceFailed().size();
    const bool chipShows = (showsInbox_ || showsRecord_) && !queue.isEmpty() && (ready > 0 || parsing || failed > 0);
    // Before the counts, which would show the chip at once rather than
    // from nothing.
    chipFade_->setShown(chipShows);
    if (chipShows)
        chip_->setCounts(ready, parsing, failed);
    refreshShown();
}

void VoiceButton::refreshShown()
{
    setVisible(card_->isVisibleTo(this) || chip_->isVisibleTo(this) || record_);
    // Measured now rather than over the next passes of the event loop (one
    // layout at a time, from the inside out), so that the host places it
    // at its size before it is drawn.
    voice_button::layOutInsideOut(this);
    fitMask();
}

bool VoiceButton::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    // Laid out anew (a part came, went or took another size): the clicks
    // follow what shows.
    if (event->type() == QEvent::LayoutRequest)
        fitMask();
    return handled;
}

void VoiceButton::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitMask();
    Q_EMIT resized();
}

void VoiceButton::fitMask()
{
    // Laid over the window's corner, the button takes clicks only where it
    // shows something: beside and between its parts lies the screen.
    QRegion shown;
    for (const QWidget* part : {static_cast<QWidget*>(card_), static_cast<QWidget*>(chip_), static_cast<QWidget*>(record_)}) {
        if (part && part->isVisibleTo(this))
            shown += part->geometry();
    }
    setMask(shown);
}
