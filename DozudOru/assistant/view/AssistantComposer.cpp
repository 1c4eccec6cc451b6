/*
 * Turns what the user types, attaches or dictates into calls on the model, and keeps the controls
 * in step with the model's state. State changes end in refresh(), which takes one Inputs snapshot,
 * lets AssistantComposerRules choose the visible button and emits changed(). Picked files pass
 * through an upload task into files_, and send() hands text and files over together. Text can also
 * come from the model's unsent input or the router's draft, looked at on their change signals and
 * again on showing. applyLook() arranges the same widgets for two looks, and paintEvent() draws
 * the boxes behind them.
 */
#include "DozudOru/assistant/view/AssistantComposer.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/assistant/AssistantModel.h"
#include "DozudOru/assistant/view/AssistantModelChip.h"
#include "DozudOru/assistant/view/AssistantModelMenu.h"
#include "DozudOru/models/AiRoute.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "DozudOru/talk/TalkVoicePlayback.h"
#include "DozudOru/talk/composer/TalkMessageInput.h"
#include "DozudOru/voice/VoiceCaptureSetup.h"
#include "DozudOru/world/PixelWorldSetting.h"
#include "DozudOru/world/room/HorizontalStrip.h"
#include "DozudOru/root/share/ImageFileFilter.h"
#include "design-system/FocusRing.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ui/ActionMenu.h"
#include "design-system/ui/RoundedFill.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Assistant.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Islands.h"
#include "l10n/generated/Talk.h"

#include <QtCore/QBuffer>

#include <algorithm>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QUuid>
#include <QtGui/QImage>
#include <QtGui/QImageReader>
#include <QtGui/QPainter>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace assistant_composer {

// Side in pixels of the square buttons in the standard look; applyLook() restores it after the
// world look has made them smaller.
constexpr int buttonSide = 44;
constexpr double fieldRadius = 14;
// The world look's input bar and its primary button.
constexpr double barRadius = 18;
// Becomes the row's margin, so it counts towards the rectangle that paintWorldBar() draws: a
// button of 40 with 6 above and below gives a bar at least 52 high.
constexpr int barPadding = 6;
constexpr int primarySide = 40;
constexpr double primaryRadius = 14;
constexpr QSize worldAttach(34, 40);
// On Qt's scale of 0 to 100: a higher value keeps more detail and makes larger uploads.
constexpr int jpegQuality = 85;
constexpr int chipPadding = 6;
constexpr int fieldLines = 6;

// The icon is 6 pixels larger than the type size, so a size of 20 gives an icon of 26. These are
// starting values for send, stop and voice, which applyLook() sets again; the attach button keeps
// this icon size in both looks and only has its picture changed by refresh(). The buttons carry no
// text, so the label is both tooltip and accessible name.
QToolButton* controlButton(const QString& objectName, const QString& symbol, const QString& label,
                           TypeScale::Style size, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setAutoRaise(true);
    button->setFixedSize(buttonSide, buttonSide);
    const int side = TypeScale::size(size) + 6;
    button->setIconSize(QSize(side, side));
    button->setIcon(SymbolTable::icon(symbol, Theme::primary()));
    button->setAccessibleName(label);
    button->setToolTip(label);
    return button;
}

// Random on each call, so two messages with the same text still carry different ids.
QString newRequestId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// The JPEG bytes of a picture file; none when it is not a picture.
std::optional<QByteArray> jpeg(const QString& path)
{
    QImageReader reader(path);
    // Applies the orientation recorded in the file while reading. The picture is written out again
    // as a new JPEG, so without this a photo taken upright could arrive lying on its side.
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPEG", jpegQuality) || bytes.isEmpty())
        return std::nullopt;
    return bytes;
}

} // namespace assistant_composer

