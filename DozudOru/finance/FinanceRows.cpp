/*
 * Builds the widgets of the finance lists: rows for operations and pending entries, route cards,
 * and small painted parts such as chips, badges and bars. The texts and tones come from
 * FinanceRowRules and FinanceRouteText; the code here only lays them out and paints them, reading
 * theme colours at paint time in its own painted widgets. The other half serves paged lists: an
 * InView watcher on a row runs an action when the row is first painted in view, and an AskedKeys
 * object on the scroll area remembers which keys have asked, so that a list built anew does not
 * ask again.
 */
#include "DozudOru/finance/FinanceRows.h"

#include "DozudOru/finance/FinanceRouteText.h"
#include "DozudOru/finance/FinanceRowRules.h"
#include "DozudOru/finance/FinanceText.h"
#include "DozudOru/islands/ClampedLabel.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "design-system/FocusRing.h"
#include "design-system/MonospacedDigits.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButtonRole.h"
#include "l10n/generated/Finance.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>

#include <algorithm>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

using Components::Schemas::FinanceOperationStatus;

namespace finance_rows {

// Declared ahead because the watcher and askedInView need each other: the watcher's filter calls
// the function, which reads the watcher's key and widget.
class InView;

// Whether a row of `watch`'s key asked while in view and has not left the
// view since; a row that asks now is noted so.
bool askedInView(InView* watch);

// Runs its action once, the first time the widget it watches is painted
// within the viewport: only what is within it is painted, so the widget has
// scrolled into view. Watches any widget, so that every row of a paged list
// can ask, whatever its layout.
class InView : public QObject {
public:
    // The watched widget is the parent, so the watcher is deleted with it and needs no other
    // owner.
    InView(QWidget* widget, QString key, std::function<void()> action)
        : QObject(widget), key(std::move(key)), action_(std::move(action))
    {
        widget->installEventFilter(this);
    }
    // The cast holds because the constructor takes nothing but a widget as parent.
    QWidget* widget() const { return static_cast<QWidget*>(parent()); }
    // The paged list's key of the row; none for a row that asks once.
    const QString key;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The action runs on the next turn, since it may rebuild the list
        // the row is part of.
        if (watched == parent() && event->type() == QEvent::Paint && action_ && !widget()->visibleRegion().isEmpty())
            QTimer::singleShot(0, this, [this] {
                // Several paints can queue several calls before the first one runs; once the
                // action is taken, the later ones find it empty and do nothing. When the key has
                // already asked, the action is kept, so a later paint can still run it after the
                // key has been let go. The action is moved out before it is called, so it stays
                // whole even if it deletes this watcher.
                if (action_ && !askedInView(this))
                    std::exchange(action_, {})();
            });
        // The event is only watched, never held back, so the widget paints as usual.
        return false;
    }

private:
    std::function<void()> action_;
};

// A row with a line along its bottom edge; pressable when it has an action.
class Row : public QWidget {
public:
    // An empty action makes a plain row: no pointer cursor, no focus, no highlight and no reaction
    // to clicks or keys.
    Row(bool divider, std::function<void()> open) : divider_(divider), open_(std::move(open))
    {
        setMinimumHeight(44);
        if (open_) {
            setCursor(Qt::PointingHandCursor);
            setFocusPolicy(Qt::StrongFocus);
        }
    }
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        if (open_ && (underMouse() || hasFocus()))
            painter.fillRect(rect(), Theme::surface2().current());
        if (divider_)
            painter.fillRect(QRect(0, height() - 1, width(), 1), Theme::surface2().current());
        // Painted last, so that the ring lies over both the highlight and the bottom line.
        if (FocusRing::shown(*this)) {
            painter.setRenderHint(QPainter::Antialiasing);
            FocusRing::paint(painter, QRectF(rect()), Theme::Radius::control / 2 + 1);
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Letting go outside the row cancels the press.
        if (open_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            open_();
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        // Space is the only key that opens the row. Other keys, and Space on a row without an
        // action, go to the base class, which lets them travel on to the parent.
        if (open_ && event->key() == Qt::Key_Space)
            open_();
        else
            QWidget::keyPressEvent(event);
    }
    // The highlight depends on whether the mouse is over the row, so entering and leaving must
    // each cause a repaint.
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }

private:
    bool divider_;
    std::function<void()> open_;
};

