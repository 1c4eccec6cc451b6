/*
 * Lays out one chat message, as the user's bubble or recording with its files and menu, or as the
 * assistant's reply with steps, text or error, pictures, tasks and cards. A changed message, the
 * world look or the consent state leads to rebuild, which replaces the widgets but carries the
 * result cards over while their content is the same. A change of the live answer only runs
 * refresh, which renews the user message's menu. Work that may outlast the row, such as fetching a
 * file or giving consent, captures copies or guarded pointers instead of the row.
 */
#include "DozudOru/assistant/view/ChatMessageRow.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/assistant/AssistantModel.h"
#include "DozudOru/assistant/view/AssistantStepLine.h"
#include "DozudOru/assistant/view/AssistantVoiceMessage.h"
#include "DozudOru/assistant/view/ChatFileView.h"
#include "DozudOru/assistant/view/ReplyTasksView.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "DozudOru/talk/TalkVoicePlayback.h"
#include "DozudOru/world/PixelWorldSetting.h"
#include "design-system/SymbolTable.h"
#include "design-system/PaintedFill.h"
#include "design-system/Theme.h"
#include "design-system/ui/ActionMenu.h"
#include "l10n/generated/Assistant.h"
#include "l10n/generated/Common.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QTextDocument>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace chat_message_row {

constexpr int userLeadingInset = 48;
constexpr int menuSide = 44;
constexpr double bubbleRadius = 18;
// The world look's bubbles point at their speaker with one small corner.
constexpr double tailRadius = 4;
constexpr double bubbleFillOpacity = 0.14;
constexpr int worldReplyInset = 14;

// A rectangle with its own radius at each corner.
QPainterPath cornersPath(const QRectF& r, qreal topLeft, qreal topRight, qreal bottomRight, qreal bottomLeft)
{
    // Runs clockwise from the top edge, just right of the top-left curve. Each arc is a quarter of
    // a circle whose square has twice the radius as its side, so a radius of 18 uses a 36 × 36
    // square in that corner. Qt counts angles anticlockwise from three o'clock, hence the sweep of
    // -90, with starts at 90, 0, 270 and 180.
    QPainterPath path;
    path.moveTo(r.left() + topLeft, r.top());
    path.lineTo(r.right() - topRight, r.top());
    path.arcTo(QRectF(r.right() - 2 * topRight, r.top(), 2 * topRight, 2 * topRight), 90, -90);
    path.lineTo(r.right(), r.bottom() - bottomRight);
    path.arcTo(QRectF(r.right() - 2 * bottomRight, r.bottom() - 2 * bottomRight, 2 * bottomRight, 2 * bottomRight), 0,
               -90);
    path.lineTo(r.left() + bottomLeft, r.bottom());
    path.arcTo(QRectF(r.left(), r.bottom() - 2 * bottomLeft, 2 * bottomLeft, 2 * bottomLeft), 270, -90);
    path.lineTo(r.left(), r.top() + topLeft);
    path.arcTo(QRectF(r.left(), r.top(), 2 * topLeft, 2 * topLeft), 180, -90);
    path.closeSubpath();
    return path;
}

// The user's text on its bubble: tinted, or in the world look the text's
// colour with the background's letters and a small bottom-right corner.
class UserBubble : public QLabel {
public:
    UserBubble(const QString& text, bool pixel, QWidget* parent) : QLabel(text, parent), pixel_(pixel)
    {
        setObjectName(QStringLiteral("assistant.bubble"));
        setWordWrap(true);
        setTextFormat(Qt::PlainText);
        setTextInteractionFlags(Qt::TextSelectableByMouse);
        const int pad = int(Theme::Space::m);
        setContentsMargins(pad, pad, pad, pad);
        ThemedText::apply(this, TypeScale::Style::body, pixel ? Theme::background() : Theme::text());
        // Declares the same fill that paintEvent draws; the two must change together.
        PaintedFill::declare(this, pixel ? Theme::text() : Theme::primary().withOpacity(bubbleFillOpacity));
    }

