/*
 * Builds the dark full-window call view once, then keeps it in step with the call controller by
 * re-reading that controller's state. Button clicks and menu picks go to the controller, and its
 * changed signal leads back to refresh(), which updates the widgets and ends in refreshPanel().
 * The screen's own state is small: the open panel, the focused person, the muted-hint flags, the
 * last seen tile ids and the cached audio device names. The widgets must all exist before the
 * first refresh(), since it uses them without null checks. Appearing and disappearing bracket the
 * timed hint and the keep-awake request.
 */
#include "DozudOru/calls/TalkCallScreen.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/calls/TalkCallRoundButton.h"
#include "DozudOru/calls/TalkCallScreenRules.h"
#include "DozudOru/calls/TalkCallStage.h"
#include "DozudOru/calls/TalkCalls.h"
#include "DozudOru/calls/TalkRecordingControls.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "ZazorKit/routes/Route.h"
#include "design-system/PaintedFill.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ZazorStyle.h"
#include "design-system/ui/RoundedFill.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Talk.h"
#include "platform/clock/Clock.h"
#include "platform/power/SleepInhibitor.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace talk_call_screen {

// The one stage colour, used by the constructor's declared fill and by paintEvent(), so both must
// keep reading it from here.
const QColor background = QColor::fromRgbF(0.11f, 0.086f, 0.07f);
constexpr int sideInset = 20;
constexpr int stageInset = 16;
constexpr int bottomInset = 24;

// Makes a flat icon-only button. The fixed size is the click area and the glyph is smaller, taken
// from the type style. The pixmap is drawn in white, so it suits only dark surfaces and does not
// follow the palette. With no text on the button, the label has to serve both as accessible name
// and as tooltip.
QToolButton* symbolButton(QWidget* parent, const QString& name, const QString& symbol, QSize size,
                          TypeScale::Style style, const QString& label)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setAutoRaise(true);
    button->setFixedSize(size);
    const int glyph = TypeScale::size(style);
    button->setIconSize(QSize(glyph, glyph));
    button->setIcon(QIcon(SymbolTable::pixmap(symbol, glyph, Qt::white)));
    button->setAccessibleName(label);
    button->setToolTip(label);
    return button;
}

// A small chevron that opens a menu of devices.
QToolButton* menuButton(QWidget* parent, const QString& name, const QString& label)
{
    QToolButton* button = symbolButton(parent, name, QStringLiteral("chevron.up"), QSize(36, 44),
                                       TypeScale::Style::caption, label);
    // InstantPopup opens the menu on press, with no separate click action. The menu starts empty;
    // each caller fills it from aboutToShow, so the devices listed are those known at that moment.
    button->setPopupMode(QToolButton::InstantPopup);
    ZazorStyle::setMenuArrow(button, ZazorStyle::MenuArrow::none);
    button->setMenu(new QMenu(button));
    return button;
}

// A capsule that holds a menu chevron and its round button side by side.
QWidget* group(QWidget* parent, const QString& name)
{
    // White over the dark stage, whatever the appearance.
    auto* made = new RoundedFill(DynamicColor(QStringLiteral("#FFFFFF"), QStringLiteral("#FFFFFF"), 0.1), 0, parent);
    made->setObjectName(name);
    // The row has no margins or spacing, so the chevron and the round button touch. Callers add
    // their children through layout().
    auto* row = new QHBoxLayout(made);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    return made;
}

// A plain entry: the menus pick a device, the panel's label names the one in
// use.
QAction* entry(QMenu* menu, const QString& name, const QString& text, std::function<void()> pick)
{
    QAction* action = menu->addAction(text);
    action->setObjectName(name);
    // The menu is the context object and the action's parent, so clearing the menu deletes the
    // action together with this connection and the stored callback.
    QObject::connect(action, &QAction::triggered, menu, [pick = std::move(pick)] { pick(); });
    return action;
}

}  // namespace talk_call_screen

using Kind = TalkCalls::Status::Kind;

// Delegates with the system-wide inhibitor; the other constructor takes one from the caller and
// does all the building.
TalkCallScreen::TalkCallScreen(TalkCalls& calls, AppData& data, QWidget* parent)
    : TalkCallScreen(calls, data, SleepInhibitor::system(), parent)
{
}