// The keys of the rows that asked while in view, kept on their scroll area
// (or the window, outside one) and let go once no row of the key is in the
// viewport any more.
// What a scroll area (or a window, outside one) keeps of its rows' keys.
class AskedKeys : public QObject {
public:
    using QObject::QObject;
    // Keys whose rows have asked and have not yet been seen to leave the viewport.
    QStringList keys;
    // True while a look at the rows waits for the next turn, so that many scroll steps share one
    // look.
    bool lookQueued = false;

    // The keeper of `owner`, when it has one (a plain object: no meta-object
    // of its own to find it by).
    static AskedKeys* find(QObject* owner)
    {
        // Only direct children are searched, which is enough because askedInView makes the keeper
        // a direct child of its owner.
        for (QObject* child : owner->children()) {
            if (auto* found = dynamic_cast<AskedKeys*>(child))
                return found;
        }
        return nullptr;
    }
};

QAbstractScrollArea* scrollAreaOf(QWidget* widget)
{
    // The nearest scroll area wins when they are nested. The search starts at the parent, so a
    // widget that is itself a scroll area does not find itself.
    for (QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
        if (auto* area = qobject_cast<QAbstractScrollArea*>(up))
            return area;
    }
    return nullptr;
}

// Lets go of the keys no row of which is in the viewport any more.
void forgetLeftRows(QAbstractScrollArea* area, AskedKeys& asked)
{
    // The viewport's own coordinates, into which each row's place is mapped below.
    const QRect shown = area->viewport()->rect();
    // The watchers have no meta-object of their own: they are told apart
    // from the other objects by their type.
    QList<const InView*> watches;
    // This walks every object under the viewport at any depth, which is why it is done once per
    // turn and not on each scroll step.
    for (const QObject* object : area->viewport()->findChildren<QObject*>()) {
        if (const auto* watch = dynamic_cast<const InView*>(object))
            watches.append(watch);
    }
    QStringList kept;
    for (const QString& key : std::as_const(asked.keys)) {
        // One pixel in view is enough. A row 44 high whose top is at -43 still touches the
        // viewport; at -44 it has left, and its key goes unless another row with the same key is
        // in view. A hidden row counts as gone wherever it lies.
        const bool inView = std::any_of(watches.cbegin(), watches.cend(), [&](const InView* watch) {
            const QWidget* row = watch->widget();
            return watch->key == key && row->isVisible()
                   && QRect(row->mapTo(area->viewport(), QPoint()), row->size()).intersects(shown);
        });
        if (inView)
            kept.append(key);
    }
    // A key dropped here may ask again: the next paint in view of a row that still has its action
    // finds the key missing.
    asked.keys = kept;
}

bool askedInView(InView* watch)
{
    // Rows without a key are never noted, so only their own watcher keeps them from asking twice.
    if (watch->key.isEmpty())
        return false;
    QWidget* row = watch->widget();
    QAbstractScrollArea* area = scrollAreaOf(row);
    // The keys live on the scroll area, not on the row, because a list built anew replaces its
    // rows and their watchers while the area stays.
    QObject* owner = area ? static_cast<QObject*>(area) : row->window();
    AskedKeys* kept = AskedKeys::find(owner);
    // Remembered before the keeper is made, since the scroll bar must be connected once per keeper
    // and not once per key.
    const bool first = !kept;
    AskedKeys& asked = kept ? *kept : *new AskedKeys(owner);
    // The usual case after a rebuild: a new row with the old key is painted in view, and its
    // action must not run a second time.
    if (asked.keys.contains(watch->key))
        return true;
    // Noted before the caller runs the action, so that a rebuild set off by the action already
    // finds the key.
    asked.keys.append(watch->key);
    if (area && first) {
        // Looked at on the next turn: a list built anew passes through the
        // top of its scroll area before it is scrolled back where it was.
        const QPointer<AskedKeys> keeper(&asked);
        QObject::connect(area->verticalScrollBar(), &QScrollBar::valueChanged, &asked, [area, keeper] {
            // The exchange sets the flag and returns its old value: the first scroll step of a
            // turn goes on, and the following ones stop here.
            if (!keeper || std::exchange(keeper->lookQueued, true))
                return;
            // The keeper is the timer's context, so the call is dropped if the keeper is deleted
            // before the next turn.
            QTimer::singleShot(0, keeper, [area, keeper] {
                // Cleared before the look, so that a scroll from here on can queue another one.
                keeper->lookQueued = false;
                forgetLeftRows(area, *keeper);
            });
        });
    }
    return false;
}