// The connections below can call refresh() as soon as they fire, so the children exist before the
// first one is made. captureSheet_ gets its default here and can be replaced later through
// setCaptureSheet().
AssistantComposer::AssistantComposer(AssistantModel& model, AppData& data, Client client, QWidget* parent)
    : QWidget(parent),
      model_(&model),
      data_(&data),
      client_(std::move(client)),
      tasks_(new KeyedTasks(this)),
      captureHost_(new SheetHost(this)),
      chipStrip_(new HorizontalStrip(int(Theme::Space::s), QMargins(), this)),
      notice_(new QLabel(this)),
      attach_(assistant_composer::controlButton(QStringLiteral("assistant.attach"), QStringLiteral("paperclip"),
                            L10n::Assistant::attach(), TypeScale::Style::title3, this)),
      input_(new TalkMessageInput(this)),
      send_(assistant_composer::controlButton(QStringLiteral("assistant.send"), QStringLiteral("arrow.up.circle.fill"),
                          L10n::Assistant::send(), TypeScale::Style::title2, this)),
      stop_(assistant_composer::controlButton(QStringLiteral("assistant.stop"), QStringLiteral("stop.fill"), L10n::Common::cancel(),
                          TypeScale::Style::title3, this)),
      voice_(assistant_composer::controlButton(QStringLiteral("assistant.voice"), QStringLiteral("mic"), L10n::Assistant::voice(),
                           TypeScale::Style::title3, this)),
      modelChip_(new AssistantModelChip(this))
{
    setObjectName(QStringLiteral("assistant.composer"));
    // Every chat's composer, on the assistant's tab or in a sheet, records
    // into the account's own capture sheet.
    captureSheet_ = [data = data_](VoiceCaptureSheet::SendVoice send, std::function<void(QString)> use) -> QWidget* {
        // The lambda holds its own QPointer, which turns null when the AppData is destroyed; there
        // is then no account to record into and no sheet is made.
        if (!data)
            return nullptr;
        auto* sheet = new VoiceCaptureSheet(VoiceCaptureSetup::model(*data), std::move(send), std::move(use));
        sheet->setModelsSheet(VoiceCaptureSetup::modelsSheet(*data));
        sheet->setSettingsSheet(VoiceCaptureSetup::settingsSheet(*data));
        return sheet;
    };
    auto* column = new QVBoxLayout(this);
    column_ = column;
    column->setSpacing(int(Theme::Space::xs));

    chipStrip_->setObjectName(QStringLiteral("assistant.files"));
    chipStrip_->hide();
    column->addWidget(chipStrip_);

    notice_->setObjectName(QStringLiteral("assistant.notice"));
    notice_->setWordWrap(true);
    ThemedText::apply(notice_, TypeScale::Style::footnote, Theme::danger());
    notice_->hide();
    column->addWidget(notice_);

    auto* row = new QHBoxLayout;
    row_ = row;
    ActionMenu::attach(attach_, {
        MenuAction(QStringLiteral("assistant.attach.photos"), L10n::Assistant::attach(), [this] { pickPhotos(); })
            .withSymbol(QStringLiteral("photo")),
        MenuAction(QStringLiteral("assistant.attach.files"), L10n::Assistant::filesOnly(), [this] { pickFile(); })
            .withSymbol(QStringLiteral("doc")),
    });
    row->addWidget(attach_);
    NativeLayout::hideMenuArrow(attach_);
    input_->setObjectName(QStringLiteral("assistant.input"));
    row->addWidget(input_, 1);
    // All three buttons stay in the row and refresh() shows one of them at a time. The field has
    // the only stretch, so it takes the width the hidden ones give up.
    row->addWidget(stop_);
    row->addWidget(send_);
    row->addWidget(voice_);
    column->addLayout(row);

    modelChip_->setObjectName(QStringLiteral("assistant.modelChip"));
    modelChip_->setAccessibleName(L10n::Assistant::pickModel());
    modelChip_->setToolTip(L10n::Assistant::pickModel());
    column->addWidget(modelChip_, 0, Qt::AlignLeft);

    // A single character can turn the microphone into the send button, so each edit runs the rules
    // again.
    connect(input_, &TalkMessageInput::textChanged, this, &AssistantComposer::refresh);
    // Send or the microphone depends on whether the field has the focus.
    input_->installEventFilter(this);
    // Return makes a new line here: only the send button sends. The field
    // grows to six lines.
    input_->setReturnSends(false);
    input_->setMaxLines(assistant_composer::fieldLines);
    connect(send_, &QToolButton::clicked, this, &AssistantComposer::send);
    connect(stop_, &QToolButton::clicked, this, &AssistantComposer::stop);
    connect(voice_, &QToolButton::clicked, this, &AssistantComposer::openVoiceCapture);
    // The signal does not say what changed, so both steps run each time; restoreUnsent() itself
    // finds out whether there is anything new for the field.
    connect(&model, &AssistantModel::changed, this, [this] {
        refresh();
        restoreUnsent();
    });
    connect(&data.router(), &AppRouter::changed, this, &AssistantComposer::takeDraft);
    captureHost_->setWriteBack([this] { showsCapture_ = false; });
    connect(&PixelWorldSetting::shared(), &PixelWorldSetting::changed, this, &AssistantComposer::applyLook);
    restoreUnsent();
    // Has to come after the layouts are built, because it uses column_ and row_, which are null
    // until then. It ends in refresh(), which gives the buttons their first state.
    applyLook();
}