    // A wrapping label in an aligned layout guesses its width and can clip
    // its last line; the bubble measures its text itself instead. It asks
    // for its text's unwrapped width: the row gives it at most the width it
    // has, and the text wraps there at the height heightForWidth measured.
    QSize sizeHint() const override { return measured(unwrapped); }
    // Measured at a text width of 120, so a short text asks for less than that and a long one may
    // be squeezed until it wraps there.
    QSize minimumSizeHint() const override { return measured(narrowest); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        // The given width includes the margins, while measured takes the width of the text alone
        // and adds the margins back to its result. Skipping the subtraction would measure too wide
        // and give too small a height.
        const QMargins margins = contentsMargins();
        return measured(width - margins.left() - margins.right()).height();
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        if (pixel_) {
            painter.setBrush(Theme::text().current());
            painter.drawPath(cornersPath(QRectF(rect()), bubbleRadius, bubbleRadius, tailRadius, bubbleRadius));
        } else {
            QColor fill = Theme::primary().current();
            fill.setAlphaF(bubbleFillOpacity);
            painter.setBrush(fill);
            painter.drawRoundedRect(rect(), bubbleRadius, bubbleRadius);
        }
        // The label opens its own painter on the same widget, and only one may be active at a
        // time, so this one ends before the text is drawn.
        painter.end();
        QLabel::paintEvent(event);
    }

private:
    // About a million pixels, wide enough that in practice only the text's own line breaks start a
    // new line.
    static constexpr int unwrapped = 1 << 20;
    static constexpr int narrowest = 120;
    bool pixel_;

    QSize measured(int textWidth) const
    {
        const QMargins margins = contentsMargins();
        // The width is raised to at least 1, since a very narrow row minus its margins could give
        // zero or less. The extra pixel in the returned width leaves a little slack, so the label
        // does not wrap a line that fitted when measured.
        const QRect text = fontMetrics().boundingRect(QRect(0, 0, std::max(1, textWidth), 1 << 20),
                                                      Qt::TextWordWrap, this->text());
        return {text.width() + margins.left() + margins.right() + 1, text.height() + margins.top() + margins.bottom()};
    }
};

// The reply's text: bare, or in the world look inset on an outlined bubble
// whose small corner is at the bottom left.
class ReplyText : public QLabel {
public:
    ReplyText(bool pixel, QWidget* parent) : QLabel(parent), pixel_(pixel)
    {
        if (pixel) {
            setContentsMargins(worldReplyInset, worldReplyInset, worldReplyInset, worldReplyInset);
            PaintedFill::declare(this, Theme::surface());
        }
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        if (pixel_) {
            // Lives only inside this block, so it is closed before the label paints its text over
            // the bubble.
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(Theme::border().current(), 1));
            painter.setBrush(Theme::surface().current());
            // Moving the edges in by half a pixel puts the one-pixel outline on pixel centres and
            // keeps all of it inside the widget.
            painter.drawPath(cornersPath(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), bubbleRadius, bubbleRadius,
                                         bubbleRadius, tailRadius));
        }
        QLabel::paintEvent(event);
    }

private:
    bool pixel_;
};

QLabel* textLabel(const QString& text, const DynamicColor& color, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    // Plain text keeps any marks in the text literal instead of having the label guess a rich
    // format.
    label->setTextFormat(Qt::PlainText);
    ThemedText::apply(label, TypeScale::Style::body, color);
    return label;
}

QCoro::Task<bool> grant(QPointer<AssistantModel> model);

} // namespace chat_message_row

ChatMessageRow::ChatMessageRow(ChatMessage message, AssistantModel& model, const AssistantChatContext& context,
                               QWidget* parent)
    : QWidget(parent), message_(std::move(message)), model_(&model), context_(context)
{
    setObjectName(QStringLiteral("assistant.row.") + message_.id);
    // The live answer affects only whether a message can be sent again, so the menu is renewed and
    // the widgets stay. The two signals below can change which widgets exist or how they are
    // painted, so they rebuild.
    connect(&model, &AssistantModel::liveChanged, this, &ChatMessageRow::refresh);
    connect(&model, &AssistantModel::moderationMissingChanged, this, &ChatMessageRow::rebuild);
    connect(&PixelWorldSetting::shared(), &PixelWorldSetting::changed, this, &ChatMessageRow::rebuild);
    rebuild();
}

void ChatMessageRow::setMessage(const ChatMessage& message)
{
    // An equal message keeps its widgets, and with them a text selection or an open transcript.
    if (message == message_)
        return;
    message_ = message;
    rebuild();
}

