/*
 * Shows a model's recordings as cards, or a loading, empty or retry page in their place. appear
 * starts a load, and the model's changed signal leads to refresh, which clears the column and
 * builds the current page again. Cards are thrown away on each rebuild, but the personal control,
 * the action strips in actions_ and the opened groups in openSections_ are carried over. The
 * strips and the personal control call back into the model to reload, which closes the circle.
 */
#include "DozudOru/calls/TalkRecordingsList.h"

#include "DozudOru/talk/text/TalkMarkdown.h"
#include "DozudOru/app/AppData.h"
#include "DozudOru/calls/TalkCallRules.h"
#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/calls/TalkRecordingActions.h"
#include "DozudOru/calls/TalkRecordingsModel.h"
#include "DozudOru/calls/chatai/TalkPersonalAiControl.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/FullRowDisclosure.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "DozudOru/talk/library/TalkAudioRow.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ZazorCard.h"
#include "l10n/engine/Formatter.h"
#include "l10n/engine/SystemDates.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Talk.h"

#include <QtCore/QLocale>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

using Components::Schemas::TalkRecording;

namespace talk_recordings_list {

// Space above the retry, empty and loading pages; the cards start at the top without it.
constexpr int topGap = 60;

// Plain text is set explicitly, since a QLabel would otherwise guess and could render a value that
// looks like markup.
QLabel* text(const QString& value, TypeScale::Style style, QWidget* parent, QFont::Weight weight = QFont::Normal)
{
    auto* label = new QLabel(value, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(TypeScale::font(style, weight));
    return label;
}

// Applies the colour with the font the label already has, so the font must be set first, as text()
// does.
QLabel* muted(QLabel* label)
{
    ThemedText::apply(label, label->font(), Theme::textMuted());
    return label;
}

// An empty list: the waveform symbol over the text, both muted and centred.
QWidget* emptyPage(const QString& message, QWidget* parent)
{
    auto* page = new QWidget(parent);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(int(Theme::Space::l), 0, int(Theme::Space::l), 0);
    column->setSpacing(int(Theme::Space::s));
    // A code point above U+FFFF takes two QChars; fromUcs4 makes the pair where a plain QChar
    // could not hold it.
    const char32_t waveform = SymbolTable::codepoint(u"waveform");
    auto* symbol = new QLabel(QString::fromUcs4(&waveform, 1), page);
    symbol->setObjectName(QStringLiteral("talk.recordings.emptySymbol"));
    symbol->setAlignment(Qt::AlignCenter);
    ThemedText::apply(symbol, SymbolTable::font(TypeScale::size(TypeScale::Style::largeTitle)), Theme::textMuted());
    column->addWidget(symbol);
    QLabel* label = muted(text(message, TypeScale::Style::body, page));
    label->setObjectName(QStringLiteral("talk.recordings.empty"));
    label->setAlignment(Qt::AlignCenter);
    column->addWidget(label);
    return page;
}

// A group that opens on a click anywhere in its header row: its title, and
// below it the text. `open` holds the groups the user opened, by key, so
// that a card built again (the list reloads while an analysis runs) keeps
// them open.
QWidget* disclosure(const QString& name, const QString& title, const QString& body, QWidget* parent,
                    QSet<QString>& open, const QString& key, Qt::TextFormat format = Qt::PlainText)
{
    QLabel* content = text(body, TypeScale::Style::callout, nullptr);
    // Replaces the plain format set by text(), so a caller can pass rich text.
    content->setTextFormat(format);
    // Links in rich text do not open a browser; the label only lets its text be selected.
    content->setOpenExternalLinks(false);
    content->setTextInteractionFlags(Qt::TextSelectableByMouse);
    content->setContentsMargins(0, 6, 0, 0);
    auto* group = new FullRowDisclosure(title, content, std::nullopt, parent);
    group->setObjectName(name);
    // Restored before the handler below is connected, so that restoring does not write to the set.
    group->setExpanded(open.contains(key));
    // The set is captured by reference and must outlive the group, while the key is copied.
    QObject::connect(group, &FullRowDisclosure::expandedChanged, group, [&open, key](bool shown) {
        if (shown)
            open.insert(key);
        else
            open.remove(key);
    });
    return group;
}

// Every status other than failed and completed shares the last symbol.
QString symbolOf(TalkRecording::StatusPayload status)
{
    if (status == TalkRecording::StatusPayload::failed)
        return QStringLiteral("exclamationmark.circle.fill");
    if (status == TalkRecording::StatusPayload::completed)
        return QStringLiteral("waveform.circle.fill");
    return QStringLiteral("record.circle");
}

}  // namespace talk_recordings_list

// The model gets a function for the client, so it can ask for one when needed. `data` is kept by
// reference and must outlive this screen.
TalkRecordingsList::TalkRecordingsList(AppData& data, QString threadId, std::optional<QString> callId, QWidget* parent)
    : Screen(parent),
      data_(data),
      model_(new TalkRecordingsModel([&data] { return data.client(); }, data.clock(), std::move(threadId),
                                     std::move(callId), this))
{
    setObjectName(QStringLiteral("talk.recordings"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    content_ = new QWidget;
    rows_ = new QVBoxLayout(content_);
    const int padding = int(Theme::Space::m);
    rows_->setContentsMargins(padding, padding, padding, padding);
    rows_->setSpacing(padding);
    // The scroll area takes over content_ here; its layout has to be in place before this call.
    scroll_->setWidget(content_);
    layout->addWidget(scroll_);
    // The control's callback may come when the model is already gone, so it holds a guarded
    // pointer and then does nothing.
    const QPointer<TalkRecordingsModel> model(model_);
    personal_ = new TalkPersonalAiControl(TalkAiSession::of(data), [model]() -> QCoro::Task<> {
        if (model)
            co_await model->load();
    }, content_);
    connect(model_, &TalkRecordingsModel::changed, this, &TalkRecordingsList::refresh);
    // Draws the model's state before the first load, so the screen is not blank until appear is
    // called.
    refresh();
}

// The task is not awaited: the result comes back through the changed signal.
void TalkRecordingsList::appear()
{
    model_->load();
}

// Empties the column, builds the page the model is on, then forgets the strips of recordings that
// are no longer shown.
void TalkRecordingsList::refresh()
{
    using namespace talk_recordings_list;
    // Later: the retry button that asked for this may be among them.
    while (QLayoutItem* item = rows_->takeAt(0)) {
        // personal_ is created once in the constructor and used again, so it is only taken out of
        // the layout.
        if (QWidget* row = item->widget(); row && row != personal_) {
            row->hide();
            // The late deletion also saves the action strips: they are still children of the old
            // card, and card() moves them into the new one before the event loop deletes the old.
            // Deleting at once would take them along.
            row->deleteLater();
        }
        delete item;
    }
    // Action strips of recordings no longer listed go with their cards.
    const QHash<QString, QPointer<TalkRecordingActions>> kept = std::exchange(actions_, {});
    // A strip that was deleted with its card leaves a null pointer behind; only live ones are put
    // back.
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        if (it.value())
            actions_.insert(it.key(), it.value());
    }
    QSet<QString> listed;
    // Out of the layout it would otherwise keep its old place on top of the new rows.
    personal_->hide();
    switch (model_->page()) {
    case TalkRecordingsModel::Page::listed:
        // The listed page is the one that reads values() without a check, so the model must hold
        // values whenever it reports this page.
        for (const TalkRecording& recording : model_->values()->items) {
            listed.insert(recording.id);
            rows_->addWidget(card(recording));
        }
        // Placed after the last card, and only when the model asks for it.
        if (model_->showsPersonalControl()) {
            const auto& ai = model_->ai();
            personal_->setState(ai ? ai->personalSettings : std::nullopt,
                                ai ? ai->modelChoices.value_or(QList<Components::Schemas::TalkAiModelChoice>())
                                   : QList<Components::Schemas::TalkAiModelChoice>());
            rows_->addWidget(personal_, 0, Qt::AlignHCenter);
        }
        break;
    case TalkRecordingsModel::Page::failed: {
        rows_->addSpacing(topGap);
        auto* retry = new QPushButton(L10n::Talk::Library::retry(), content_);
        retry->setObjectName(QStringLiteral("talk.recordings.retry"));
        connect(retry, &QPushButton::clicked, model_, [this] { model_->load(); });
        rows_->addWidget(retry, 0, Qt::AlignHCenter);
        break;
    }
    case TalkRecordingsModel::Page::empty:
        rows_->addSpacing(topGap);
        // With a call id set the text speaks of that call's recording, otherwise of the whole
        // list.
        rows_->addWidget(emptyPage(model_->callId() ? L10n::Talk::Library::noRecording() : L10n::Talk::Library::empty(),
                                   content_));
        break;
    case TalkRecordingsModel::Page::loading: {
        rows_->addSpacing(topGap);
        auto* spinner = new ProgressSpinner(20, content_);
        spinner->setObjectName(QStringLiteral("talk.recordings.loading"));
        rows_->addWidget(spinner, 0, Qt::AlignHCenter);
        break;
    }
    }
    // Takes up the spare height so that a short page stays at the top.
    rows_->addStretch(1);
    // If actions_ holds "a" and "b" but only "b" was listed, "a" is dropped. erase returns the
    // next iterator, so the loop advances by hand only when it keeps an entry. On the other pages
    // `listed` is empty and all entries go.
    for (auto it = actions_.begin(); it != actions_.end();) {
        if (listed.contains(it.key()))
            ++it;
        else
            it = actions_.erase(it);
    }
}

// Reuses the strip of a recording across rebuilds. A strip waits for this very reload while it is
// busy, so a new one here would lose its busy and failed state and its confirmation.
TalkRecordingActions* TalkRecordingsList::actions(const TalkRecording& recording)
{
    const auto& values = model_->values();
    const bool transcribe = values && values->transcribe;
    // Null both for an unknown id and for a strip already deleted; either way a new one is made.
    if (TalkRecordingActions* kept = actions_.value(recording.id)) {
        kept->update(recording, transcribe, model_->ai());
        return kept;
    }
    const QPointer<TalkRecordingsModel> model(model_);
    // The empty callback leaves out the strip's open buttons, as the card shows transcript and
    // summary in groups of its own. The strip has no parent yet; card() gives it one by adding it
    // to its column.
    auto* made = new TalkRecordingActions(TalkAiSession::of(data_), UserDefaults::standard(), model_->threadId(),
                                          recording, transcribe, model_->ai(), {}, [model]() -> QCoro::Task<> {
                                              if (model)
                                                  co_await model->load();
                                          });
    actions_.insert(recording.id, made);
    return made;
}

// Builds a fresh card each time; what must survive a rebuild is kept in actions_ and
// openSections_, not in the card.
QWidget* TalkRecordingsList::card(const TalkRecording& recording)
{
    using namespace talk_recordings_list;
    auto* inner = new QWidget;
    auto* box = new ZazorCard(inner, content_);
    box->setObjectName(QStringLiteral("talk.recording.") + recording.id);
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    auto* header = new QHBoxLayout;
    header->setSpacing(int(Theme::Space::s));
    auto* icon = new QLabel(box);
    const bool failed = recording.status == TalkRecording::StatusPayload::failed;
    icon->setPixmap(SymbolTable::pixmap(symbolOf(recording.status), TypeScale::size(TypeScale::Style::body),
                                        failed ? Theme::danger().current() : Theme::accent().current()));
    header->addWidget(icon);
    header->addWidget(
        text(TalkCallRules::recordingStatusText(recording.status), TypeScale::Style::subheadline, box, QFont::DemiBold), 1);
    const L10n::Formatter formatter;
    const QString when = formatter.dayMonthTime(recording.requestedAt);
    header->addWidget(muted(text(when, TypeScale::Style::caption, box)));
    // The labels were created under box; adding the header to the column moves them to inner, the
    // widget that owns the layout.
    column->addLayout(header);
    // Audio, texts and AI actions belong to completed recordings only; the others end with the
    // header.
    if (recording.status != TalkRecording::StatusPayload::completed)
        return box;

    // The audio row: what plays and until when the service keeps it, the
    // day in the interface language's own abbreviated form, as the card's
    // other dates read.
    const L10n::SystemDates dates(formatter.locale(), formatter.timeZone());
    const QString kept = dates.dayMonth(dates.dateOf(recording.expiresAt), true);
    // The loader holds its own client and recording id, so it depends neither on the card nor on
    // the `recording` reference, which are replaced when the list reloads.
    TalkAudioRow::Item item{QStringLiteral("recording-") + recording.id, L10n::Talk::Recording::play(),
                            L10n::Talk::Recording::expires(kept), L10n::Talk::Library::calls(), QStringLiteral("m4a"),
                            [client = data_.client(), id = recording.id](TalkVoicePlayback::Cancellation cancellation) {
                                return client.talkRecordingFile(id, std::move(cancellation));
                            }};
    auto* audio = new TalkAudioRow(std::move(item), TalkAudioRow::sharedContext(data_.userId()), box);
    audio->setObjectName(QStringLiteral("talk.recording.audio"));
    column->addWidget(audio);
    // The id in the key keeps cards apart and the suffix keeps the two groups apart: for "r1" they
    // are "r1/transcript" and "r1/summary", each opened on its own.
    if (recording.transcript)
        column->addWidget(disclosure(QStringLiteral("talk.recording.transcript"), L10n::Talk::Recording::transcript(),
                                     *recording.transcript, box, openSections_,
                                     recording.id + QStringLiteral("/transcript")));
    // The summary is the chat AI's text: read as its messages are.
    if (recording.summary)
        column->addWidget(disclosure(QStringLiteral("talk.recording.summary"), L10n::Talk::Recording::summary(),
                                     TalkMarkdown::attributed(*recording.summary).toHtml(), box, openSections_,
                                     recording.id + QStringLiteral("/summary"), Qt::RichText));
    // For a strip that is being reused, this is the step that takes it out of the old card.
    column->addWidget(actions(recording));
    return box;
}
