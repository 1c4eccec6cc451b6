/*
 * Turns the model's loaded rows into widgets and keeps them in step with it. A change signal runs
 * refresh(), which sets the visibility of the spinner, empty box, retry button and bottom
 * indicator, then adds new entries under their months. Control flows back through scrolling:
 * checkMore() asks the model for an older page once the indicator is in view. built_ records what
 * has been made, so a refresh appends widgets and rebuilds none. The gallery sheet follows the
 * model's gallery request through the same signal.
 */
#include "DozudOru/talk/library/TalkLibraryFilesView.h"

#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "DozudOru/talk/TalkVoicePlayback.h"
#include "DozudOru/talk/bubbles/TalkFileView.h"
#include "DozudOru/talk/bubbles/TalkVoiceView.h"
#include "DozudOru/talk/library/TalkAudioRow.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ui/RoundedFill.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Talk.h"

#include <QtCore/QTimer>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace talk_library_files_view {

constexpr int columns = 3;
constexpr int gridSpacing = 2;
constexpr int cardSpacing = 10;

QLabel* textLine(const QString& text, TypeScale::Style style, const DynamicColor& colour, QWidget* parent,
                 QFont::Weight weight = QFont::Normal)
{
    auto* label = new QLabel(text, parent);
    // A card's subtitle carries an author's name. QLabel guesses the format by default, so a name
    // with HTML tags in it would be drawn as rich text.
    label->setTextFormat(Qt::PlainText);
    ThemedText::apply(label, TypeScale::font(style, weight), colour);
    return label;
}

// An empty list: the tray symbol over "Nothing here yet", both muted.
QWidget* emptyBox(QWidget* parent)
{
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("talk.library.emptyBox"));
    auto* column = new QVBoxLayout(box);
    const int padding = int(Theme::Space::l);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(int(Theme::Space::s));
    const char32_t tray = SymbolTable::codepoint(u"tray");
    // fromUcs4 takes the code point as an array of one; a symbol beyond U+FFFF becomes two UTF-16
    // units in the string.
    auto* symbol = new QLabel(QString::fromUcs4(&tray, 1), box);
    symbol->setAlignment(Qt::AlignCenter);
    ThemedText::apply(symbol, SymbolTable::font(TypeScale::size(TypeScale::Style::largeTitle)), Theme::textMuted());
    column->addWidget(symbol);
    QLabel* text = textLine(L10n::Talk::Library::empty(), TypeScale::Style::body, Theme::textMuted(), box);
    text->setObjectName(QStringLiteral("talk.library.empty"));
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    return box;
}

// A month's header on the background at 94 %: the pinned one lets the rows
// scrolling under it show through only faintly.
QWidget* monthHeader(const QString& month, const QString& name, QWidget* parent)
{
    auto* box = new RoundedFill(Theme::background().withOpacity(0.94), 0, parent);
    auto* line = new QVBoxLayout(box);
    line->setContentsMargins(16, 6, 16, 6);
    QLabel* label = textLine(month, TypeScale::Style::footnote, Theme::textMuted(), box, QFont::DemiBold);
    // The name goes on the label, not on the box: placePinned() finds the pinned header's label by
    // it to change the month.
    label->setObjectName(name);
    line->addWidget(label);
    return box;
}

}  // namespace talk_library_files_view