// Runs at construction and on each change of the setting, in either direction. Each branch
// therefore sets every size, icon, margin and placeholder that the other one sets; a property
// added to one branch only would linger after a switch.
void AssistantComposer::applyLook()
{
    pixel_ = PixelWorldSetting::enabled();
    const int horizontal = int(pixel_ ? Theme::Space::l : Theme::Space::m);
    const int vertical = pixel_ ? 10 : int(Theme::Space::m);
    column_->setContentsMargins(horizontal, vertical, horizontal, vertical);
    // The world look's bar keeps its own height at the bottom: room to
    // spare goes above it.
    if (pixel_ && !topSpace_) {
        // topSpace_ keeps a repeated call from adding a second stretch. While it is true, index 0
        // of the column is the stretch and the chip strip comes after it.
        column_->insertStretch(0, 1);
        topSpace_ = true;
    } else if (!pixel_ && topSpace_) {
        // takeAt() only unhooks the item and hands it to the caller, so it is deleted here.
        delete column_->takeAt(0);
        topSpace_ = false;
    }
    // The world look's bar holds the row; its padding is the row's margin.
    const int inset = pixel_ ? assistant_composer::barPadding : 0;
    row_->setContentsMargins(inset, inset, inset, inset);
    row_->setSpacing(int(pixel_ ? Theme::Space::xs : Theme::Space::s));
    const Qt::Alignment align = pixel_ ? Qt::AlignBottom : Qt::AlignVCenter;
    // The field can grow to six lines. The world look then keeps the buttons level with the last
    // line, while the standard look centres them against the whole field.
    for (QWidget* widget : {static_cast<QWidget*>(attach_), static_cast<QWidget*>(stop_),
                            static_cast<QWidget*>(send_), static_cast<QWidget*>(voice_)})
        row_->setAlignment(widget, align);
    if (pixel_) {
        attach_->setFixedSize(assistant_composer::worldAttach);
        for (QToolButton* button : {send_, stop_, voice_}) {
            button->setFixedSize(assistant_composer::primarySide, assistant_composer::primarySide);
            const int side = TypeScale::size(TypeScale::Style::body) + 2;
            button->setIconSize(QSize(side, side));
        }
        send_->setIcon(SymbolTable::icon(u"arrow.up", Theme::primaryForeground()));
        stop_->setIcon(SymbolTable::icon(u"stop.fill", Theme::primaryForeground()));
        voice_->setIcon(SymbolTable::icon(u"waveform", Theme::primaryForeground()));
        input_->setPlaceholderText(L10n::Islands::VovuvadoTab::placeholder());
        input_->setContentsMargins(0, 10, 0, 10);
    } else {
        attach_->setFixedSize(assistant_composer::buttonSide, assistant_composer::buttonSide);
        for (QToolButton* button : {send_, stop_, voice_})
            button->setFixedSize(assistant_composer::buttonSide, assistant_composer::buttonSide);
        const int large = TypeScale::size(TypeScale::Style::title2) + 6;
        const int medium = TypeScale::size(TypeScale::Style::title3) + 6;
        send_->setIconSize(QSize(large, large));
        stop_->setIconSize(QSize(medium, medium));
        voice_->setIconSize(QSize(medium, medium));
        send_->setIcon(SymbolTable::icon(u"arrow.up.circle.fill", Theme::primary()));
        stop_->setIcon(SymbolTable::icon(u"stop.fill", Theme::primary()));
        voice_->setIcon(SymbolTable::icon(u"mic", Theme::primary()));
        input_->setPlaceholderText(L10n::Assistant::placeholder());
        const int pad = int(Theme::Space::s);
        input_->setContentsMargins(pad, pad, pad, pad);
    }
    // The attach icon and the model chip also depend on pixel_ and are set in refresh(). The
    // repaint is asked for separately, because the painted background differs between the looks.
    refresh();
    update();
}

