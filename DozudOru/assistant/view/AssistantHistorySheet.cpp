#include "DozudOru/assistant/view/AssistantHistorySheet.h"

#include "DozudOru/app/AppData.h"
#include "DozudOru/assistant/AssistantModel.h"
#include "DozudOru/assistant/view/AssistantHistoryDate.h"
#include "DozudOru/islands/MascotTile.h"
#include "DozudOru/mainwindow/ListEmptyState.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/world/MascotSprite.h"
#include "design-system/ContinuousRoundedRect.h"
#include "design-system/FocusRing.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ui/ActionMenu.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Assistant.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Islands.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractButton>
#include <QtGui/QPainter>
#include <QtCore/QTimer>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QVBoxLayout>

namespace assistant_history_sheet {

constexpr int dateRole = AssistantHistorySheet::dateRole;
constexpr int idRole = AssistantHistorySheet::idRole;
constexpr int voiceRole = AssistantHistorySheet::voiceRole;
constexpr int modelRole = AssistantHistorySheet::modelRole;
constexpr int minimumRowHeight = 44;
// The world look's rows: the mascot's tile, 12 points to the texts, 4
// points more above and below.
constexpr int tileSide = 44;
constexpr double tileRadius = 12;
constexpr QSizeF mascotSprite(28, 26);
constexpr int badgePadding = 3;
constexpr int badgeShift = 4;
constexpr int newChatSide = 60;
constexpr double newChatRadius = 20;

// A row, plain: the title on one line, then how long ago in the muted
// caption. In the world look: the mascot's tile (with a microphone for a
// voice chat), the semibold title over the chat's model, and the short date
// at the trailing end. One geometry serves painting and sizing.
//   [tile] title            date
//          model
class HistoryRowDelegate : public QStyledItemDelegate {
public:
    HistoryRowDelegate(bool pixel, QObject* parent) : QStyledItemDelegate(parent), pixel_(pixel) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        Q_UNUSED(index);
        const int title = QFontMetrics(titleFont()).height();
        const int date = QFontMetrics(TypeScale::font(TypeScale::Style::caption)).height();
        int height = std::max(minimumRowHeight, title + 2 + date + 2 * int(Theme::Space::s));
        if (pixel_)
            height = std::max(height, tileSide + 2 * int(Theme::Space::s)) + 2 * int(Theme::Space::xs);
        return {option.rect.width(), height};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem base = option;
        initStyleOption(&base, index);
        base.text.clear();
        option.widget->style()->drawControl(QStyle::CE_ItemViewItem, &base, painter, option.widget);
        const QRect inner = option.rect.adjusted(int(Theme::Space::m), int(Theme::Space::s), -int(Theme::Space::m),
                                                 -int(Theme::Space::s));
        painter->save();
        if (pixel_)
            paintWorld(painter, inner.adjusted(0, int(Theme::Space::xs), 0, -int(Theme::Space::xs)), index);
        else
            paintTexts(painter, inner, index.data(Qt::DisplayRole).toString(), index.data(dateRole).toString());
        painter->restore();
    }

private:
    QFont titleFont() const
    {
        return pixel_ ? TypeScale::font(TypeScale::Style::body, QFont::DemiBold) : TypeScale::font(TypeScale::Style::body);
    }