// The context is copied twice, into the model and into context_, so the model and the widgets made
// here work with the same player, call state and client. The model is a child of the view and is
// deleted with it.
TalkLibraryFilesView::TalkLibraryFilesView(TalkLibraryFiles::Context context, QString threadId,
                                           TalkLibraryFiles::Category category, QWidget* parent)
    : Screen(parent),
      model_(new TalkLibraryFiles(context, std::move(threadId), category, this)),
      context_(context),
      gallerySheet_(new SheetHost(this))
{
    using namespace talk_library_files_view;
    setObjectName(QStringLiteral("talk.library.files"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    content_ = new QWidget;
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, int(Theme::Space::l));
    column->setSpacing(TalkLibraryRules::isGrid(category) ? gridSpacing : cardSpacing);

    loading_ = ProgressSpinner::centred(content_, 20);
    loading_->setObjectName(QStringLiteral("talk.library.loading"));
    const int padding = int(Theme::Space::l);
    loading_->setContentsMargins(padding, padding, padding, padding);
    column->addWidget(loading_);
    empty_ = emptyBox(content_);
    column->addWidget(empty_);

    // The months have a layout of their own between the empty box and the retry button.
    // addSections() can then simply append to it, and the button and the bottom indicator stay
    // below the newest section.
    sections_ = new QVBoxLayout;
    sections_->setSpacing(column->spacing());
    column->addLayout(sections_);

    retry_ = new QPushButton(L10n::Talk::Library::retry(), content_);
    retry_->setObjectName(QStringLiteral("talk.library.retry"));
    column->addWidget(retry_, 0, Qt::AlignHCenter);
    more_ = new ProgressSpinner(20, content_);
    more_->setObjectName(QStringLiteral("talk.library.more"));
    column->addWidget(more_, 0, Qt::AlignHCenter);
    // The stretch takes the spare height of a short list, which keeps its sections at the top
    // instead of spread over the viewport.
    column->addStretch(1);
    // The scroll area takes ownership of content_, which was made without a parent, and it is
    // handed over only after its layout is set.
    scroll_->setWidget(content_);
    layout->addWidget(scroll_);
    // The header of the month under the top edge stays there while its
    // section scrolls; it lies over the list, outside the scrolled column.
    pinned_ = monthHeader(QString(), QStringLiteral("talk.library.pinnedMonth"), scroll_->viewport());
    pinned_->setObjectName(QStringLiteral("talk.library.pinned"));
    pinned_->hide();
    // The pinned header is in no layout, so a change of the viewport's width has to be noticed
    // here and applied by hand.
    scroll_->viewport()->installEventFilter(this);

    connect(retry_, &QPushButton::clicked, this, [this] { tasks().start(QStringLiteral("retry"), [this](TaskGuard) { return model_->load(); }); });
    connect(model_, &TalkLibraryFiles::changed, this, &TalkLibraryFilesView::refresh);
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, &TalkLibraryFilesView::checkMore);
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, &TalkLibraryFilesView::placePinned);
    // The range changes when the content grows or shrinks, which can move headers while the scroll
    // value stays the same.
    connect(scroll_->verticalScrollBar(), &QScrollBar::rangeChanged, this, &TalkLibraryFilesView::placePinned);
    // load() fetches the next older page, not the first one again. Without the check for rows,
    // showing the view a second time would add a page nobody scrolled to.
    addAppearanceTask(QStringLiteral("load"), [this](TaskGuard) -> QCoro::Task<> {
        if (model_->rows().isEmpty())
            co_await model_->load();
    });
    // The first callback gives the id of the open gallery request, or an empty string when there
    // is none. The second dereferences that request, so it must run only while one is set. Closing
    // goes back to the model, which owns the request.
    gallerySheet_->bind(
        model_, &TalkLibraryFiles::changed,
        [this] { return model_->gallery() ? model_->gallery()->id.toString() : QString(); },
        [this]() -> QWidget* {
            auto* gallery = new TalkGalleryView(*model_->gallery(), context_.client());
            connect(gallery, &TalkGalleryView::doneRequested, gallery, [gallery] { SheetHost::dismissSheet(gallery); });
            return gallery;
        },
        [this] { model_->closeGallery(); });
    // With the model's starting values (not busy, not failed, no rows) this hides both spinners
    // and the retry button until the first load reports a change.
    refresh();
}

// The two spinners exclude each other: the top one needs an empty list, the bottom one needs rows.
// After a failed page showsMore() is false, so the indicator gives way to the retry button and
// scrolling does not repeat the request.
void TalkLibraryFilesView::refresh()
{
    loading_->setVisible(model_->busy() && model_->rows().isEmpty());
    empty_->setVisible(model_->showsEmpty());
    retry_->setVisible(model_->failed());
    more_->setVisible(model_->showsMore());
    addSections();
    // The indicator may already be in view once the new rows are laid out.
    QTimer::singleShot(0, this, &TalkLibraryFilesView::checkMore);
    // Posted for the same reason: placePinned() reads header positions, and headers just added get
    // theirs when the layout runs.
    QTimer::singleShot(0, this, &TalkLibraryFilesView::placePinned);
}