QString AssistantComposer::text() const
{
    return input_->toPlainText();
}

// Replaces the whole content. setPlainText() leaves the cursor at the start, so it is moved to the
// end to let the user go on typing after restored or dictated text.
void AssistantComposer::setText(const QString& text)
{
    input_->setPlainText(text);
    QTextCursor cursor = input_->textCursor();
    cursor.movePosition(QTextCursor::End);
    input_->setTextCursor(cursor);
}

// Read afresh on each call and never cached, so control() and refresh() judge by the same current
// state. A destroyed model counts as having no live answer and no agent.
AssistantComposerRules::Inputs AssistantComposer::inputs() const
{
    AssistantComposerRules::Inputs inputs;
    inputs.text = text();
    inputs.hasFiles = !files_.isEmpty();
    inputs.focused = input_->hasFocus();
    inputs.uploading = uploading_;
    inputs.live = model_ && model_->live().has_value();
    inputs.agent = model_ && model_->usesAgent();
    inputs.pixel = pixel_;
    return inputs;
}

AssistantComposerRules::Control AssistantComposer::control() const
{
    return AssistantComposerRules::control(inputs());
}

// Derives every control from the current state, so callers change a field first and then call
// this. In the standard look, "hi" with no live answer or upload shows send, enabled; deleting the
// text while the field has the focus keeps send visible but disables it. Once the model is
// destroyed the controls stay as they were.
void AssistantComposer::refresh()
{
    if (!model_)
        return;
    using AssistantComposerRules::Control;
    const AssistantComposerRules::Inputs now = inputs();
    const Control shown = AssistantComposerRules::control(now);
    stop_->setVisible(shown == Control::stop);
    send_->setVisible(shown == Control::send);
    voice_->setVisible(shown == Control::voice);
    send_->setEnabled(AssistantComposerRules::enabled(Control::send, now));
    voice_->setEnabled(AssistantComposerRules::enabled(Control::voice, now));
    attach_->setVisible(AssistantComposerRules::attachOffered(now));
    // Matches the early return in attachPhotos() and attachFile(): no second upload starts while
    // one is running.
    attach_->setEnabled(!uploading_);
    if (pixel_)
        attach_->setIcon(SymbolTable::icon(uploading_ ? u"hourglass" : u"plus", Theme::textMuted()));
    else
        attach_->setIcon(SymbolTable::icon(uploading_ ? u"hourglass" : u"paperclip", Theme::primary()));
    modelChip_->setVisible(!pixel_);
    modelChip_->setText(model_->modelTitle());
    // The model cannot be switched under an answer in progress, nor while an earlier selection is
    // still under way.
    modelChip_->setEnabled(!now.live && !model_->selectingModel());
    // Built again on each refresh, so that the menu's entries follow the model's present state.
    ActionMenu::attach(modelChip_, AssistantModelMenu::actions(*model_, *data_, {}));
    notice_->setVisible(voiceNotice_.has_value());
    notice_->setText(voiceNotice_.value_or(QString()));
    // Sent even when nothing looks different, so a slot that leads straight back to refresh()
    // would never end.
    Q_EMIT changed();
}

// Focus is an input of the rules: in the standard look an empty field without files offers voice
// until it is focused, then send. The event is only observed and still reaches the field.
bool AssistantComposer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == input_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        refresh();
    return QWidget::eventFilter(watched, event);
}

// One waiting file: its name, and the only control that removes it, on a
// capsule.
QWidget* AssistantComposer::fileChip(const Components::Schemas::AiChatFile& file)
{
    auto* chip = new RoundedFill(Theme::surface2(), 0);
    chip->setObjectName(QStringLiteral("assistant.file.") + file.id);
    auto* line = new QHBoxLayout(chip);
    line->setContentsMargins(assistant_composer::chipPadding, assistant_composer::chipPadding,
                             assistant_composer::chipPadding, assistant_composer::chipPadding);
    line->setSpacing(int(Theme::Space::xs));
    auto* name = new QLabel(file.name, chip);
    name->setObjectName(chip->objectName() + QStringLiteral(".name"));
    ThemedText::apply(name, TypeScale::Style::caption, Theme::text());
    name->setToolTip(file.name);
    line->addWidget(name);
    auto* remove = new QToolButton(chip);
    remove->setObjectName(chip->objectName() + QStringLiteral(".remove"));
    remove->setAutoRaise(true);
    remove->setIcon(SymbolTable::icon(u"xmark.circle.fill", Theme::textMuted()));
    remove->setAccessibleName(L10n::Talk::uploadRemove());
    remove->setToolTip(L10n::Talk::uploadRemove());
    // Copied, because file refers to an element of files_ that may be gone by the time of the
    // click.
    const QString id = file.id;
    // The explicit this-> is needed: the local button named remove hides the method.
    connect(remove, &QToolButton::clicked, this, [this, id] { this->remove(id); });
    line->addWidget(remove);
    return chip;
}