// A capsule with a text: categories on the surface with a border, objects
// outlined in the text colour.
class Chip : public QWidget {
public:
    Chip(const QString& text, bool outlined) : text_(text), outlined_(outlined)
    {
        setFont(TypeScale::font(TypeScale::Style::footnote, outlined ? QFont::DemiBold : QFont::Normal));
        setAccessibleName(text);
    }
    QSize sizeHint() const override
    {
        // Each side has padding of 12 across and 6 down, plus a margin of 3 that stays unpainted.
        // A text 40 wide and 14 high gives a chip of 70 by 32.
        const QFontMetrics metrics(font());
        return QSize(metrics.horizontalAdvance(text_) + 2 * (12 + 3), metrics.height() + 2 * (6 + 3));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The margin of 3 and half the width of the line, which is drawn centred on its path;
        // without that half the one-pixel border would blur across two pixels. A chip of 70 by 32
        // gets a capsule of 63 by 25.
        const QRectF capsule = QRectF(rect()).adjusted(3.5, 3.5, -3.5, -3.5);
        QColor line = outlined_ ? Theme::text().current() : Theme::border().current();
        if (outlined_)
            line.setAlphaF(0.3);
        painter.setPen(QPen(line, 1));
        painter.setBrush(outlined_ ? QBrush(Qt::NoBrush) : QBrush(Theme::surface().current()));
        painter.drawRoundedRect(capsule, capsule.height() / 2, capsule.height() / 2);
        painter.setPen(Theme::text().current());
        painter.setFont(font());
        painter.drawText(capsule, Qt::AlignCenter, text_);
    }

private:
    QString text_;
    bool outlined_;
};

// A small word on a capsule of the second surface: the plan mark of an
// operation, the shared mark of an account.
class Badge : public QWidget {
public:
    Badge(const QString& text, int padding) : text_(text), padding_(padding)
    {
        setFont(TypeScale::font(TypeScale::Style::caption2));
        setAccessibleName(text);
        // Fixed both ways, so a layout does not stretch the capsule beyond its text.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    QString text() const { return text_; }
    QSize sizeHint() const override
    {
        const QFontMetrics metrics(font());
        // The padding is added on both sides: a text 30 wide with a padding of 8 gives 46.
        return QSize(metrics.horizontalAdvance(text_) + 2 * padding_, metrics.height() + 2);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::surface2().current());
        const QRectF capsule(rect());
        painter.drawRoundedRect(capsule, capsule.height() / 2, capsule.height() / 2);
        painter.setPen(Theme::textMuted().current());
        painter.setFont(font());
        painter.drawText(capsule, Qt::AlignCenter, text_);
    }

private:
    QString text_;
    int padding_;
};

// One line that shrinks its font to fit, never below its floor.
class FittedLabel : public QLabel {
public:
    FittedLabel(const QString& text, const QFont& font, qreal minimumScale)
        : QLabel(text), base_(font), minimumScale_(minimumScale)
    {
        setFont(font);
        setWordWrap(false);
        // Together with the ignored width below, this lets a layout make the label narrower than
        // its text, which is when the shrinking sets in.
        setMinimumWidth(1);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        // Each resize starts from the base font and not from the current one, so the text grows
        // back when there is room again and the scale does not compound.
        QFont fitted = base_;
        const int wanted = QFontMetrics(base_).horizontalAdvance(text());
        if (wanted > width() && wanted > 0) {
            // With a text 200 wide, a label 150 wide and a floor of 0.5 the scale is 0.75. At 80
            // wide it would be 0.4 and is held at 0.5, so the text no longer fits.
            const qreal scale = std::max(minimumScale_, qreal(width()) / wanted);
            // Qt reports a pixel size of -1 for a font set in points, so the size is scaled in the
            // unit the font was given in. Pixel sizes are cut to whole numbers: 17 at 0.75 becomes
            // 12.
            if (base_.pixelSize() > 0)
                fitted.setPixelSize(std::max(1, int(base_.pixelSize() * scale)));
            else
                fitted.setPointSizeF(base_.pointSizeF() * scale);
        }
        // Setting a font makes the label lay itself out again, so an unchanged one is left alone.
        if (fitted != font())
            setFont(fitted);
    }
    // The width is measured with the base font, so a shrunken text does not lower the width the
    // label reports.
    QSize sizeHint() const override { return QSize(QFontMetrics(base_).horizontalAdvance(text()), QLabel::sizeHint().height()); }

private:
    QFont base_;
    qreal minimumScale_;
};