// Builds the rows from top to bottom, connects the signals, then runs the first refresh(). The
// inhibitor is only held by reference, so it must outlive the screen.
TalkCallScreen::TalkCallScreen(TalkCalls& calls, AppData& data, SleepInhibitor& inhibitor, QWidget* parent)
    : Screen(parent), calls_(calls), data_(data), awake_(inhibitor)
{
    using namespace talk_call_screen;
    setObjectName(QStringLiteral("talk.callScreen"));
    const QString stage = talk_call_screen::background.name();
    // The same colour is given for both appearances, so the stage stays dark in a light theme too.
    PaintedFill::declare(this, DynamicColor(stage, stage));
    setMinimumSize(420, 560);
    QPalette palette = this->palette();
    // Children inherit this palette, which makes plain labels such as the title readable on the
    // dark stage. The panel sets its own palette again because it has a themed background.
    palette.setColor(QPalette::WindowText, Qt::white);
    palette.setColor(QPalette::Text, Qt::white);
    setPalette(palette);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, int(Theme::Space::l), 0, bottomInset);
    layout->setSpacing(int(Theme::Space::l));
    auto* header = new QWidget(this);
    buildHeader(header);
    layout->addWidget(header);
    recording_ = new TalkRecordingControls(calls_, this);
    auto* recordingRow = new QHBoxLayout;
    recordingRow->setContentsMargins(sideInset, 0, sideInset, 0);
    recordingRow->addWidget(recording_);
    layout->addLayout(recordingRow);
    stage_ = new TalkCallStage(this);
    auto* stageRow = new QHBoxLayout;
    stageRow->setContentsMargins(stageInset, 0, stageInset, 0);
    stageRow->addWidget(stage_);
    // The stretch of 1 gives all spare height to the stage; the other rows keep their natural
    // height.
    layout->addLayout(stageRow, 1);
    incoming_ = buildIncoming();
    layout->addWidget(incoming_, 0, Qt::AlignHCenter);
    hint_ = buildHint();
    auto* hintRow = new QHBoxLayout;
    hintRow->setContentsMargins(stageInset, 0, stageInset, 0);
    hintRow->addWidget(hint_);
    layout->addLayout(hintRow);
    bar_ = buildControlBar();
    layout->addWidget(bar_, 0, Qt::AlignHCenter);
    // The panel is not added to the layout. It is an overlay over the whole screen, sized by
    // refreshPanel() and resizeEvent().
    panelView_ = buildPanel();

    connect(stage_, &TalkCallStage::focusToggled, this, &TalkCallScreen::toggleFocus);
    connect(&calls_, &TalkCalls::changed, this, &TalkCallScreen::refresh);
    // A scene change weighs the keep-awake again and names the devices anew
    // (another program may have taken or given one meanwhile).
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this] {
        updateAwake();
        refreshAudioDevices();
    });
    connect(&data_, &AppData::revisionChanged, this, [this](AppData::Revision which) {
        // Other revisions are ignored. A new call revision becomes the task's id, which is what
        // ties the fetch below to it.
        if (which == AppData::Revision::call)
            setTaskId(QStringLiteral("refresh"), data_.revision(AppData::Revision::call));
    });
    // The call record of the service, fetched again whenever the call
    // revision moves; a failed fetch changes nothing.
    addAppearanceTask(QStringLiteral("refresh"), [this](TaskGuard guard) -> QCoro::Task<> {
        // Without a current call or a client there is nothing to ask for, and both are
        // dereferenced just below.
        if (!calls_.current() || !calls_.client)
            co_return;
        // The client and the call id are copied before the wait, because the controller may drop
        // or replace the current call while the request is under way.
        const ZazorClient client = *calls_.client;
        const QString callId = calls_.current()->callId;
        Components::Schemas::TalkCall record;
        try {
            record = co_await client.talkCall(callId);
        } catch (const std::exception&) {
            co_return;
        }
        // The guard is tested after the wait, so an answer that arrives once the task is no longer
        // valid does not reach the controller.
        if (guard)
            calls_.handleCallUpdate(record);
    });
    setTaskId(QStringLiteral("refresh"), data_.revision(AppData::Revision::call));
    // Must stay last: it touches the widgets of every build step above.
    refresh();
}