    // The title and, under it, the muted caption line (none leaves the
    // title alone at the top).
    void paintTexts(QPainter* painter, const QRect& box, const QString& title, const QString& caption) const
    {
        const QFont font = titleFont();
        const QFont captionFont = TypeScale::font(TypeScale::Style::caption);
        const int titleHeight = QFontMetrics(font).height();
        painter->setFont(font);
        painter->setPen(Theme::text().current());
        painter->drawText(QRect(box.left(), box.top(), box.width(), titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                          QFontMetrics(font).elidedText(title, Qt::ElideRight, box.width()));
        if (caption.isEmpty())
            return;
        painter->setFont(captionFont);
        painter->setPen(Theme::textMuted().current());
        painter->drawText(QRect(box.left(), box.top() + titleHeight + 2, box.width(), QFontMetrics(captionFont).height()),
                          Qt::AlignLeft | Qt::AlignVCenter,
                          QFontMetrics(captionFont).elidedText(caption, Qt::ElideRight, box.width()));
    }

    void paintWorld(QPainter* painter, QRect box, const QModelIndex& index) const
    {
        const QRectF tile(box.left(), box.center().y() - tileSide / 2.0, tileSide, tileSide);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->fillPath(ContinuousRoundedRect::path(tile, tileRadius), MascotTile::fill());
        QRectF sprite(QPointF(), mascotSprite);
        sprite.moveCenter(tile.center());
        MascotSprite::paintIdle(*painter, sprite);
        if (index.data(voiceRole).toBool())
            paintVoiceBadge(painter, tile);
        box.setLeft(int(tile.right()) + int(Theme::Space::m));
        // The short date at the trailing end, the texts in the room left.
        const QFont captionFont = TypeScale::font(TypeScale::Style::caption);
        const QString date = index.data(dateRole).toString();
        const int dateWidth = QFontMetrics(captionFont).horizontalAdvance(date);
        painter->setFont(captionFont);
        painter->setPen(Theme::textMuted().current());
        painter->drawText(QRect(box.right() - dateWidth, box.top(), dateWidth, box.height()), Qt::AlignRight | Qt::AlignVCenter,
                          date);
        box.setRight(box.right() - dateWidth - int(Theme::Space::m));
        const QString model = index.data(modelRole).toString();
        const int texts = QFontMetrics(titleFont()).height()
            + (model.isEmpty() ? 0 : 2 + QFontMetrics(captionFont).height());
        box.setTop(box.center().y() - texts / 2);
        paintTexts(painter, box, index.data(Qt::DisplayRole).toString(), model);
    }

    // A microphone on a primary circle, out past the tile's bottom
    // trailing corner.
    static void paintVoiceBadge(QPainter* painter, const QRectF& tile)
    {
        const double glyph = 9;
        const double side = glyph + 2 * badgePadding;
        const QRectF circle(tile.right() + badgeShift - side, tile.bottom() + badgeShift - side, side, side);
        painter->setPen(Qt::NoPen);
        painter->setBrush(Theme::primary().current());
        painter->drawEllipse(circle);
        SymbolTable::paint(*painter, circle.adjusted(badgePadding, badgePadding, -badgePadding, -badgePadding), u"mic.fill",
                           Theme::primaryForeground().current());
    }

    bool pixel_;
};

// The world look's floating button: a bold plus on the primary colour, with
// a soft shadow of the same colour under it.
class NewChatButton : public QAbstractButton {
public:
    explicit NewChatButton(QWidget* parent) : QAbstractButton(parent)
    {
        setFixedSize(newChatSide + 2 * shadowRoom, newChatSide + 2 * shadowRoom);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF face(shadowRoom, shadowRoom, newChatSide, newChatSide);
        QColor shadow = Theme::primary().current();
        // A few widening rings fade the shadow out, four points down.
        for (int ring = shadowRoom; ring > 0; ring -= 2) {
            shadow.setAlphaF(0.35 / shadowRoom * 2 * (1.0 - double(ring) / (shadowRoom + 1)));
            painter.setPen(Qt::NoPen);
            painter.setBrush(shadow);
            painter.drawRoundedRect(face.translated(0, 4).adjusted(-ring / 2.0, -ring / 2.0, ring / 2.0, ring / 2.0),
                                    newChatRadius + ring / 2.0, newChatRadius + ring / 2.0);
        }
        QColor fill = Theme::primary().current();
        if (isDown())
            fill = fill.darker(110);
        painter.setBrush(fill);
        painter.drawRoundedRect(face, newChatRadius, newChatRadius);
        const int side = TypeScale::size(TypeScale::Style::title2);
        const QRect glyph(int(face.center().x()) - side / 2, int(face.center().y()) - side / 2, side, side);
        SymbolTable::icon(u"plus", Theme::primaryForeground()).paint(&painter, glyph);
        // The face is of the ring's colour: the ring runs round it, a gap away.
        if (hasFocus()) {
            const qreal out = FocusRing::width + FocusRing::gap;
            FocusRing::paint(painter, face.adjusted(-out, -out, out, out), newChatRadius + out);
        }
    }

private:
    static constexpr int shadowRoom = 10;
};

} // namespace assistant_history_sheet