// A line between the parts of a card.
class Divider : public QWidget {
public:
    Divider() { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Theme::surface2().current()); }
};

// A track with the share filled from its leading end.
class Bar : public QWidget {
public:
    // Shares outside the range are held at its ends: 130 paints a full bar and -5 an empty one.
    explicit Bar(int percent) : percent_(std::clamp(percent, 0, 100)) { setFixedHeight(6); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::surface2().current());
        painter.drawRoundedRect(QRectF(rect()), 3, 3);
        // Dividing by 100.0 keeps fractions of a pixel: 37 percent of 201 is 74.37.
        const qreal filled = width() * percent_ / 100.0;
        if (filled <= 0)
            return;
        painter.setBrush(FinanceText::financeColors().vivid.current());
        painter.drawRoundedRect(QRectF(0, 0, filled, height()), 3, 3);
    }

private:
    int percent_;
};

const DynamicColor& colour(FinanceRowRules::Tone tone)
{
    // Without a default branch the compiler can warn when a tone is added; the plain text tone
    // leaves the switch for the return below.
    switch (tone) {
    case FinanceRowRules::Tone::success: return Theme::success();
    case FinanceRowRules::Tone::muted: return Theme::textMuted();
    case FinanceRowRules::Tone::text: break;
    }
    return Theme::text();
}

QLabel* amountLabel(const FinanceRowRules::Amount& amount, const DynamicColor& tint)
{
    QLabel* label = ThemedText::label(amount.text, TypeScale::Style::body, tint);
    // Set after the style, whose font it replaces with a bolder one. Equal digit widths keep
    // amounts lined up from row to row.
    const QFont font = MonospacedDigits::of(TypeScale::font(TypeScale::Style::body, QFont::DemiBold));
    label->setFont(font);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// A row's title or meta line: one line, ending in an ellipsis when it does
// not fit.
QLabel* oneLine(const QString& text, TypeScale::Style style, const DynamicColor& colour)
{
    auto* label = new ClampedLabel(1);
    ThemedText::apply(label, style, colour);
    label->setFullText(text);
    return label;
}

QHBoxLayout* rowLayout(QWidget* row)
{
    // The layout belongs to the row as soon as it is made with it, so callers only fill it.
    auto* layout = new QHBoxLayout(row);
    const int pad = int(Theme::Space::m);
    layout->setContentsMargins(pad, pad, pad, pad);
    layout->setSpacing(int(Theme::Space::m));
    return layout;
}

}  // namespace finance_rows

QWidget* FinanceRows::operationRow(const Components::Schemas::FinanceOperation& operation,
                                   const Components::Schemas::FinanceOverview& overview, bool divider,
                                   std::function<void()> open)
{
    auto* row = new finance_rows::Row(divider, std::move(open));
    row->setObjectName(QStringLiteral("finance.operation.") + operation.id);
    auto* layout = finance_rows::rowLayout(row);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    // Both texts are kept because they are used twice, once for the labels and once for the
    // accessible texts at the end.
    const QString title = FinanceRowRules::title(operation, overview);
    const QString meta = FinanceRowRules::meta(operation, overview);
    texts->addWidget(finance_rows::oneLine(title, TypeScale::Style::body, Theme::text()));
    texts->addWidget(finance_rows::oneLine(meta, TypeScale::Style::caption, Theme::textMuted()));
    // The stretch gives spare width to the texts, while the amounts keep the width they need.
    layout->addLayout(texts, 1);
    auto* amounts = new QVBoxLayout;
    amounts->setSpacing(2);
    // Only the from leg is shown, for transfers too.
    const FinanceRowRules::Amount amount =
        FinanceRowRules::amount(operation.kind, operation.from.amount, operation.from.asset);
    amounts->addWidget(finance_rows::amountLabel(amount, finance_rows::colour(amount.tone)));
    if (operation.status == FinanceOperationStatus::planned) {
        QWidget* plan = badge(L10n::Finance::planned(), 8);
        plan->setObjectName(QStringLiteral("finance.planBadge"));
        amounts->addWidget(plan, 0, Qt::AlignRight);
    }
    layout->addLayout(amounts);
    // The painted row has no text of its own, so assistive tools get the title with the amount as
    // its name and the meta line as its description.
    row->setAccessibleName(title + QStringLiteral(", ") + amount.text);
    row->setAccessibleDescription(meta);
    return row;
}