TalkCallScreen::~TalkCallScreen() = default;

// Fills the header row: title over status on the left, then the output menu, the people button and
// minimise. The text column has the stretch, which pushes the buttons to the right edge.
void TalkCallScreen::buildHeader(QWidget* header)
{
    using namespace talk_call_screen;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(sideInset, 0, sideInset, 0);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    title_ = new QLabel(header);
    title_->setObjectName(QStringLiteral("talk.call.title"));
    title_->setFont(TypeScale::font(TypeScale::Style::headline));
    status_ = new QLabel(header);
    status_->setObjectName(QStringLiteral("talk.call.status"));
    ThemedText::apply(status_, TypeScale::Style::subheadline,
                      DynamicColor(QStringLiteral("#FFFFFF"), QStringLiteral("#FFFFFF"), 0.7));
    status_->setWordWrap(true);
    column->addWidget(title_);
    column->addWidget(status_);
    row->addLayout(column, 1);
    outputMenu_ = menuButton(header, QStringLiteral("talk.call.outputMenu"), L10n::Talk::Call::output());
    connect(outputMenu_->menu(), &QMenu::aboutToShow, this, [this] { fillOutputs(outputMenu_->menu()); });
    people_ = symbolButton(header, QStringLiteral("talk.call.people"), QStringLiteral("person.2"), QSize(44, 44),
                           TypeScale::Style::body, L10n::Talk::membersTitle());
    connect(people_, &QToolButton::clicked, this, [this] { setPanel(CallPanel::people); });
    QToolButton* minimize = symbolButton(header, QStringLiteral("talk.call.minimize"), QStringLiteral("chevron.down"),
                                         QSize(44, 44), TypeScale::Style::title3, L10n::Talk::Call::minimize());
    // Only tells the controller to minimise; the call is not ended and this screen does not hide
    // itself here.
    connect(minimize, &QToolButton::clicked, this, [this] { calls_.setMinimized(true); });
    row->addWidget(outputMenu_);
    row->addWidget(people_);
    row->addWidget(minimize);
}