AssistantHistorySheet::AssistantHistorySheet(AssistantModel& model, bool pixel, std::function<void()> onNew,
                                             QWidget* parent)
    : Screen(parent),
      model_(&model),
      pixel_(pixel),
      onNew_(std::move(onNew)),
      search_(new QLineEdit(this)),
      list_(new QListWidget(this)),
      empty_(new ListEmptyState(list_))
{
    setObjectName(QStringLiteral("assistant.history"));
    const QString heading = pixel ? L10n::Islands::vovuvado() : L10n::Assistant::history();
    setWindowTitle(heading);
    setMinimumSize(420, 480);
    auto* layout = new QVBoxLayout(this);
    const int pad = int(Theme::Space::l);
    layout->setContentsMargins(pad, pad, pad, pad);
    layout->setSpacing(int(Theme::Space::m));

    auto* header = new QHBoxLayout;
    auto* title = new QLabel(heading, this);
    ThemedText::apply(title, TypeScale::Style::headline, Theme::text());
    auto* done = new QPushButton(L10n::Common::done(), this);
    done->setObjectName(QStringLiteral("assistant.history.done"));
    done->setDefault(true);
    connect(done, &QPushButton::clicked, this, &AssistantHistorySheet::dismiss);
    header->addWidget(title, 1);
    header->addWidget(done);
    layout->addLayout(header);

    search_->setObjectName(QStringLiteral("assistant.history.search"));
    search_->setPlaceholderText(L10n::Assistant::search());
    search_->setClearButtonEnabled(true);
    search_->setText(model.query());
    connect(search_, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (model_)
            model_->setQuery(text);
    });
    layout->addWidget(search_);

    list_->setObjectName(QStringLiteral("assistant.history.list"));
    list_->setItemDelegate(new assistant_history_sheet::HistoryRowDelegate(pixel, list_));
    if (pixel) {
        // The sheet's background shows through the list.
        list_->setFrameShape(QFrame::NoFrame);
        list_->viewport()->setAutoFillBackground(false);
        list_->setAutoFillBackground(false);
    }
    list_->setUniformItemSizes(true);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    // A click opens a chat. Return on a row is not an opening key: it goes
    // on to the sheet, whose Done it presses.
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { open(list_->row(item)); });
    connect(list_, &QListWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const int row = list_->indexAt(at).row();
        if (row < 0)
            return;
        QMenu* menu = ActionMenu::build({MenuAction(QStringLiteral("assistant.history.delete"),
                                                    L10n::Assistant::deleteChat(), [this, row] { remove(row); })
                                             .withSymbol(QStringLiteral("trash"))
                                             .withDestructive()},
                                        this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(list_->viewport()->mapToGlobal(at));
    });
    connect(list_->verticalScrollBar(), &QScrollBar::valueChanged, this, &AssistantHistorySheet::checkVisibleRows);
    // Rows that arrive while the list is hidden or not yet laid out have no
    // place on screen; the list's first size (and every later one) shows
    // which of them came into view.
    list_->viewport()->installEventFilter(this);
    layout->addWidget(list_, 1);

    if (pixel) {
        newChat_ = new assistant_history_sheet::NewChatButton(this);
        newChat_->setObjectName(QStringLiteral("assistant.history.newChat"));
        newChat_->setAccessibleName(L10n::Assistant::newChat());
        newChat_->setToolTip(L10n::Assistant::newChat());
        connect(newChat_, &QAbstractButton::clicked, this, [this] {
            if (onNew_)
                onNew_();
        });
    }

    connect(&model, &AssistantModel::changed, this, &AssistantHistorySheet::rebuild);
    empty_->label()->setObjectName(QStringLiteral("assistant.history.empty"));
    // The first page loads under the empty line: the sheet has no loading
    // words of its own.
    addAppearanceTask(QStringLiteral("load"), [this](TaskGuard) -> QCoro::Task<> {
        if (model_)
            co_await model_->loadChats(true);
    });
    rebuild();
}

QLabel* AssistantHistorySheet::emptyLine() const
{
    return empty_->label();
}