// Matches the model's sections to built_ by index, so sections already built must keep their place
// and their entries their order. Say March is built with 12 entries and the next page brings March
// to 15 and adds February with 4: March gains entries 12 to 14, then February is made and filled
// from 0. An entry that changes in place is not redrawn.
void TalkLibraryFilesView::addSections()
{
    using namespace talk_library_files_view;
    const QList<TalkLibraryRules::Section> sections = model_->sections();
    for (qsizetype index = 0; index < sections.size(); ++index) {
        const TalkLibraryRules::Section& section = sections[index];
        // Each pass appends at most one section, so the index never runs past built_.size(); being
        // equal to it means the month is new.
        if (index == built_.size()) {
            QWidget* header = monthHeader(section.month, QStringLiteral("talk.library.month"), content_);
            sections_->addWidget(header);
            Built made{section.month, header, new QWidget(content_), 0};
            if (TalkLibraryRules::isGrid(model_->category())) {
                auto* grid = new QGridLayout(made.body);
                grid->setContentsMargins(0, 0, 0, 0);
                grid->setSpacing(gridSpacing);
                // Equal stretch, also for columns without a tile, keeps a month with a single file
                // at about a third of the width.
                for (int column = 0; column < columns; ++column)
                    grid->setColumnStretch(column, 1);
            } else {
                auto* cards = new QVBoxLayout(made.body);
                cards->setContentsMargins(0, 0, 0, 0);
                cards->setSpacing(cardSpacing);
            }
            sections_->addWidget(made.body);
            built_.append(made);
        }
        // Rows only grow: a section built before can only gain entries at its end.
        Built& built = built_[index];
        // The loop starts from the count of the previous refresh, read once; addToBody() advances
        // built.count as it goes.
        for (qsizetype entry = built.count; entry < section.files.size(); ++entry)
            addToBody(built, section.files[entry]);
    }
}

// The kind of layout chosen in addSections() decides between tile and card. count is both the
// number of entries shown and the next free position: with 7 tiles placed, the next goes to row 7
// / 3 = 2, column 7 % 3 = 1. It is therefore raised only after the widget is added.
void TalkLibraryFilesView::addToBody(Built& built, const TalkLibraryFiles::Entry& entry)
{
    using namespace talk_library_files_view;
    if (auto* grid = qobject_cast<QGridLayout*>(built.body->layout()))
        grid->addWidget(cell(entry), built.count / columns, built.count % columns);
    else
        built.body->layout()->addWidget(card(entry));
    ++built.count;
}

bool TalkLibraryFilesView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == scroll_->viewport() && event->type() == QEvent::Resize)
        placePinned();
    // The event is only observed; passing it on lets the viewport handle its resize as usual.
    return Screen::eventFilter(watched, event);
}

// Header positions and the scroll value are both measured from the top of content_, so they
// compare directly. With the view scrolled to 500, a header 30 high and the next one at 520, y is
// min(0, 520 - 500 - 30) = -10 and the pinned header is pushed up by 10. With the next one at 900
// the result is 370, capped to 0.
void TalkLibraryFilesView::placePinned()
{
    const int top = scroll_->verticalScrollBar()->value();
    // The section whose header has reached the top edge, and the header
    // after it, which pushes the pinned one up as it arrives.
    const Built* current = nullptr;
    const Built* next = nullptr;
    // built_ runs from top to bottom, so the first header below the edge ends the search, and the
    // last one passed before it is the current month.
    for (const Built& built : std::as_const(built_)) {
        if (built.header->y() <= top) {
            current = &built;
        } else {
            next = &built;
            break;
        }
    }
    // At the very top the section's own header stands there already.
    if (!current || (current->header->y() == top && top == 0)) {
        // Also taken when no section exists yet or the first header is still below the edge.
        pinned_->hide();
        return;
    }
    pinned_->findChild<QLabel*>(QStringLiteral("talk.library.pinnedMonth"))->setText(current->month);
    const int height = current->header->height();
    const int y = next ? std::min(0, next->header->y() - top - height) : 0;
    pinned_->setGeometry(0, y, scroll_->viewport()->width(), height);
    pinned_->show();
    // The scrolled content is a sibling inside the viewport, so the header has to be raised to be
    // drawn over it.
    pinned_->raise();
}