// Chips are not edited in place; any code that changes files_ has to call this to keep the strip
// in step. The refresh at the end matters too, since a waiting file counts as content and can
// enable send without any text.
void AssistantComposer::rebuildChips()
{
    chipStrip_->clear();
    for (const auto& file : files_)
        chipStrip_->addWidget(fileChip(file));
    chipStrip_->setVisible(!files_.isEmpty());
    refresh();
}

void AssistantComposer::send()
{
    if (!model_)
        return;
    // The fourth argument holds the recording in sendVoice() and stays empty here. Each attempt
    // gets its own id, so pressing send again after a refusal passes a new one.
    const bool taken = model_->send(text(), files_, std::nullopt, std::nullopt, assistant_composer::newRequestId());
    if (!taken)
        return;
    input_->clear();
    files_.clear();
    rebuildChips();
}

void AssistantComposer::stop()
{
    if (model_)
        model_->cancel();
}

// The route at the moment of opening decides what becomes of the recording: on the remote route it
// is sent as a voice message, otherwise only its transcript is put into the field.
void AssistantComposer::openVoiceCapture()
{
    if (!model_)
        return;
    setVoiceNotice(std::nullopt);
    sendsVoice_ = model_->route() == AiRoute::Route::remote;
    // Stops a voice message that is still playing, so that it does not sound into the new
    // recording.
    TalkVoicePlayback::shared().stop();
    if (!captureSheet_)
        return;
    showsCapture_ = true;
    captureHost_->present(QStringLiteral("capture"), [this] {
        // The callbacks hold a QPointer instead of this, since they are handed to the sheet. If
        // the composer is gone when they run, a recording is reported as not taken and a
        // transcript is dropped.
        const QPointer<AssistantComposer> self(this);
        // A voice message leaves the field alone; dictation fills it.
        VoiceCaptureSheet::SendVoice send;
        // A function that does nothing instead of an empty one, as calling an empty std::function
        // throws. send does stay empty for dictation, which is how the sheet learns that it should
        // not send.
        std::function<void(QString)> use = [](const QString&) {};
        if (sendsVoice_) {
            send = [self](const QString& transcript, const QByteArray& wav) {
                return self && self->sendVoice(transcript, wav);
            };
        } else {
            use = [self](const QString& transcript) {
                if (self)
                    self->useTranscript(transcript);
            };
        }
        return captureSheet_(std::move(send), std::move(use));
    });
}

// Passes an empty file list, so files already waiting stay attached for the next typed message. On
// refusal showsCapture_ is left as it was.
bool AssistantComposer::sendVoice(const QString& transcript, const QByteArray& wav)
{
    if (!model_)
        return false;
    const bool taken = model_->send(transcript, {}, std::nullopt, wav, assistant_composer::newRequestId());
    if (!taken)
        return false;
    showsCapture_ = false;
    refresh();
    return true;
}

void AssistantComposer::useTranscript(const QString& transcript)
{
    // Joins instead of replacing, so dictation adds to what was typed: "see you" and "at noon"
    // become "see you at noon".
    setText(AssistantComposerRules::joinTranscript(text(), transcript));
    showsCapture_ = false;
    captureHost_->present(QString(), {});
    // Dictation does not send by itself; the text waits in the focused field to be corrected
    // first.
    input_->setFocus();
    refresh();
}

// Drops the local record only and makes no request to the service. An unknown id removes nothing.
void AssistantComposer::remove(const QString& fileId)
{
    files_.removeIf([&fileId](const auto& file) { return file.id == fileId; });
    rebuildChips();
}

// Covers a whole batch, not each file, so the attach and send buttons stay disabled between two
// photos as well.
void AssistantComposer::setUploading(bool uploading)
{
    uploading_ = uploading;
    refresh();
}