// The decline and accept pair for an incoming call. refresh() shows it in place of the control
// bar, so the two are not visible together.
QWidget* TalkCallScreen::buildIncoming()
{
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("talk.call.incoming"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(48);
    auto* decline = new TalkCallRoundButton(QStringLiteral("talk.decline"), QSize(64, 64), box);
    decline->setSymbol(QStringLiteral("phone.down.fill"));
    decline->setFill(TalkCallRoundButton::onStage(Theme::danger()));
    decline->setAccessibleName(L10n::Talk::Call::decline());
    decline->setToolTip(decline->accessibleName());
    // Declining uses the same controller operation as the hang-up button in the bar; there is no
    // separate decline call.
    connect(decline, &QAbstractButton::clicked, this, [this] { calls_.hangUp(); });
    auto* accept = new TalkCallRoundButton(QStringLiteral("talk.accept"), QSize(64, 64), box);
    accept->setSymbol(QStringLiteral("phone.fill"));
    accept->setFill(TalkCallRoundButton::onStage(Theme::success()));
    accept->setAccessibleName(L10n::Talk::Call::accept());
    accept->setToolTip(accept->accessibleName());
    connect(accept, &QAbstractButton::clicked, this, [this] { calls_.answer(); });
    row->addWidget(decline);
    row->addWidget(accept);
    return box;
}

// Builds the reminder that the microphone is off. Its visibility is decided in refresh() through
// showsMutedHint(), not here.
QWidget* TalkCallScreen::buildHint()
{
    using namespace talk_call_screen;
    auto* box = new RoundedFill(DynamicColor(QStringLiteral("#FFFFFF"), QStringLiteral("#FFFFFF"), 0.12), 12, this);
    box->setObjectName(QStringLiteral("talk.call.mutedHint"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(int(Theme::Space::m), 0, 0, 0);
    auto* text = new QLabel(L10n::Talk::Call::mutedHint(), box);
    text->setFont(TypeScale::font(TypeScale::Style::footnote));
    text->setWordWrap(true);
    QToolButton* close = symbolButton(box, QStringLiteral("talk.call.mutedHint.close"), QStringLiteral("xmark"),
                                      QSize(44, 44), TypeScale::Style::footnote, L10n::Common::done());
    connect(close, &QToolButton::clicked, this, [this] {
        // The dismissal is this screen's own state, unknown to the controller, so refresh() has to
        // be called by hand to hide the hint.
        dismissedMutedHint_ = true;
        refresh();
    });
    row->addWidget(text, 1);
    row->addWidget(close);
    return box;
}

// Builds the bottom bar. Symbols and labels of the microphone and camera buttons are left out here
// because they depend on the call's state; refresh() sets them.
QWidget* TalkCallScreen::buildControlBar()
{
    using namespace talk_call_screen;
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("talk.call.controls"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);

    micGroup_ = group(box, QStringLiteral("talk.call.micGroup"));
    QToolButton* inputs = menuButton(micGroup_, QStringLiteral("talk.call.inputMenu"), L10n::Talk::Call::microphone());
    connect(inputs->menu(), &QMenu::aboutToShow, this, [this, inputs] { fillInputs(inputs->menu()); });
    mic_ = new TalkCallRoundButton(QStringLiteral("talk.call.mic"), QSize(48, 48), micGroup_);
    connect(mic_, &QAbstractButton::clicked, this, [this] {
        // The toggle comes first so that refresh() reads the new microphone state. Using the
        // button also counts as dismissing the hint, even if the hint has not been shown yet.
        calls_.toggleMic();
        dismissedMutedHint_ = true;
        refresh();
    });
    micGroup_->layout()->addWidget(inputs);
    micGroup_->layout()->addWidget(mic_);

    cameraGroup_ = group(box, QStringLiteral("talk.call.cameraGroup"));
    cameraMenu_ = menuButton(cameraGroup_, QStringLiteral("talk.call.cameraMenu"), L10n::Talk::Call::cameraDevice());
    connect(cameraMenu_->menu(), &QMenu::aboutToShow, this, [this] { fillCameras(cameraMenu_->menu()); });
    camera_ = new TalkCallRoundButton(QStringLiteral("talk.call.camera"), QSize(48, 48), cameraGroup_);
    // No refresh() here: the click changes nothing held by the screen, so the update comes through
    // the controller's changed signal.
    connect(camera_, &QAbstractButton::clicked, this, [this] { calls_.toggleCamera(); });
    cameraGroup_->layout()->addWidget(cameraMenu_);
    cameraGroup_->layout()->addWidget(camera_);

    devices_ = new TalkCallRoundButton(QStringLiteral("talk.call.devices"), QSize(48, 48), box);
    devices_->setSymbol(QStringLiteral("slider.horizontal.3"));
    devices_->setAccessibleName(L10n::Talk::Call::devices());
    connect(devices_, &QAbstractButton::clicked, this, [this] { setPanel(CallPanel::devices); });
    auto* chat = new TalkCallRoundButton(QStringLiteral("talk.call.chat"), QSize(48, 48), box);
    chat->setSymbol(QStringLiteral("bubble.left"));
    chat->setAccessibleName(L10n::Talk::Call::chat());
    connect(chat, &QAbstractButton::clicked, this, &TalkCallScreen::openCallChat);
    auto* hangUp = new TalkCallRoundButton(QStringLiteral("talk.call.hangup"), QSize(52, 48), box);
    hangUp->setSymbol(QStringLiteral("phone.down.fill"));
    hangUp->setFill(TalkCallRoundButton::onStage(Theme::danger()));
    hangUp->setAccessibleName(L10n::Talk::Call::hangup());
    connect(hangUp, &QAbstractButton::clicked, this, [this] { calls_.hangUp(); });
    // The element type is spelled out because a braced list of different pointer types has no
    // common type to deduce.
    for (QWidget* item : std::initializer_list<QWidget*>{micGroup_, cameraGroup_, devices_, chat, hangUp})
        row->addWidget(item);
    // Only buttons with a fixed label get their tooltip here. The microphone and camera labels
    // flip with their state, so refresh() renews their tooltips.
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{devices_, chat, hangUp})
        button->setToolTip(button->accessibleName());
    return box;
}

// Builds the overlay with its two pages, people and devices, and leaves it hidden. refreshPanel()
// picks the page and fills in its content.
QWidget* TalkCallScreen::buildPanel()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("talk.call.panel"));
    // Without its own background fill the call view would show through, since the panel lies on
    // top of it.
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Theme::background().current());
    palette.setColor(QPalette::WindowText, Theme::text().current());
    palette.setColor(QPalette::Text, Theme::text().current());
    panel->setPalette(palette);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(int(Theme::Space::xl), int(Theme::Space::l), int(Theme::Space::xl), int(Theme::Space::l));
    auto* top = new QHBoxLayout;
    panelTitle_ = new QLabel(panel);
    panelTitle_->setFont(TypeScale::font(TypeScale::Style::headline));
    auto* done = new QPushButton(L10n::Common::done(), panel);
    done->setObjectName(QStringLiteral("talk.call.panel.done"));
    done->setDefault(true);
    connect(done, &QPushButton::clicked, this, [this] { setPanel(std::nullopt); });
    top->addWidget(panelTitle_, 1);
    top->addWidget(done);
    layout->addLayout(top);

    panelPages_ = new QStackedWidget(panel);
    peopleList_ = new QWidget(panelPages_);
    peopleList_->setObjectName(QStringLiteral("talk.call.panel.people"));
    new QVBoxLayout(peopleList_);
    peopleList_->layout()->setAlignment(Qt::AlignTop);

    auto* devicesPage = new QWidget(panelPages_);
    devicesPage->setObjectName(QStringLiteral("talk.call.panel.devices"));
    auto* form = new QVBoxLayout(devicesPage);
    form->setAlignment(Qt::AlignTop);
    auto heading = [devicesPage](const QString& text) {
        auto* label = new QLabel(text, devicesPage);
        label->setFont(TypeScale::font(TypeScale::Style::footnote, QFont::DemiBold));
        return label;
    };
    // Makes a text button that shows the present choice and opens a menu. Like the chevrons, its
    // menu is empty until aboutToShow fills it.
    auto valueMenu = [devicesPage](const QString& name) {
        auto* button = new QToolButton(devicesPage);
        button->setObjectName(name);
        button->setPopupMode(QToolButton::InstantPopup);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        // A form's menu row: its words and arrow, not a square bevel.
        button->setAutoRaise(true);
        button->setMenu(new QMenu(button));
        return button;
    };
    form->addWidget(heading(L10n::Talk::Call::sound()));
    inputValue_ = valueMenu(QStringLiteral("talk.call.panel.input"));
    connect(inputValue_->menu(), &QMenu::aboutToShow, this, [this] { fillInputs(inputValue_->menu()); });
    outputValue_ = valueMenu(QStringLiteral("talk.call.panel.output"));
    connect(outputValue_->menu(), &QMenu::aboutToShow, this, [this] { fillOutputs(outputValue_->menu()); });
    form->addWidget(inputValue_);
    form->addWidget(outputValue_);
    cameraSection_ = new QWidget(devicesPage);
    auto* cameraForm = new QVBoxLayout(cameraSection_);
    cameraForm->setContentsMargins(0, int(Theme::Space::m), 0, 0);
    // Heading and value button are created as children of the page, but adding them to this layout
    // moves them into cameraSection_. Hiding the section therefore hides them too.
    cameraForm->addWidget(heading(L10n::Talk::Call::cameraDevice()));
    cameraValue_ = valueMenu(QStringLiteral("talk.call.panel.camera"));
    connect(cameraValue_->menu(), &QMenu::aboutToShow, this, [this] { fillCameras(cameraValue_->menu()); });
    // Takes the place of the camera menu when there is no camera to choose; refreshPanel() shows
    // exactly one of the two.
    noCamera_ = new QLabel(L10n::Talk::Call::systemDefault(), cameraSection_);
    cameraForm->addWidget(cameraValue_);
    cameraForm->addWidget(noCamera_);
    form->addWidget(cameraSection_);
    panelNotice_ = new QLabel(devicesPage);
    panelNotice_->setObjectName(QStringLiteral("talk.call.panel.notice"));
    panelNotice_->setWordWrap(true);
    ThemedText::apply(panelNotice_, TypeScale::Style::body, Theme::danger());
    form->addWidget(panelNotice_);
    // The order matters: people becomes index 0 and devices index 1, and refreshPanel() selects
    // the devices page by that number.
    panelPages_->addWidget(peopleList_);
    panelPages_->addWidget(devicesPage);
    layout->addWidget(panelPages_, 1);
    panel->hide();
    return panel;
}