QWidget* TalkLibraryFilesView::cell(const TalkLibraryFiles::Entry& entry)
{
    const bool round = model_->category() == TalkLibraryFiles::Category::circles;
    auto* tile = new TalkFileView(entry.message.id, entry.file, context_.client(), true, round, audioContext(), content_);
    tile->setObjectName(QStringLiteral("talk.library.tile.") + entry.id());
    // Only photos and videos page through the gallery; a video message
    // opens in its own preview.
    if (model_->category() == TalkLibraryFiles::Category::media) {
        // The tile keeps this callback, so it holds a guarded pointer that turns null once the
        // model is deleted.
        const QPointer<TalkLibraryFiles> model(model_);
        tile->setGalleryOpener([model](const QString& messageId, const Components::Schemas::TalkFile& file) {
            if (model)
                model->openGallery(messageId, file);
        });
    }
    if (!round)
        return tile;
    auto* padded = new QWidget(content_);
    // Adding the tile to this layout moves it from content_ to the padded widget, which then owns
    // it.
    auto* box = new QVBoxLayout(padded);
    box->setContentsMargins(6, 6, 6, 6);
    box->addWidget(tile);
    return padded;
}

QWidget* TalkLibraryFilesView::card(const TalkLibraryFiles::Entry& entry)
{
    using namespace talk_library_files_view;
    auto* outer = new QWidget(content_);
    auto* margins = new QVBoxLayout(outer);
    // The side margins sit on a plain outer widget, so the filled surface stops 12 points short of
    // the list's edges.
    margins->setContentsMargins(12, 0, 12, 0);
    // A card of its own: 12 points inside a surface of the control radius,
    // with no border.
    auto* box = new RoundedFill(Theme::surface(), Theme::Radius::control, outer);
    box->setObjectName(QStringLiteral("talk.library.card.") + entry.id());
    auto* column = new QVBoxLayout(box);
    const int padding = int(Theme::Space::m);
    column->setContentsMargins(padding, padding, padding, padding);
    column->setSpacing(int(Theme::Space::s));
    column->addWidget(fileRow(entry, box));
    column->addWidget(textLine(TalkLibraryRules::subtitle(entry.message), TypeScale::Style::caption, Theme::textMuted(), box));
    margins->addWidget(box);
    return outer;
}

QWidget* TalkLibraryFilesView::fileRow(const TalkLibraryFiles::Entry& entry, QWidget* parent)
{
    if (model_->category() == TalkLibraryFiles::Category::voice && entry.message.voice) {
        // Drawn as in the chat, through the shared player; no transcription
        // is offered here, a transcript only folds.
        TalkVoicePlayback& playback = context_.playback ? *context_.playback : TalkVoicePlayback::shared();
        // A press goes to the model, which refuses to play during a call, and not straight to the
        // player. The entry is captured by value because the callback outlives this function's
        // reference.
        const QPointer<TalkLibraryFiles> model(model_);
        auto* voice = new TalkVoiceView(entry.message, playback, [model, entry] {
            if (model)
                model->play(entry);
        }, parent);
        voice->setObjectName(QStringLiteral("talk.library.voice.") + entry.id());
        return voice;
    }
    // A document opens its preview, an audio file plays in its row; the
    // menu saves a copy.
    auto* row = new TalkFileView(entry.message.id, entry.file, context_.client(), false, false, audioContext(), parent);
    row->setObjectName(QStringLiteral("talk.library.file"));
    return row;
}

TalkAudioRow::Context TalkLibraryFilesView::audioContext() const
{
    return {context_.playback, context_.owner, context_.inCall, context_.calls};
}

// Runs on every scroll step and after every refresh. The check after a refresh matters when a page
// is too short to scroll: no scroll signal would come, so this asks for page after page until the
// indicator leaves the viewport. isVisible() is also false while the view itself is hidden, so a
// hidden list loads nothing more.
void TalkLibraryFilesView::checkMore()
{
    if (!model_->showsMore() || model_->busy() || !more_->isVisible())
        return;
    // The viewport's rectangle in content_ coordinates, the ones more_->geometry() uses. Scrolled
    // to 800 with a height of 600 it covers 800 to 1399, so an indicator starting at 1380 counts
    // as seen and one at 1400 does not.
    const QRect visible(scroll_->widget()->mapFrom(scroll_->viewport(), QPoint(0, 0)), scroll_->viewport()->size());
    if (visible.intersects(more_->geometry()))
        tasks().start(QStringLiteral("more"), [this](TaskGuard) { return model_->load(); });
}