QString ChatMessageRow::inlineMarkdown(const QString& text)
{
    // A backslash before a line's first mark keeps it literal.
    static const QRegularExpression blockStart(QStringLiteral(
        R"(^(\s*)(#{1,6}(?=\s|$)|>|[*+\-](?=\s|$)|([-*_=])\s*(?:\3\s*){2,}$|```|~~~|\d+[.)](?=\s|$)))"));
    // Works line by line, because block marks count only at the start of a line. "# Plan" becomes
    // "\# Plan" and "  - Milk" becomes "  \- Milk", while "**bold**" matches nothing and stays
    // inline formatting.
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        const QRegularExpressionMatch match = blockStart.match(line);
        if (!match.hasMatch())
            continue;
        // A number is no punctuation: the mark after it takes the backslash.
        const bool numbered = match.captured(2).front().isDigit();
        // For a number the backslash goes just before the closing mark: "12. Milk" has "12." in
        // group 2, so it lands at index 2 and gives "12\. Milk". Otherwise it goes in front of the
        // group, after the indent.
        line.insert(numbered ? match.capturedEnd(2) - 1 : match.capturedStart(2), QLatin1Char('\\'));
    }
    // Two spaces end a line without joining it to the next.
    return lines.join(QStringLiteral("  \n"));
}

// The pointer is taken by value, so it lives in the coroutine for as long as that runs.
QCoro::Task<bool> chat_message_row::grant(QPointer<AssistantModel> model)
{
    if (!model)
        co_return false;
    co_return co_await model->grantModerationConsent();
}

std::function<QCoro::Task<bool>()> ChatMessageRow::agreeAction(AssistantModel& model)
{
    // The lambda only starts grant and is no coroutine itself, so it may be destroyed while the
    // consent request is still waiting. If the model has gone, the answer is false.
    return [model = QPointer<AssistantModel>(&model)] { return chat_message_row::grant(model); };
}

void ChatMessageRow::copyText() const
{
    QGuiApplication::clipboard()->clear();
    // Copies the message as stored, with its Markdown marks, not the text as the label renders it.
    QGuiApplication::clipboard()->setText(message_.text);
}

void ChatMessageRow::rebuild()
{
    // The cards depend on the result, the note and the applied state only. If those match the
    // message they were made from, the same widget is used again and keeps what the user did on
    // it; a change of text alone does not reset it.
    const bool sameCards = cards_ && cardsFrom_.result == message_.result && cardsFrom_.note == message_.note
                           && cardsFrom_.applied == message_.applied;
    if (!sameCards && cards_)
        cards_->deleteLater();
    if (QLayout* old = layout()) {
        while (QLayoutItem* item = old->takeAt(0)) {
            // The cards are passed over here because they are either kept or already queued for
            // deletion above. Deleting the others later, not at once, lets a child whose own click
            // led here finish its handler. It also keeps an old voice view alive until its
            // replacement is registered, so a playing recording goes on.
            if (item->widget() && item->widget() != cards_)
                item->widget()->deleteLater();
            delete item;
        }
        // The old layout must be gone before the new one is made on the same widget. Deleting it
        // and its items does not delete the cards.
        delete old;
    }
    // Cleared only after the loop, which needs the old pointer to recognise the cards.
    if (!sameCards)
        cards_ = nullptr;
    // Stays null for a reply, which is how refresh knows that there is no menu to fill.
    menu_ = nullptr;
    consent_ = nullptr;
    // Read once per build, so that the text's colours and the painted bubble agree until the
    // setting's signal rebuilds the row.
    pixel_ = PixelWorldSetting::enabled();
    auto* layout = new QVBoxLayout(this);
    if (message_.isUser())
        buildUser(layout);
    else
        buildReply(layout);
    // Fills the menu that buildUser has just created empty.
    refresh();
}