void AssistantHistorySheet::rebuild()
{
    if (!model_)
        return;
    const QList<Components::Schemas::AiChat>& chats = model_->chats();
    const bool searching = !model_->query().isEmpty();
    empty_->setMessage(searching ? L10n::Assistant::nothingFound() : L10n::Assistant::noChats());
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The rows follow the model's list; a row keeps its place when its chat does.
    while (list_->count() > chats.size())
        delete list_->takeItem(list_->count() - 1);
    for (int i = 0; i < chats.size(); ++i) {
        const auto& chat = chats.at(i);
        QListWidgetItem* item = list_->item(i);
        if (!item) {
            item = new QListWidgetItem;
            list_->addItem(item);
        }
        const QString title = chat.title.isEmpty() ? L10n::Assistant::newChat() : chat.title;
        item->setText(title);
        item->setData(assistant_history_sheet::idRole, chat.id);
        item->setData(assistant_history_sheet::dateRole,
                      pixel_ ? AssistantHistoryDate::shortDate(chat.lastAt, now, L10n::formattingLocale())
                             : AssistantHistoryDate::relative(chat.lastAt, now));
        item->setData(assistant_history_sheet::voiceRole, chat.origin == Components::Schemas::AiChat::OriginPayload::voice);
        item->setData(assistant_history_sheet::modelRole, chat.model ? chat.model->model : QString());
        item->setData(Qt::AccessibleTextRole, title);
        item->setData(Qt::AccessibleDescriptionRole, item->data(assistant_history_sheet::dateRole));
    }
    if (search_->text() != model_->query())
        search_->setText(model_->query());
    // Once the model has told all of a page (its rows, then whether more
    // follow and from where), not between those changes.
    QTimer::singleShot(0, this, &AssistantHistorySheet::checkVisibleRows);
}

void AssistantHistorySheet::checkVisibleRows()
{
    if (!isVisible() || list_->count() == 0 || !model_ || !model_->chatsHasMore())
        return;
    // Rows just added are laid out lazily; their places are needed now.
    list_->doItemsLayout();
    const QRect visible = list_->viewport()->rect();
    QListWidgetItem* last = list_->item(list_->count() - 1);
    const QString lastId = last->data(assistant_history_sheet::idRole).toString();
    if (lastId != shownLastId_) {
        shownLastId_ = lastId;
        lastInView_ = false;
    }
    // The last row asks each time it comes into view: once while it stays
    // there (a page that adds nothing asks for no more), again when it comes
    // back after the user scrolled away (a page that failed is asked again).
    const bool inView = visible.intersects(list_->visualItemRect(last));
    const bool arrived = inView && !lastInView_;
    lastInView_ = inView;
    if (arrived)
        rowShown(list_->count() - 1);
}

void AssistantHistorySheet::rowShown(int row)
{
    if (!model_)
        return;
    const auto& chats = model_->chats();
    if (chats.isEmpty() || row < 0 || row >= chats.size())
        return;
    if (chats.at(row).id != chats.last().id || !model_->chatsHasMore())
        return;
    tasks().start(QStringLiteral("more"), [model = model_](TaskGuard) -> QCoro::Task<> {
        if (model)
            co_await model->loadChats(false);
    });
}

void AssistantHistorySheet::open(int row)
{
    if (!model_ || row < 0 || row >= model_->chats().size())
        return;
    // The chat opens on its own: the sheet closes at once and may be gone
    // before the chat has loaded.
    QCoro::Task<> opening = model_->openChat(model_->chats().at(row).id);
    Q_UNUSED(opening);
    dismiss();
}

void AssistantHistorySheet::remove(int row)
{
    if (!model_ || row < 0 || row >= model_->chats().size())
        return;
    QCoro::Task<> deleting = model_->deleteChat(model_->chats().at(row));
    Q_UNUSED(deleting);
}

void AssistantHistorySheet::refreshList()
{
    tasks().start(QStringLiteral("load"), [model = model_](TaskGuard) -> QCoro::Task<> {
        if (model)
            co_await model->loadChats(true);
    });
}

void AssistantHistorySheet::resizeEvent(QResizeEvent* event)
{
    Screen::resizeEvent(event);
    if (!newChat_)
        return;
    // Floating over the list's bottom right corner.
    const int pad = int(Theme::Space::l);
    newChat_->move(width() - newChat_->width() - pad / 2, height() - newChat_->height() - pad / 2);
    newChat_->raise();
}

void AssistantHistorySheet::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F5) {
        refreshList();
        return;
    }
    Screen::keyPressEvent(event);
}

bool AssistantHistorySheet::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list_->viewport() && event->type() == QEvent::Resize)
        checkVisibleRows();
    return Screen::eventFilter(watched, event);
}

void AssistantHistorySheet::dismiss()
{
    SheetHost::dismissOrHide(this);
}