// Besides clearing the line for a new recording, this shows upload failures and the photo limit.
// There is one line, so a later notice replaces an earlier one, and none hides it.
void AssistantComposer::setVoiceNotice(const std::optional<QString>& notice)
{
    voiceNotice_ = notice;
    refresh();
}

void AssistantComposer::pickPhotos()
{
    const QStringList paths = QFileDialog::getOpenFileNames(
        window(), L10n::Assistant::attach(), QString(), ImageFileFilter::text());
    // A cancelled dialog gives an empty list, which attachPhotos() ignores.
    attachPhotos(paths);
}

void AssistantComposer::pickFile()
{
    const QString path = QFileDialog::getOpenFileName(window(), L10n::Assistant::filesOnly());
    if (!path.isEmpty())
        attachFile(path);
}

void AssistantComposer::attachPhotos(const QStringList& paths)
{
    if (paths.isEmpty() || uploading_)
        return;
    // Worked out before the list is shortened: seven paths give true and the first five are
    // uploaded, while exactly five give false and no notice.
    const bool cut = paths.size() > AssistantComposerRules::maxPhotos;
    tasks_->start(QStringLiteral("upload"), [this, paths, cut](TaskGuard guard) {
        return uploadPhotos(guard, paths.mid(0, AssistantComposerRules::maxPhotos), cut);
    });
}

void AssistantComposer::attachFile(const QString& path)
{
    if (path.isEmpty() || uploading_)
        return;
    tasks_->start(QStringLiteral("upload"), [this, path](TaskGuard guard) { return uploadFile(guard, path); });
}

// The parameters are taken by value so that the coroutine owns them while it is suspended. After
// the wait the guard is tested before any member is touched. The result tells whether the composer
// is still there, not whether the upload worked: a failure shows the notice and still returns
// true, so a batch goes on with its next photo.
QCoro::Task<bool> AssistantComposer::upload(TaskGuard guard, QString name, QString mime, QByteArray bytes)
{
    // Asked for once per file, so a later photo of a batch uses the client that is current by
    // then.
    const ZazorClient client = client_();
    try {
        const auto file = co_await client.uploadAiFile(name, mime, bytes);
        if (!guard)
            co_return false;
        files_.append(file);
        rebuildChips();
    } catch (const std::exception&) {
        if (!guard)
            co_return false;
        setVoiceNotice(L10n::Assistant::failed());
    }
    co_return true;
}

QCoro::Task<> AssistantComposer::uploadPhotos(TaskGuard guard, QStringList paths, bool cut)
{
    setUploading(true);
    // The desktop's picker cannot stop at five: what it let through beyond
    // them is left out, and the notice says so.
    setVoiceNotice(cut ? std::optional<QString>(L10n::Talk::attachmentLimit(AssistantComposerRules::maxPhotos))
                       : std::nullopt);
    for (int i = 0; i < paths.size(); ++i) {
        const std::optional<QByteArray> bytes = assistant_composer::jpeg(paths.at(i));
        if (!bytes) {
            setVoiceNotice(L10n::Assistant::failed());
            continue;
        }
        // Numbered by place in the pick, not by success: if the second of three pictures cannot be
        // read, photo-1.jpg and photo-3.jpg are attached.
        const QString name = AssistantComposerRules::photoName(i + 1);
        // On false there is no composer left to update, so the loop ends without resetting the
        // uploading flag.
        const bool alive = co_await upload(guard, name, QStringLiteral("image/jpeg"), *bytes);
        if (!alive)
            co_return;
    }
    setUploading(false);
}

QCoro::Task<> AssistantComposer::uploadFile(TaskGuard guard, QString path)
{
    setUploading(true);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        setVoiceNotice(L10n::Assistant::failed());
        // This early way out has to reset the flag as well; left at true it would keep attaching
        // and sending disabled.
        setUploading(false);
        co_return;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    const QString name = QFileInfo(path).fileName();
    const bool alive = co_await upload(guard, name, AssistantComposerRules::mimeType(name), bytes);
    if (alive)
        setUploading(false);
}