// Picks the recording's source in a fixed order: the file stored on this computer, bytes not saved
// yet, then the audio held by the service. With one of these the message's text becomes the
// transcript; without, it is shown in a bubble. Null means there is nothing to show, and the
// caller adds no body.
QWidget* ChatMessageRow::userBody()
{
    if (!model_)
        return nullptr;
    // The loaders below capture these copies, so they still work after the row has moved on to
    // another message or is gone.
    const QString chatId = message_.chatId;
    const QString id = message_.id;
    TalkVoicePlayback::Loader load;
    if (const std::optional<QString> file = model_->storedVoiceURL(message_)) {
        const QString path = *file;
        load = [path](TalkVoicePlayback::Cancellation) -> QCoro::Task<QByteArray> {
            QFile recording(path);
            // An unreadable file raises an error to whoever runs the loader; the service's copy is
            // not tried instead.
            if (!recording.open(QIODevice::ReadOnly))
                throw std::runtime_error("the recording cannot be read");
            co_return recording.readAll();
        };
    } else if (const std::optional<QByteArray> bytes = model_->unsavedVoiceBytes(id)) {
        const QByteArray recording = *bytes;
        load = [recording](TalkVoicePlayback::Cancellation) -> QCoro::Task<QByteArray> { co_return recording; };
    } else if (message_.audio) {
        const QString audioId = message_.audio->id;
        const auto client = context_.client;
        load = [client, chatId, audioId](TalkVoicePlayback::Cancellation cancellation) -> QCoro::Task<QByteArray> {
            // The client is asked for when loading starts, not when the row is built, and is held
            // in this local until the request ends.
            const ZazorClient current = client();
            co_return co_await current.aiChatFile(chatId, audioId, std::move(cancellation));
        };
    }
    if (load)
        return new AssistantVoiceMessage(chatId, id, message_.text, load,
                                         context_.playback ? *context_.playback : TalkVoicePlayback::shared(), this);
    // Tested after the recording, so a voice message without any text still gets its player.
    if (message_.text.isEmpty())
        return nullptr;
    auto* bubble = new chat_message_row::UserBubble(message_.text, pixel_, this);
    ActionMenu::setContextActions(bubble, {MenuAction(QStringLiteral("assistant.copy"), L10n::Assistant::copyMessage(),
                                                      [this] { copyText(); })
                                               .withSymbol(QStringLiteral("doc.on.doc"))});
    return bubble;
}

void ChatMessageRow::buildUser(QVBoxLayout* layout)
{
    // The extra inset on the left, on top of the normal margin, keeps a long bubble from filling
    // the whole width and marks the message as the user's.
    layout->setContentsMargins(chat_message_row::userLeadingInset + int(Theme::Space::l), 0, int(Theme::Space::l), 0);
    layout->setSpacing(int(Theme::Space::xs));
    if (QWidget* body = userBody())
        layout->addWidget(body, 0, Qt::AlignRight);
    // A message without a file list counts as one with an empty list. Each view gets a fetcher
    // that asks for the client at the time of the download.
    for (const auto& file : message_.files.value_or(QList<Components::Schemas::AiChatFile>()))
        layout->addWidget(new ChatFileView(message_.chatId, file, [client = context_.client](QString chat, QString id) -> QCoro::Task<QByteArray> {
            const ZazorClient current = client();
            co_return co_await current.aiChatFile(chat, id);
        }, this), 0, Qt::AlignRight);

    menu_ = new QToolButton(this);
    menu_->setObjectName(QStringLiteral("assistant.messageMenu"));
    menu_->setAutoRaise(true);
    NativeLayout::hideMenuArrow(menu_);
    menu_->setFixedSize(chat_message_row::menuSide, chat_message_row::menuSide);
    menu_->setIcon(SymbolTable::icon(u"ellipsis.circle", Theme::textMuted()));
    menu_->setAccessibleName(L10n::Assistant::copyMessage() + QStringLiteral(", ") + L10n::Common::retry());
    layout->addWidget(menu_, 0, Qt::AlignRight);
}