// ---- Menus ----------------------------------------------------------------------------

void TalkCallScreen::fillInputs(QMenu* menu)
{
    using talk_call_screen::entry;
    menu->clear();
    // A choice names the new device at once, in the panel and the menu.
    entry(menu, QStringLiteral("talk.call.input.default"), L10n::Talk::Call::systemDefault(), [this] {
        // No value stands for the system default; a named device is passed by its uid.
        calls_.selectAudioInput(std::nullopt);
        refreshAudioDevices();
    });
    for (const TalkCalls::AudioInput& input : calls_.audioInputs()) {
        // The uid is copied into the callback because the loop variable is gone by the time the
        // user picks an entry.
        entry(menu, QStringLiteral("talk.call.input.") + input.uid, input.portName, [this, uid = input.uid] {
            calls_.selectAudioInput(uid);
            refreshAudioDevices();
        });
    }
}

// The counterpart of fillInputs() for loudspeakers and headsets; outputs use the same AudioInput
// type.
void TalkCallScreen::fillOutputs(QMenu* menu)
{
    using talk_call_screen::entry;
    menu->clear();
    entry(menu, QStringLiteral("talk.call.output.default"), L10n::Talk::Call::systemDefault(), [this] {
        calls_.selectAudioOutput(std::nullopt);
        refreshAudioDevices();
    });
    for (const TalkCalls::AudioInput& output : calls_.audioOutputs()) {
        entry(menu, QStringLiteral("talk.call.output.") + output.uid, output.portName, [this, uid = output.uid] {
            calls_.selectAudioOutput(uid);
            refreshAudioDevices();
        });
    }
}