// Puts back input the model holds as unsent. Text and files are judged separately, and each is
// restored only where nothing is waiting, so newer typing is not overwritten.
void AssistantComposer::restoreUnsent()
{
    if (!model_)
        return;
    const auto& unsent = model_->unsentInput();
    const std::optional<QString> unsentText = unsent ? std::optional<QString>(unsent->text) : std::nullopt;
    if (unsentText == lastUnsentText_)
        return;
    // Recorded even when the field is not filled or the unsent input is gone. If "hello" comes
    // back and the user deletes it, the next change finds the same text and leaves the field
    // empty; once the model has dropped it, a later "hello" counts as new.
    lastUnsentText_ = unsentText;
    if (!unsent)
        return;
    if (text().isEmpty())
        setText(unsent->text);
    if (files_.isEmpty() && !unsent->files.isEmpty()) {
        files_ = unsent->files;
        rebuildChips();
    }
}

void AssistantComposer::takeDraft()
{
    if (!data_)
        return;
    AppRouter& router = data_->router();
    const std::optional<QString> draft = router.assistantDraft();
    if (!draft)
        return;
    // Cleared before use, so a further call caused by the router's change finds no draft, and the
    // same draft is not taken twice. Unlike unsent input, a draft replaces whatever the field
    // holds.
    router.setAssistantDraft(std::nullopt);
    setText(*draft);
    input_->setFocus();
    refresh();
}

void AssistantComposer::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The draft goes first: once it has filled the field, restoreUnsent() finds text there and
    // leaves it alone.
    takeDraft();
    // A window restored from its minimised state shows the composer again
    // without it having left the screen: what was emptied stays empty.
    if (event->spontaneous())
        return;
    // Coming on screen puts the unsent input back even when it has not
    // changed since it was last seen: the field may have been emptied since.
    lastUnsentText_.reset();
    restoreUnsent();
}

void AssistantComposer::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.fillRect(rect(), Theme::background().current());
    painter.setRenderHint(QPainter::Antialiasing);
    if (pixel_) {
        paintWorldBar(painter);
        return;
    }
    // The field's rounded box, drawn behind the text edit.
    const QRect field = input_->geometry().adjusted(-int(Theme::Space::s) / 2, -int(Theme::Space::s) / 2,
                                                   int(Theme::Space::s) / 2, int(Theme::Space::s) / 2);
    painter.setPen(QPen(Theme::border().current(), 1));
    painter.setBrush(Theme::surface().current());
    // A pen of width 1 is centred on its path; moving the path in by half a pixel keeps the
    // antialiased border from blurring over two pixels.
    painter.drawRoundedRect(QRectF(field).adjusted(0.5, 0.5, -0.5, -0.5), assistant_composer::fieldRadius, assistant_composer::fieldRadius);
}

void AssistantComposer::paintWorldBar(QPainter& painter)
{
    // A hairline over the composer's top edge (the first of its parts,
    // where the room to spare above them ends), then the bar around the row.
    int top = row_->geometry().top();
    for (const QWidget* part : {static_cast<QWidget*>(chipStrip_), static_cast<QWidget*>(notice_)})
        if (!part->isHidden())
            top = std::min(top, part->geometry().top());
    // The column's top margin is 10 in this look: with a visible chip strip at 30 and the row at
    // 60, the line is drawn at 20, and without the strip at 50. The clamp keeps it inside the
    // widget.
    painter.fillRect(QRect(0, std::max(0, top - column_->contentsMargins().top()), width(), 1), Theme::border().current());
    painter.setPen(QPen(Theme::border().current(), 1));
    painter.setBrush(Theme::surface().current());
    painter.drawRoundedRect(QRectF(row_->geometry()).adjusted(0.5, 0.5, -0.5, -0.5), assistant_composer::barRadius,
                            assistant_composer::barRadius);
    // The primary button's filled square: whichever of send, voice and stop
    // is shown, dimmed while it cannot be pressed. Of the ring's own colour,
    // it draws itself further in while the button shows its ring.
    for (const QToolButton* button : {send_, stop_, voice_}) {
        if (button->isHidden())
            continue;
        QColor fill = Theme::primary().current();
        if (!button->isEnabled())
            fill.setAlphaF(0.45);
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        const bool ring = FocusRing::shown(*button);
        const QRectF square = ring ? FocusRing::fillRect(QRectF(button->geometry())) : QRectF(button->geometry());
        const qreal radius = ring ? FocusRing::fillRadius(assistant_composer::primaryRadius)
                                  : assistant_composer::primaryRadius;
        painter.drawRoundedRect(square, radius, radius);
    }
}
