/*
 * Shows global search as a sheet with a text field above a scrolling list, and lets the same text
 * be put to the assistant. Edits go to a SearchModel made on first appearance; its signals, and
 * those of the current AssistantModel, lead to rebuild(), which makes the whole list anew from
 * their state. A question passes from ask() through the "setup" task to sendQuestion(), with
 * asking_ bridging the time until it is sent. Opening a result or continuing the chat tells the
 * router first and then dismisses the sheet.
 */
#include "DozudOru/root/search/SearchView.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/app/AppRouter.h"
#include "DozudOru/assistant/AssistantModel.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "DozudOru/root/search/SearchItemRow.h"
#include "DozudOru/root/search/SearchModel.h"
#include "ZazorKit/routes/SearchIntent.h"
#include "ZazorKit/session/Session.h"
#include "ZazorKit/tasks/SpaceDisplay.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Search.h"
#include "store/LocalStore.h"

#include <QtCore/QUuid>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace search_view {

// `name` is read as Latin-1 and becomes the object name by which the label can be found. The
// colour is fixed at creation, so a label shows a new one only when it is made again.
QLabel* text(const QString& value, const DynamicColor& color, QWidget* parent, const char* name,
             TypeScale::Style style = TypeScale::Style::body)
{
    auto* label = new QLabel(value, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(TypeScale::font(style));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color.current());
    label->setPalette(palette);
    return label;
}

QLabel* header(const QString& value, QWidget* parent, const char* name)
{
    QLabel* label = text(value, Theme::textMuted(), parent, name, TypeScale::Style::subheadline);
    label->setContentsMargins(0, 12, 0, 2);
    return label;
}

// A row that is one flat button, its content laid out inside.
class RowButton : public QPushButton {
public:
    // Content whose own controls take their presses says so; a press
    // beside them still reaches the row.
    RowButton(QWidget* content, const QString& name, QWidget* parent, bool contentControls = false) : QPushButton(parent)
    {
        setObjectName(name);
        setFlat(true);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(8, 0, 8, 0);
        // With the attribute set, the content and its children are skipped by the mouse and the
        // button gets the press directly. Without it, a press reaches the button only where the
        // content leaves the event unhandled.
        if (!contentControls)
            content->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(content, 1);
    }
    // A push button measures its own text and icon, and this one has neither. Both hints come from
    // the layout instead, or the row would be too small for its content.
    QSize sizeHint() const override { return layout()->sizeHint(); }
    QSize minimumSizeHint() const override { return layout()->minimumSize(); }
};

}  // namespace search_view