// Unlike the audio menus this one has no default entry and does not call refreshAudioDevices(),
// which reads only the audio names.
void TalkCallScreen::fillCameras(QMenu* menu)
{
    using talk_call_screen::entry;
    menu->clear();
    for (const CallCamera& camera : calls_.cameras()) {
        entry(menu, QStringLiteral("talk.call.camera.") + camera.id, camera.name,
              [this, uid = camera.id] { calls_.selectCamera(uid); });
    }
}

// ---- State ----------------------------------------------------------------------------

void TalkCallScreen::setPanel(std::optional<CallPanel> panel)
{
    panel_ = panel;
    refreshPanel();
}

// The stage says whether the clicked tile was already focused. Clicking "a" while it is not
// focused makes it the focused person; clicking it again arrives with wasFocused true and clears
// the focus.
void TalkCallScreen::toggleFocus(const QString& id, bool wasFocused)
{
    focusedPerson_ = wasFocused ? std::nullopt : std::optional<QString>(id);
    stage_->setFocusedPerson(focusedPerson_);
}

void TalkCallScreen::openCallChat()
{
    if (!calls_.current())
        return;
    // Copied before minimising, as current() refers to state of the controller that the next call
    // may change.
    const QString threadId = calls_.current()->threadId;
    calls_.setMinimized(true);
    data_.router().open(Route::talkThread(threadId));
}

bool TalkCallScreen::showsMutedHint() const
{
    // Needs all three: the wait in restartHintTask() has run out, the microphone is still off, and
    // the user has neither closed the hint nor pressed the microphone button.
    return mutedHint_ && !calls_.micOn() && !dismissedMutedHint_;
}

// Drops the focus when the focused person has left. With tiles a, b, c and focus on b, a change to
// a, c clears it; focus on a would stay. Only ids and their order are compared, so a mere mute
// change ends at the early return.
void TalkCallScreen::followTiles()
{
    QStringList ids;
    for (const TalkCalls::Tile& tile : calls_.tiles())
        ids.append(tile.id);
    if (ids == tileIds_)
        return;
    tileIds_ = ids;
    if (focusedPerson_ && !ids.contains(*focusedPerson_)) {
        focusedPerson_.reset();
        stage_->setFocusedPerson(std::nullopt);
    }
}