// The order of the blocks here is their order on screen. An error takes the place of the text,
// while pictures, tasks and cards do not depend on it and follow either way.
void ChatMessageRow::buildReply(QVBoxLayout* layout)
{
    const int pad = int(Theme::Space::l);
    layout->setContentsMargins(pad, 0, pad, 0);
    layout->setSpacing(int(Theme::Space::s));
    for (const auto& step : message_.steps.value_or(QList<Components::Schemas::AiChatStep>()))
        layout->addWidget(AssistantStepLine::make(step.text, TypeScale::Style::caption, this));

    if (message_.error) {
        auto* error = chat_message_row::textLabel(AssistantModel::errorText(*message_.error), Theme::danger(), this);
        error->setObjectName(QStringLiteral("assistant.error"));
        layout->addWidget(error);
        // The consent card needs this very error, a living model that still lacks the consent and
        // a factory in the context. Once the missing state changes, its signal rebuilds the row,
        // and this test then leaves the card out.
        if (*message_.error == u"moderation_consent_required" && model_ && model_->moderationMissing()
            && context_.consent) {
            consent_ = context_.consent(agreeAction(*model_));
            layout->addWidget(consent_);
        }
    } else if (!message_.text.isEmpty()) {
        auto* reply = new chat_message_row::ReplyText(pixel_, this);
        reply->setObjectName(QStringLiteral("assistant.reply"));
        reply->setWordWrap(true);
        reply->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // A trial run without a screen: the document parses the same prepared text the label would
        // get, only to see whether any readable characters remain. A reply of just "[a]: b" is a
        // link definition in Markdown and would leave an empty label, so it is shown as typed.
        QTextDocument document;
        document.setMarkdown(inlineMarkdown(message_.text), QTextDocument::MarkdownNoHTML);
        const QString plain = document.toPlainText();
        // Markdown that yields nothing readable falls back to the text as typed.
        if (plain.trimmed().isEmpty()) {
            reply->setTextFormat(Qt::PlainText);
            reply->setText(message_.text);
        } else {
            reply->setTextFormat(Qt::MarkdownText);
            reply->setText(inlineMarkdown(message_.text));
        }
        ThemedText::apply(reply, TypeScale::Style::body, Theme::text());
        ActionMenu::setContextActions(reply, {MenuAction(QStringLiteral("assistant.copy"), L10n::Assistant::copyMessage(),
                                                         [this] { copyText(); })
                                                  .withSymbol(QStringLiteral("doc.on.doc"))});
        layout->addWidget(reply);
    }

    for (const auto& image : message_.images.value_or(QList<Components::Schemas::AiChatFile>()))
        layout->addWidget(new ChatFileView(message_.chatId, image, [client = context_.client](QString chat, QString id) -> QCoro::Task<QByteArray> {
            const ZazorClient current = client();
            co_return co_await current.aiChatFile(chat, id);
        }, this), 0, Qt::AlignLeft);

    // The tasks view takes the app data by reference, so without that data the tasks are left out.
    if (message_.result && message_.result->reply && !message_.result->reply->tasks.isEmpty() && context_.data) {
        auto* tasks = new ReplyTasksView(*context_.data, message_.result->reply->tasks, context_.open, this);
        tasks->setEnergyFlight(context_.energyFlight);
        layout->addWidget(tasks);
    }
    // Made only if rebuild has not carried the old cards over. The message is remembered beside
    // them, as the next rebuild compares against it.
    if (message_.result && message_.result->hasCards() && context_.cards && !cards_) {
        cards_ = context_.cards(message_, *message_.result);
        cardsFrom_ = message_;
    }
    // Covers both new and carried-over cards: the latter lost their place with the old layout and
    // must be added to this one.
    if (cards_)
        layout->addWidget(cards_);
    // The model as the answer stored it, in the words it was answered in.
    if (message_.model && !message_.model->isEmpty()) {
        auto* model = new QLabel(*message_.model, this);
        model->setObjectName(QStringLiteral("assistant.answeredBy"));
        ThemedText::apply(model, TypeScale::Style::caption2, Theme::textMuted());
        layout->addWidget(model);
    }
    if (!message_.text.isEmpty()) {
        auto* copy = new QToolButton(this);
        copy->setObjectName(QStringLiteral("assistant.copyReply"));
        copy->setAutoRaise(true);
        copy->setText(L10n::Assistant::copyMessage());
        copy->setIcon(SymbolTable::icon(u"doc.on.doc", Theme::textMuted()));
        copy->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        copy->setFont(TypeScale::font(TypeScale::Style::caption));
        copy->setMinimumHeight(chat_message_row::menuSide);
        connect(copy, &QToolButton::clicked, this, [this] { copyText(); });
        layout->addWidget(copy, 0, Qt::AlignLeft);
    }
}

// Called at the end of rebuild and on each change of the live answer. It returns early for
// replies, which have no menu button.
void ChatMessageRow::refresh()
{
    if (!menu_ || !model_)
        return;
    // The list is built anew each time, because the enabled state is fixed when an entry is made.
    // Copy is left out for a message without text, such as one with only files.
    QList<MenuAction> entries;
    if (!message_.text.isEmpty())
        entries.append(MenuAction(QStringLiteral("assistant.copy"), L10n::Assistant::copyMessage(), [this] { copyText(); })
                           .withSymbol(QStringLiteral("doc.on.doc")));
    // Sending again is disabled while an answer is live. The model is tested once more inside the
    // action, as it may have gone by the time the entry is chosen.
    entries.append(MenuAction(QStringLiteral("assistant.resend"), L10n::Common::retry(),
                              [this] {
                                  if (model_)
                                      model_->resend(message_);
                              })
                       .withSymbol(QStringLiteral("arrow.clockwise"))
                       .withEnabled(!model_->live().has_value()));
    ActionMenu::attach(menu_, entries);
}
