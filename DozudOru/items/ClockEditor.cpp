/*
 * Builds a popup around one time field and reports the outcome through a single callback. Buttons
 * and keys lead to the same three endings: done passes a clock text, clear passes no value, and
 * cancel passes nothing on. Each ending closes the popup, which also deletes it, so an editor
 * serves for one edit. The two that commit close first and call the owner afterwards.
 */
#include "DozudOru/items/ClockEditor.h"

#include "DozudOru/mainwindow/ThemedText.h"
#include "ZazorKit/tasks/ItemTime.h"
#include "design-system/Hairline.h"
#include "design-system/PaintedFill.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ui/RoundedFill.h"
#include "l10n/engine/Formatter.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Item.h"
#include "l10n/generated/Quick.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTimeEdit>
#include <QtWidgets/QVBoxLayout>

namespace clock_editor {

constexpr int width = 320;
constexpr int padding = 20;
constexpr int fieldWidth = 112;
constexpr double plateRadius = 12;

// "Pick a time" after the clock symbol, both in the headline size.
QLayout* heading(QWidget* parent)
{
    // The row is returned without a parent and is adopted by addLayout in the constructor; its
    // labels belong to the given parent from the start.
    auto* row = new QHBoxLayout;
    row->setSpacing(int(Theme::Space::s));
    auto* symbol = new QLabel(parent);
    symbol->setObjectName(QStringLiteral("item.time.symbol"));
    ThemedText::symbol(symbol, "clock"_sym, TypeScale::Style::headline, Theme::text());
    row->addWidget(symbol);
    auto* text = new QLabel(L10n::Quick::pickTime(), parent);
    ThemedText::apply(text, TypeScale::Style::headline, Theme::text());
    row->addWidget(text, 1);
    return row;
}

QPushButton* button(const QString& objectName, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    return button;
}

} // namespace clock_editor

// As a Qt popup the frame closes by itself on a click outside. Because closing also deletes it, it
// has to be created with new, and its holder needs a pointer that notices the deletion, as the
// QPointer in ClockButton does.
ClockEditor::ClockEditor(const QString& title, QTime draft, bool offersClear, Commit onCommit, QWidget* parent)
    : QFrame(parent, Qt::Popup), onCommit_(std::move(onCommit))
{
    setObjectName(QStringLiteral("item.time.editor"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::StyledPanel);
    setFixedWidth(clock_editor::width);
    PaintedFill::declare(this, Theme::background());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(clock_editor::padding, clock_editor::padding, clock_editor::padding, clock_editor::padding);
    column->setSpacing(int(Theme::Space::l));

    column->addLayout(clock_editor::heading(this));

    // The end's name and the field on a rounded plate of the surface colour.
    auto* plate = new RoundedFill(Theme::surface(), clock_editor::plateRadius, this);
    plate->setObjectName(QStringLiteral("item.time.plate"));
    auto* pickerRow = new QHBoxLayout(plate);
    const int inset = int(Theme::Space::m);
    pickerRow->setContentsMargins(inset, inset, inset, inset);
    // Only the visible label is title-cased; the field's accessible name keeps the title as it was
    // given.
    auto* name = new QLabel(L10n::Formatter().titleCase(title), plate);
    name->setObjectName(QStringLiteral("item.time.title"));
    ThemedText::apply(name, TypeScale::Style::body, Theme::textMuted());
    pickerRow->addWidget(name);
    pickerRow->addStretch();
    field_ = new QTimeEdit(draft, plate);
    field_->setObjectName(QStringLiteral("item.time.picker"));
    field_->setLocale(L10n::formattingLocale());
    // This affects the display alone: the field may show a 12-hour time with AM or PM, while done
    // commits a text that does not depend on this format.
    field_->setDisplayFormat(L10n::formattingLocale().timeFormat(QLocale::ShortFormat));
    field_->setFont(TypeScale::monospaced(TypeScale::size(TypeScale::Style::title3)));
    field_->setFixedWidth(clock_editor::fieldWidth);
    field_->setAccessibleName(title);
    pickerRow->addWidget(field_);
    column->addWidget(plate);

    column->addWidget(new Hairline(Qt::Horizontal, this));

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    if (offersClear) {
        auto* clear = clock_editor::button(QStringLiteral("item.time.clear"), QString(), this);
        clear->setIcon(SymbolTable::icon(u"trash", Theme::danger()));
        // The button shows just an icon, so its meaning has to come from the accessible name and
        // the tooltip.
        clear->setAccessibleName(L10n::Item::Card::clearField(title));
        clear->setToolTip(clear->accessibleName());
        connect(clear, &QPushButton::clicked, this, &ClockEditor::clear);
        buttons->addWidget(clear);
    }
    buttons->addStretch();
    auto* cancel = clock_editor::button(QStringLiteral("item.time.cancel"), L10n::Common::cancel(), this);
    connect(cancel, &QPushButton::clicked, this, &ClockEditor::cancel);
    buttons->addWidget(cancel);
    auto* save = clock_editor::button(QStringLiteral("item.time.save"), L10n::Common::done(), this);
    save->setDefault(true);
    connect(save, &QPushButton::clicked, this, &ClockEditor::done);
    buttons->addWidget(save);
    column->addLayout(buttons);
}

// The popover's own background, under its frame, in the appearance it
// shows in.
void ClockEditor::paintEvent(QPaintEvent* event)
{
    {
        // The inner block ends this painter before QFrame::paintEvent opens its own, as a widget
        // can have only one active painter at a time.
        QPainter painter(this);
        painter.fillRect(rect(), Theme::background().current());
    }
    QFrame::paintEvent(event);
}

void ClockEditor::done()
{
    const QDateTime day = QDateTime::currentDateTime();
    const Calendar calendar = Calendar::current();
    // The field's time is placed on today's date and turned into clock text by the calendar. If
    // the calendar gives no instant, the field's hours and minutes are written directly, so five
    // past nine becomes 09:05.
    const std::optional<QDateTime> at = calendar.instant(calendar.date(day), field_->time());
    const QString clock = at ? ItemTime::clock(*at, calendar) : field_->time().toString(QStringLiteral("HH:mm"));
    // The callback is copied because close() marks this editor for deletion, and a commit that
    // runs an event loop could outlive it. By the time the commit runs the popup is hidden, so the
    // button's editor() already gives none.
    const Commit commit = onCommit_;
    close();
    if (commit)
        commit(clock);
}

void ClockEditor::clear()
{
    const Commit commit = onCommit_;
    // Same order as in done: the copy is taken, the popup closes, and only then does the owner
    // hear of it.
    close();
    if (commit)
        commit(std::nullopt);
}

void ClockEditor::cancel()
{
    close();
}

void ClockEditor::keyPressEvent(QKeyEvent* event)
{
    // Keys that the focused child leaves unhandled travel up to this frame. A default button
    // reacts to Return by itself only within a QDialog, so Return and the keypad's Enter are
    // handled here.
    switch (event->key()) {
    case Qt::Key_Escape:
        cancel();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        done();
        return;
    default:
        QFrame::keyPressEvent(event);
    }
}