QWidget* FinanceRows::pendingRow(const FinanceOutbox::Entry& entry,
                                 const Components::Schemas::FinanceOverview& overview, std::function<void()> remove)
{
    // The line is always drawn and the action is empty, so a pending row cannot be opened; only
    // its button, if it has one, reacts.
    auto* row = new finance_rows::Row(true, {});
    row->setObjectName(QStringLiteral("finance.pending.") + entry.id);
    auto* layout = finance_rows::rowLayout(row);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(finance_rows::oneLine(FinanceRowRules::title(entry, overview), TypeScale::Style::body, Theme::text()));
    // This one flag picks the colour, the icon and whether the row can be removed.
    const bool failed = entry.failure.has_value();
    const DynamicColor& tint = failed ? Theme::danger() : Theme::textMuted();
    auto* status = new QHBoxLayout;
    status->setSpacing(int(Theme::Space::xs));
    auto* icon = new QLabel;
    icon->setPixmap(SymbolTable::icon(failed ? u"exclamationmark.triangle" : u"clock", tint).pixmap(12, 12));
    // Two lines here, where the title has one, since a failure can take a sentence.
    auto* text = new ClampedLabel(2);
    text->setObjectName(QStringLiteral("finance.pendingStatus"));
    ThemedText::apply(text, TypeScale::Style::caption, tint);
    text->setFullText(FinanceRowRules::pendingStatus(entry));
    status->addWidget(icon, 0, Qt::AlignTop);
    status->addWidget(text, 1);
    texts->addLayout(status);
    layout->addLayout(texts, 1);
    auto* amounts = new QVBoxLayout;
    amounts->setSpacing(2);
    const FinanceRowRules::Amount amount =
        FinanceRowRules::amount(entry.draft.kind, entry.draft.from.amount, entry.draft.from.asset);
    // The amount's own tone is passed over: an income that has not been sent yet is muted too,
    // though it keeps its plus sign.
    amounts->addWidget(finance_rows::amountLabel(amount, Theme::textMuted()));
    // An entry that is still waiting offers no removal, and the callback passed in goes unused.
    if (failed) {
        auto* button = new QPushButton(L10n::Finance::Pending::remove());
        button->setObjectName(QStringLiteral("finance.pending.remove"));
        button->setFlat(true);
        button->setFont(TypeScale::font(TypeScale::Style::caption, QFont::DemiBold));
        ZazorButtonRoles::set(button, ZazorButtonRole::plainDestructive);
        // The row is the context, so the connection ends when the row is deleted.
        QObject::connect(button, &QPushButton::clicked, row, std::move(remove));
        amounts->addWidget(button, 0, Qt::AlignRight);
    }
    layout->addLayout(amounts);
    return row;
}