// Starts the five-second wait for the muted hint when its condition changes. refresh() calls this
// often, so an unchanged key must return early or the wait would begin again each time.
void TalkCallScreen::restartHintTask()
{
    const bool key = TalkCallScreenRules::mutedHintKey(calls_.status(), int(calls_.tiles().size()));
    // hintKey_ is optional so that the first result counts as a change: an empty value equals
    // neither true nor false.
    if (hintKey_ == key)
        return;
    hintKey_ = key;
    // The key is already stored at this point, although no wait was started. appear() makes up for
    // that by resetting it.
    if (!isAppeared())
        return;
    tasks().start(QStringLiteral("mutedHint"), [this, key](TaskGuard guard) -> QCoro::Task<> {
        if (!key)
            co_return;
        co_await data_.clock().sleep(std::chrono::seconds(5));
        if (!guard)
            co_return;
        // The refresh() that follows calls restartHintTask() again; with the key unchanged it
        // returns at once and starts no second wait.
        mutedHint_ = true;
        refresh();
    });
}

// Copies the controller's state into the widgets. It may run at any time after construction, also
// while the screen is not shown.
void TalkCallScreen::refresh()
{
    const TalkCalls::Status& status = calls_.status();
    const std::optional<TalkCalls::Current>& current = calls_.current();
    title_->setText(current ? current->title : QString());
    const std::optional<QString> line = TalkCallScreenRules::statusLine(
        status, calls_.notice(), calls_.endsAt(), data_.clock().now(), int(calls_.tiles().size()));
    status_->setText(line.value_or(QString()));
    // No status line hides the label altogether, so it leaves no blank row under the title.
    status_->setVisible(line.has_value());

    const bool ringing = status.kind() == Kind::ringing;
    const bool connected = status.kind() == Kind::connected;
    outputMenu_->setVisible(!ringing);
    // Visible from the moment the call stops ringing, but usable only once connected. The devices
    // button below follows the same connected rule.
    outputMenu_->setEnabled(connected);
    people_->setVisible(!ringing);
    recording_->setVisible(!ringing);
    if (!ringing)
        recording_->refresh();

    const bool incoming = TalkCallScreenRules::showsIncomingButtons(status, current);
    incoming_->setVisible(incoming);
    bar_->setVisible(!incoming);
    hint_->setVisible(!incoming && showsMutedHint());
    const bool media = TalkCallScreenRules::mediaEnabled(status, calls_.recordingConsentRequired());
    micGroup_->setEnabled(media);
    mic_->setSymbol(calls_.micOn() ? QStringLiteral("mic.fill") : QStringLiteral("mic.slash.fill"));
    mic_->setHighlighted(!calls_.micOn());
    // The label names what a press will do, not the present state: with the microphone on it reads
    // as switching it off. The camera label works the same way.
    mic_->setAccessibleName(calls_.micOn() ? L10n::Talk::Call::micOff() : L10n::Talk::Call::micOn());
    mic_->setToolTip(mic_->accessibleName());
    cameraGroup_->setVisible(calls_.cameraAllowed());
    cameraGroup_->setEnabled(media);
    // Without any camera only the chevron goes; the camera button stays for as long as the call
    // allows video.
    cameraMenu_->setVisible(!calls_.cameras().isEmpty());
    camera_->setSymbol(calls_.cameraOn() ? QStringLiteral("video.fill") : QStringLiteral("video.slash.fill"));
    camera_->setAccessibleName(calls_.cameraOn() ? L10n::Talk::Call::cameraOff() : L10n::Talk::Call::cameraOn());
    camera_->setToolTip(camera_->accessibleName());
    devices_->setEnabled(connected);

    // The stage gets the new tiles before followTiles() may clear its focus, so it is not asked to
    // change focus on an outdated set.
    stage_->setTiles(calls_.tiles(), calls_.room());
    followTiles();
    restartHintTask();
    updateAwake();
    refreshPanel();
}