SearchView::SearchView(AppData& data, Session& session, Dismiss dismiss, QWidget* parent)
    : Screen(parent), data_(data), session_(session), dismiss_(std::move(dismiss))
{
    setObjectName(QStringLiteral("searchView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(8);

    auto* bar = new QHBoxLayout;
    title_ = search_view::text(QString(), Theme::text(), this, "search.title", TypeScale::Style::headline);
    bar->addWidget(title_, 1);
    cancel_ = new QPushButton(this);
    cancel_->setObjectName(QStringLiteral("search.cancel"));
    connect(cancel_, &QPushButton::clicked, this, &SearchView::dismiss);
    bar->addWidget(cancel_);
    column->addLayout(bar);

    field_ = new QLineEdit(this);
    field_->setObjectName(QStringLiteral("search.field"));
    field_->setClearButtonEnabled(true);
    NativeLayout::textFieldStyle(field_);
    column->addWidget(field_);

    pages_ = new QStackedWidget(this);
    // The first page added becomes the current one, so the spinner shows until appear() switches
    // to the list.
    pages_->addWidget(ProgressSpinner::centred(pages_));
    list_ = new QScrollArea(pages_);
    list_->setObjectName(QStringLiteral("search.list"));
    list_->setWidgetResizable(true);
    list_->setFrameShape(QFrame::NoFrame);
    pages_->addWidget(list_);
    column->addWidget(pages_, 1);

    // textEdited reports the user's edits but not setText(). Text entered before the model exists
    // is not lost: appear() reads it from the field.
    connect(field_, &QLineEdit::textEdited, this, [this](const QString& value) {
        if (model_)
            model_->setQuery(value);
    });
    connect(field_, &QLineEdit::returnPressed, this, &SearchView::submit);
    retranslate();
}

SearchView::~SearchView() = default;

AssistantModel* SearchView::assistant() const
{
    return assistant_;
}

void SearchView::retranslate()
{
    setWindowTitle(L10n::Search::title());
    title_->setText(L10n::Search::title());
    cancel_->setText(L10n::Common::cancel());
    // The field shows no label of its own: its prompt names it.
    field_->setPlaceholderText(L10n::Search::placeholder());
    field_->setAccessibleName(field_->placeholderText());
    // The clear button is the field's own, drawn as a bare icon.
    if (auto* clear = field_->findChild<QToolButton*>()) {
        clear->setObjectName(QStringLiteral("search.clear"));
        clear->setAccessibleName(L10n::Search::clear());
        clear->setToolTip(clear->accessibleName());
    }
}

void SearchView::changeEvent(QEvent* event)
{
    Screen::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        // The rows take their translated texts when they are made, so a new language needs new
        // rows.
        rebuild();
    }
}

// Can run more than once: the model, its query and its results survive a disappearance, and only
// the first call creates and connects it. The rebuild is needed in any case, since the list is
// empty until then.
void SearchView::appear()
{
    if (!model_) {
        model_ = std::make_unique<SearchModel>(data_.store(), data_.clock());
        connect(model_.get(), &SearchModel::resultsChanged, this, &SearchView::rebuild);
        connect(model_.get(), &SearchModel::isSearchingChanged, this, &SearchView::rebuild);
        connect(model_.get(), &SearchModel::failedChanged, this, &SearchView::rebuild);
        connect(model_.get(), &SearchModel::queryChanged, this, &SearchView::rebuild);
        // Comes after the connections, so the signals this raises already reach rebuild().
        if (!field_->text().isEmpty())
            model_->setQuery(field_->text());
    }
    pages_->setCurrentWidget(list_);
    rebuild();
    field_->setFocus();
}

// Stops a question still being prepared as well as an answer under way. The search model is left
// alone and keeps its state for the next appearance.
void SearchView::disappear()
{
    tasks().cancel(QStringLiteral("setup"));
    if (assistant_)
        assistant_->cancel();
}

// Return matters only for text that reads as a question; results for other text already arrive
// from typing.
void SearchView::submit()
{
    if (model_ && SearchIntent::isQuestion(model_->query()))
        ask(model_->query());
}

// Two phases count as busy: asking_ covers the status check before the question is sent, and
// live() what the assistant does from then on. Both the button's state and the guard in ask() rest
// on this.
bool SearchView::assistantBusy() const
{
    return asking_ || (assistant_ && assistant_->live());
}

// Each question starts a fresh chat with a new assistant, so the previous answer disappears from
// the list at once. A blank text, or a question asked while another is busy, is ignored.
void SearchView::ask(const QString& text)
{
    if (assistantBusy() || text.trimmed().isEmpty())
        return;
    field_->clearFocus();
    // Kept apart from the query, so that the question stays above its answer while the user types
    // something else.
    asked_ = text;
    asking_ = true;
    delete assistant_;
    assistant_ = new AssistantModel(data_, session_.client(), this);
    connect(assistant_, &AssistantModel::changed, this, &SearchView::rebuild);
    assistant_->newChat();
    // The task holds guarded pointers and its own copy of the text: the view or the assistant may
    // be gone, and the query changed, before the status check returns.
    tasks().start(QStringLiteral("setup"), [self = QPointer<SearchView>(this), assistant = assistant_, text](TaskGuard guard) {
        return sendQuestion(self, assistant, text, guard);
    });
    rebuild();
}

// Checks the assistant's status, then sends the question. Once the wait is over the view is tested
// first, because every later step writes to it. As long as the view lives, each way out clears
// asking_ and rebuilds; otherwise the ask button would stay disabled and the spinner would keep
// turning.
QCoro::Task<> SearchView::sendQuestion(QPointer<SearchView> self, QPointer<AssistantModel> assistant, QString text,
                                       TaskGuard guard)
{
    if (assistant)
        co_await assistant->checkStatus();
    if (!self)
        co_return;
    // A cancelled task or a deleted assistant sends nothing, but the view still has to leave its
    // busy state.
    if (!guard || !assistant) {
        self->asking_ = false;
        self->rebuild();
        co_return;
    }
    // The space is the router's current one at the moment of sending, not when the question was
    // asked. The last argument is a fresh UUID for each question, written without braces.
    assistant->send(text, {}, self->data_.router().currentSpaceId(), std::nullopt,
                    QUuid::createUuid().toString(QUuid::WithoutBraces));
    self->asking_ = false;
    self->rebuild();
}

// Makes all rows anew on any change, so none has to be updated in place. One finished search can
// call this up to three times, once each for results, failure and searching. The field lies
// outside the list and keeps its text, cursor and focus.
void SearchView::rebuild()
{
    if (!model_)
        return;
    auto* content = new QWidget;
    // Setting the layout on `content` here is what lets the functions that add rows find their
    // parent through rows->parentWidget().
    auto* rows = new QVBoxLayout(content);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(2);
    const bool blank = model_->query().trimmed().isEmpty();
    if (blank) {
        rows->addWidget(search_view::text(L10n::Search::empty(), Theme::textMuted(), content, "search.empty"));
    } else {
        addAssistantRows(rows);
        addResultRows(rows, model_->results());
    }
    rows->addStretch(1);
    // The old rows may hold the button whose click led here.
    if (QWidget* old = list_->takeWidget())
        old->deleteLater();
    list_->setWidget(content);
}

// Adds the ask button and, once something has been asked, the question, a spinner while busy, the
// latest answer, a failure and the button that continues the chat. The last three can appear
// together, as each depends on its own part of the assistant's state.
void SearchView::addAssistantRows(QVBoxLayout* rows)
{
    QWidget* parent = rows->parentWidget();
    auto* askButton = new QPushButton(L10n::Search::askAssistant(), parent);
    askButton->setObjectName(QStringLiteral("search.ask"));
    askButton->setEnabled(!assistantBusy());
    connect(askButton, &QPushButton::clicked, this, [this] { ask(model_->query()); });
    rows->addWidget(askButton, 0, Qt::AlignLeft);
    if (asked_.isEmpty())
        return;
    rows->addWidget(search_view::text(asked_, Theme::textMuted(), parent, "search.asked", TypeScale::Style::caption));
    if (assistantBusy())
        rows->addWidget(new ProgressSpinner(16, parent), 0, Qt::AlignLeft);
    if (!assistant_)
        return;
    const auto& messages = assistant_->messages();
    // Walks back from the newest message and stops at the first one by the assistant. With user,
    // assistant, user in the list, the middle message is shown.
    for (auto it = messages.crbegin(); it != messages.crend(); ++it) {
        if (it->role != QLatin1String("assistant"))
            continue;
        QLabel* answer = search_view::text(it->text, Theme::text(), parent, "search.answer");
        answer->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        rows->addWidget(answer);
        break;
    }
    if (const auto& failure = assistant_->failure())
        rows->addWidget(search_view::text(*failure, Theme::danger(), parent, "search.failure"));
    if (const auto& chat = assistant_->chat()) {
        auto* continueButton = new QPushButton(L10n::Search::continueChat(), parent);
        continueButton->setObjectName(QStringLiteral("search.continue"));
        continueButton->setEnabled(!assistantBusy());
        // The chat's identifier is copied into the handler, which thus does not depend on the
        // assistant still holding that chat.
        connect(continueButton, &QPushButton::clicked, this, [this, id = chat->id] { continueChat(id); });
        rows->addWidget(continueButton, 0, Qt::AlignLeft);
    }
}

// Rows of an earlier answer stay visible while a newer search runs, because the spinner is
// considered only when there are no results.
void SearchView::addResultRows(QVBoxLayout* rows, const SearchResults& results)
{
    QWidget* parent = rows->parentWidget();
    if (results.isEmpty()) {
        // The order matters: "no results" may be claimed only when no search is running and the
        // last one did not fail.
        if (model_->isSearching())
            rows->addWidget(new ProgressSpinner(16, parent), 0, Qt::AlignHCenter);
        else if (model_->failed())
            addFailureRow(rows);
        else
            rows->addWidget(search_view::text(L10n::Search::noResults(), Theme::textMuted(), parent, "search.noResults"));
        return;
    }
    if (!results.items.isEmpty()) {
        rows->addWidget(search_view::header(L10n::Search::Sections::items(), parent, "search.section.items"));
        for (const SearchResults::ItemHit& hit : results.items) {
            // Created without a parent; the button's layout adopts it. The last argument below
            // leaves the row open to the mouse, and its labels let presses through themselves.
            auto* found = new SearchItemRow(hit, hit.spaceName);
            auto* row = new search_view::RowButton(found, QStringLiteral("search.item.") + hit.id(), parent, true);
            row->setAccessibleName(hit.item.title);
            row->setAccessibleDescription(found->description());
            // The identifier is captured by value: `hit` refers into the model's results, which
            // the next answer replaces.
            connect(row, &QPushButton::clicked, this, [this, id = hit.id()] { openItem(id); });
            rows->addWidget(row);
        }
    }
    if (!results.spaces.isEmpty()) {
        rows->addWidget(search_view::header(L10n::Search::Sections::spaces(), parent, "search.section.spaces"));
        for (const SearchResults::SpaceHit& hit : results.spaces) {
            // An island is shown under its display name, which also becomes the accessible name,
            // so what is read aloud matches what is seen.
            QLabel* name = search_view::text(SpaceDisplay::displayName(hit.space), Theme::text(), nullptr, "search.space.name");
            auto* row = new search_view::RowButton(name, QStringLiteral("search.space.") + hit.id(), parent);
            row->setAccessibleName(name->text());
            connect(row, &QPushButton::clicked, this, [this, id = hit.id()] { openSpace(id); });
            rows->addWidget(row);
        }
    }
}

void SearchView::addFailureRow(QVBoxLayout* rows)
{
    QWidget* parent = rows->parentWidget();
    rows->addWidget(search_view::text(L10n::Search::failed(), Theme::danger(), parent, "search.failed"));
}

void SearchView::openItem(const QString& id)
{
    data_.router().open(Route::item(id));
    dismiss();
}

void SearchView::openSpace(const QString& id)
{
    data_.router().open(Route::space(id));
    dismiss();
}

// Hands the chat over through the router: the requested identifier is set before the tab changes,
// so it is already there when the assistant's tab comes up.
void SearchView::continueChat(const QString& chatId)
{
    data_.router().setRequestedAssistantChatId(chatId);
    data_.router().setTab(AppTab::ai);
    dismiss();
}

// The callback given at construction takes precedence; without one, the sheet host is asked to
// close the sheet this view is in.
void SearchView::dismiss()
{
    if (dismiss_)
        dismiss_();
    else
        SheetHost::dismissSheet(this);
}