QWidget* FinanceRows::routeCard(const Components::Schemas::FinanceRoute& route)
{
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("finance.route.") + route.id);
    auto* layout = new QVBoxLayout(card);
    const int pad = int(Theme::Space::l);
    layout->setContentsMargins(pad, pad, pad, pad);
    layout->setSpacing(int(Theme::Space::s));
    auto* header = new QHBoxLayout;
    QLabel* name = ThemedText::label(route.name, TypeScale::Style::body, Theme::text());
    name->setFont(TypeScale::font(TypeScale::Style::body, QFont::DemiBold));
    header->addWidget(name, 1);
    // Added before the total exists, so that a route without legs still shows its name; the total
    // joins the same header further down.
    layout->addLayout(header);
    // Without legs there is nothing to sum, so the card ends here with no total, no lines and no
    // footer.
    if (route.legs.isEmpty()) {
        layout->addWidget(ThemedText::label(L10n::Finance::Routes::empty(), TypeScale::Style::subheadline, Theme::textMuted()));
        return card;
    }
    // Above zero the route has cost money. Zero or less takes the success colour: fees of 300 with
    // a rate loss of -500 make -200, a gain overall.
    QLabel* total = ThemedText::label(FinanceRouteText::totalText(route), TypeScale::Style::subheadline,
                                      FinanceRouteText::total(route) > 0 ? Theme::danger() : Theme::success());
    total->setObjectName(QStringLiteral("finance.route.total"));
    total->setWordWrap(false);
    total->setFont(TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold));
    header->addWidget(total);
    // Called before each leg and once before the footer, so two legs give three lines.
    const auto divider = [layout] { layout->addWidget(new finance_rows::Divider); };
    for (const auto& leg : route.legs) {
        divider();
        layout->addWidget(ThemedText::label(FinanceRouteText::legLine(leg), TypeScale::Style::subheadline, Theme::text()));
        QLabel* details = ThemedText::label(FinanceRouteText::legDetails(leg, route.base), TypeScale::Style::caption,
                                            Theme::textMuted());
        details->setWordWrap(true);
        layout->addWidget(details);
    }
    divider();
    QLabel* footer = ThemedText::label(FinanceRouteText::footer(route), TypeScale::Style::caption, Theme::textMuted());
    footer->setObjectName(QStringLiteral("finance.route.footer"));
    footer->setWordWrap(true);
    layout->addWidget(footer);
    return card;
}

QWidget* FinanceRows::chip(const QString& text, bool outlined)
{
    auto* chip = new finance_rows::Chip(text, outlined);
    chip->setObjectName(QStringLiteral("finance.chip"));
    return chip;
}

QWidget* FinanceRows::badge(const QString& text, int padding)
{
    return new finance_rows::Badge(text, padding);
}

QLabel* FinanceRows::fittedLabel(const QString& text, const QFont& font, qreal minimumScale)
{
    return new finance_rows::FittedLabel(text, font, minimumScale);
}

QWidget* FinanceRows::divider()
{
    return new finance_rows::Divider;
}

QWidget* FinanceRows::bar(int percent)
{
    return new finance_rows::Bar(percent);
}

QWidget* FinanceRows::row(bool divider, std::function<void()> open)
{
    // The row comes back with an empty horizontal layout, to be filled through its layout().
    auto* row = new finance_rows::Row(divider, std::move(open));
    finance_rows::rowLayout(row);
    return row;
}

void FinanceRows::onFirstInView(QWidget* widget, std::function<void()> action)
{
    // The empty key means that nothing is noted on the scroll area: the action runs once for each
    // time the widget is armed.
    onFirstInView(widget, QString(), std::move(action));
}

void FinanceRows::onFirstInView(QWidget* widget, const QString& key, std::function<void()> action)
{
    // A row armed again watches for its newest action alone.
    const QObjectList children = widget->children();
    // The loop goes over a copy, because deleting a watcher takes it out of the widget's own list
    // of children.
    for (QObject* child : children) {
        if (auto* old = dynamic_cast<finance_rows::InView*>(child))
            delete old;
    }
    // Not kept in a variable, since the widget owns the watcher as its child and the loop above
    // finds it there.
    new finance_rows::InView(widget, key, std::move(action));
}

QPushButton* FinanceRows::plainButton(const QString& text, const QString& name, const char* symbol)
{
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    // A null symbol gives a button with text alone.
    if (symbol)
        button->setIcon(SymbolTable::icon(QString::fromLatin1(symbol), Theme::primary()));
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(TypeScale::font(TypeScale::Style::footnote, QFont::DemiBold));
    ZazorButtonRoles::set(button, ZazorButtonRole::link);
    // Fixed, so that a layout with room to spare does not widen the area that reacts to clicks.
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return button;
}