// Shows or hides the overlay and fills the page in use. A closed panel is only hidden; its content
// is renewed when it opens.
void TalkCallScreen::refreshPanel()
{
    panelView_->setVisible(panel_.has_value());
    if (!panel_)
        return;
    // The geometry is set by hand because no layout manages the panel, and raise() puts it above
    // its sibling widgets.
    panelView_->setGeometry(rect());
    panelView_->raise();
    if (*panel_ == CallPanel::people) {
        panelTitle_->setText(L10n::Talk::membersTitle());
        panelPages_->setCurrentWidget(peopleList_);
        QLayout* rows = peopleList_->layout();
        // takeAt() hands over the layout item, and deleting an item does not delete its widget, so
        // both are deleted. The old rows must go first, or each refresh would append the whole
        // list again.
        while (QLayoutItem* item = rows->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        for (const TalkCalls::Tile& tile : calls_.tiles()) {
            // Created under the list, then moved into the line's widget by the inner layout, so
            // deleting the line also deletes this label and the icon.
            auto* row = new QLabel(peopleList_);
            row->setObjectName(QStringLiteral("talk.call.person.") + tile.id);
            // Names are shown as typed. By default QLabel detects rich text, and a name containing
            // tags would be rendered as formatting.
            row->setTextFormat(Qt::PlainText);
            row->setText(tile.name);
            row->setMinimumHeight(36);
            auto* line = new QWidget(peopleList_);
            auto* layout = new QHBoxLayout(line);
            layout->setContentsMargins(0, 0, 0, 0);
            auto* icon = new QLabel(line);
            icon->setPixmap(SymbolTable::pixmap(tile.muted ? u"mic.slash" : u"mic",
                                                TypeScale::size(TypeScale::Style::body), Theme::text().current()));
            layout->addWidget(icon);
            layout->addWidget(row, 1);
            rows->addWidget(line);
        }
        return;
    }
    panelTitle_->setText(L10n::Talk::Call::devices());
    panelPages_->setCurrentIndex(1);
    const QString fallback = L10n::Talk::Call::systemDefault();
    // An empty cached name means no device name is known, and the system default text stands in
    // for it.
    inputValue_->setText(L10n::Talk::Call::microphone() + QStringLiteral(": ") +
                         (audioInputName_.isEmpty() ? fallback : audioInputName_));
    outputValue_->setText(L10n::Talk::Call::output() + QStringLiteral(": ") +
                          (audioOutputName_.isEmpty() ? fallback : audioOutputName_));
    cameraSection_->setVisible(calls_.cameraAllowed());
    const bool cameras = !calls_.cameras().isEmpty();
    cameraValue_->setVisible(cameras);
    noCamera_->setVisible(!cameras);
    // Shows which side the camera faces, not the device name that the camera menu lists.
    cameraValue_->setText(L10n::Talk::Call::cameraDevice() + QStringLiteral(": ") +
                          (calls_.rearCamera() ? L10n::Talk::Call::rearCamera() : L10n::Talk::Call::frontCamera()));
    panelNotice_->setText(calls_.notice().value_or(QString()));
    panelNotice_->setVisible(calls_.notice().has_value());
}

// The only place that reads the device names from the controller. refresh() shows the cached ones,
// so a change of device needs this call to become visible in the panel.
void TalkCallScreen::refreshAudioDevices()
{
    audioInputName_ = calls_.currentInputName();
    audioOutputName_ = calls_.currentOutputName();
    refreshPanel();
}

// Asks to keep the computer awake while the screen is shown and the call is in any state but
// ringing.
void TalkCallScreen::updateAwake()
{
    awake_.setActive(isAppeared() && calls_.status().kind() != Kind::ringing);
}

// The device names are read first so that refresh() already has them. Resetting the key makes
// restartHintTask() start its wait even if the condition is the same as at the last refresh().
void TalkCallScreen::appear()
{
    refreshAudioDevices();
    hintKey_.reset();
    refresh();
}

void TalkCallScreen::disappear()
{
    // Released directly, without going through updateAwake(), so it does not depend on what
    // isAppeared() reports at this point.
    awake_.setActive(false);
    // A wait that is cut short is not resumed; the next appear() starts a full five seconds again.
    tasks().cancel(QStringLiteral("mutedHint"));
}

void TalkCallScreen::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), talk_call_screen::background);
}

void TalkCallScreen::resizeEvent(QResizeEvent*)
{
    // A closed panel needs no resizing, since refreshPanel() sets its geometry when it opens.
    if (panel_)
        panelView_->setGeometry(rect());
}
