/*
 * Measures the contrast of the texts on a shown screen and reports those below the need of their
 * font. check() walks the visible, enabled widgets, takes each one's text, ink and the colour
 * behind, blends the ink over that colour and compares the ratio. behind() climbs the parents
 * until it meets a fill, so ownFill() has to agree with what the widgets really paint. Item views
 * are read through their model, or through a recording of their painting when they have their own
 * delegate. Texts that widgets declare are checked too.
 */
#include "tools/gallery/ContrastCheck.h"

#include "tools/gallery/PaintRecorder.h"

#include "design-system/Appearance.h"
#include "design-system/PaintedFill.h"
#include "design-system/PaintedTexts.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButtonRole.h"
#include "design-system/ZazorStyle.h"

#include <QtGui/QTextDocument>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QItemDelegate>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QStyleOptionButton>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolButton>

#include <cmath>
#include <optional>
#include <typeinfo>

namespace contrast_check {

// The lowest accepted ratios, the same as WCAG level AA: 4.5 for normal text and 3.0 for large
// text.
constexpr double normalNeed = 4.5;
constexpr double largeNeed = 3.0;
// Bounds the work on long lists. It applies to views with a standard delegate; painted rows are
// limited by the visible rectangle instead.
constexpr int itemRowsChecked = 30;

QColor over(const QColor& top, const QColor& bottom)
{
    return ContrastCheck::over(top, bottom);
}

// The relative luminance of WCAG: each sRGB channel is made linear, then weighted, giving 0 for
// black and 1 for white. Alpha is ignored, so a translucent colour has to be blended before it
// comes here.
double luminance(const QColor& color)
{
    auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
}

bool styledByUs()
{
    return qobject_cast<ZazorStyle*>(QApplication::style()) != nullptr;
}

// Looks at the widget's own sheet, not at one inherited from a parent. The colour itself is then
// read from the palette, not parsed from the sheet.
bool sheetFills(const QWidget* widget)
{
    return widget->styleSheet().contains(QLatin1String("background"));
}

// Reads the Active group, so the result does not depend on whether the window has the focus.
QColor paletteColor(const QWidget* widget, QPalette::ColorRole role)
{
    return widget->palette().color(QPalette::Active, role);
}

// The fill a push button draws behind its label, if it draws one.
std::optional<QColor> pushFill(const QPushButton* button)
{
    if (sheetFills(button))
        return paletteColor(button, QPalette::Button);
    if (styledByUs() && button->styleSheet().isEmpty()) {
        const QColor fill = ZazorButtonRoles::fill(ZazorButtonRoles::of(button), button->isChecked()).current();
        // A fully transparent fill counts as none, which lets behind() go on to the parent.
        if (fill.alpha() == 0)
            return std::nullopt;
        return fill;
    }
    if (button->isFlat())
        return std::nullopt;
    return paletteColor(button, QPalette::Button);
}

// Has to choose its branch by the same test as pushFill(), or the ink of one style would be
// measured against the fill of another.
QColor pushInk(const QPushButton* button)
{
    // A button that paints its own face declares its fill and keeps its
    // label's colour in the palette.
    if (PaintedFill::of(button))
        return paletteColor(button, QPalette::ButtonText);
    if (styledByUs() && button->styleSheet().isEmpty()) {
        QStyleOptionButton option;
        option.initFrom(button);
        // initFrom() does not know about checked buttons, so the On state is added by hand to get
        // the label colour of a checked one.
        if (button->isChecked())
            option.state |= QStyle::State_On;
        return ZazorStyle::labelColor(option, button);
    }
    return paletteColor(button, QPalette::ButtonText);
}

// A line edit fills its rectangle with Base, framed or not (a spin box's
// or picker's editor included).
bool fillsBase(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) != nullptr;
}

// What the widget itself fills its background with, if anything.
std::optional<QColor> ownFill(const QWidget* widget)
{
    // A declared fill goes first because the widget paints it itself, whatever its palette or type
    // would suggest. An empty result at the end means that the parent shows through.
    if (const std::optional<DynamicColor> painted = PaintedFill::of(widget))
        return painted->current();
    if (widget->autoFillBackground() || sheetFills(widget))
        return paletteColor(widget, widget->backgroundRole());
    if (fillsBase(widget))
        return paletteColor(widget, QPalette::Base);
    if (const auto* push = qobject_cast<const QPushButton*>(widget))
        return pushFill(push);
    if (const auto* tool = qobject_cast<const QToolButton*>(widget); tool && !tool->autoRaise())
        return paletteColor(widget, QPalette::Button);
    // An editable combo box is left out here and in textOf(): its line edit is a child widget and
    // is checked by itself.
    if (const auto* combo = qobject_cast<const QComboBox*>(widget); combo && !combo->isEditable())
        return paletteColor(widget, QPalette::Button);
    if (styledByUs() && qobject_cast<const QGroupBox*>(widget))
        return Theme::surface().current();
    return std::nullopt;
}

bool isLarge(const QFont& font)
{
    // pixelSize() is -1 for a font set in points, and then the point size is used. A size of 18 is
    // large at any weight, 14 only from DemiBold on, so 16 at normal weight is not large.
    const double size = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF();
    return size >= 18 || (size >= 14 && font.weight() >= QFont::DemiBold);
}

// Glyphs of the symbol font need the lower ratio at any size.
double needFor(const QFont& font)
{
    if (font.family() == SymbolTable::fontFamily())
        return largeNeed;
    return isLarge(font) ? largeNeed : normalNeed;
}

// Markup is removed so that findings read as plain text, and so that a label holding nothing but
// tags comes out empty and is skipped.
QString plain(const QString& text)
{
    if (!Qt::mightBeRichText(text))
        return text.trimmed();
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText().trimmed();
}

// Names the way from below the screen down to the widget, by object name or else by class: an
// unnamed label inside "form" becomes "form/QLabel". For the screen itself the path is empty.
QString where(const QWidget* widget, const QWidget* screen)
{
    QStringList path;
    for (const QWidget* at = widget; at && at != screen; at = at->parentWidget())
        path.prepend(at->objectName().isEmpty() ? QString::fromLatin1(at->metaObject()->className()) : at->objectName());
    return path.join(QLatin1Char('/'));
}

struct Text {
    QString text;
    QColor ink;
    QColor behind;
};

// The text a widget shows, in the colour it shows it, and what is behind.
std::optional<Text> textOf(const QWidget* widget)
{
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->text().isEmpty())
            return std::nullopt;
        return Text{plain(label->text()), paletteColor(label, label->foregroundRole()), ContrastCheck::behind(label)};
    }
    if (const auto* push = qobject_cast<const QPushButton*>(widget))
        return Text{push->text(), pushInk(push), ContrastCheck::behind(push)};
    // A button that shows just its icon has no visible text, even if text() is set.
    if (const auto* tool = qobject_cast<const QToolButton*>(widget)) {
        if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
            return std::nullopt;
        return Text{tool->text(), paletteColor(tool, QPalette::ButtonText), ContrastCheck::behind(tool)};
    }
    if (qobject_cast<const QCheckBox*>(widget) || qobject_cast<const QRadioButton*>(widget)) {
        // Both types derive from QAbstractButton and the test above has settled that it is one of
        // them, so the static cast holds.
        const auto* button = static_cast<const QAbstractButton*>(widget);
        return Text{button->text(), paletteColor(button, QPalette::WindowText), ContrastCheck::behind(button)};
    }
    if (const auto* line = qobject_cast<const QLineEdit*>(widget)) {
        // An empty field shows its placeholder, which has its own palette colour and has to reach
        // the same contrast.
        const bool empty = line->text().isEmpty();
        return Text{empty ? line->placeholderText() : line->text(),
                    paletteColor(line, empty ? QPalette::PlaceholderText : QPalette::Text), ContrastCheck::behind(line)};
    }
    if (const auto* edit = qobject_cast<const QTextEdit*>(widget))
        return Text{edit->toPlainText().left(80), paletteColor(edit, QPalette::Text), ContrastCheck::behind(edit->viewport())};
    if (const auto* edit = qobject_cast<const QPlainTextEdit*>(widget))
        return Text{edit->toPlainText().left(80), paletteColor(edit, QPalette::Text), ContrastCheck::behind(edit->viewport())};
    if (const auto* combo = qobject_cast<const QComboBox*>(widget); combo && !combo->isEditable())
        return Text{combo->currentText(), paletteColor(combo, QPalette::ButtonText), ContrastCheck::behind(combo)};
    if (const auto* box = qobject_cast<const QGroupBox*>(widget))
        return Text{box->title(), paletteColor(box, QPalette::WindowText), ContrastCheck::behind(box)};
    return std::nullopt;
}

bool standardDelegate(const QAbstractItemView* view)
{
    const QAbstractItemDelegate* delegate = view->itemDelegate();
    // Compares exact types, because a subclass may paint its rows differently from what the
    // model's roles say. Such a view goes to checkPaintedItems().
    return delegate && (typeid(*delegate) == typeid(QStyledItemDelegate) || typeid(*delegate) == typeid(QItemDelegate));
}

// A view whose own delegate draws the rows: what it painted, text by text.
void checkPaintedItems(const QAbstractItemView* view, const QWidget* screen, QList<ContrastCheck::Finding>& found)
{
    const QColor viewBehind = ContrastCheck::behind(view->viewport());
    const PaintRecorder painted = PaintRecorder::record(view->viewport());
    const QRectF shown = view->viewport()->rect();
    for (const PaintRecorder::Text& text : painted.texts()) {
        // Skips blank texts and those painted wholly outside the viewport, which nobody sees.
        if (text.text.trimmed().isEmpty() || !shown.intersects(text.rect))
            continue;
        const QColor behind = painted.behind(text, viewBehind);
        const double ratio = ContrastCheck::ratio(over(text.ink, behind), behind);
        const double need = needFor(text.font);
        // The small allowance forgives rounding: with a need of 4.5, a ratio of 4.496 passes and
        // 4.49 is reported.
        if (ratio + 0.005 < need)
            found.append({where(view, screen) + QStringLiteral("[painted]"), text.text.left(60), text.ink, behind, ratio,
                          need});
    }
}

void checkItems(const QAbstractItemView* view, const QWidget* screen, QList<ContrastCheck::Finding>& found)
{
    const QAbstractItemModel* model = view->model();
    if (!model)
        return;
    if (!standardDelegate(view)) {
        checkPaintedItems(view, screen, found);
        return;
    }
    const QColor viewBehind = ContrastCheck::behind(view->viewport());
    // Walks the rows directly below the view's root index; children of those rows are not visited.
    for (int row = 0; row < std::min(model->rowCount(view->rootIndex()), itemRowsChecked); ++row) {
        for (int column = 0; column < model->columnCount(view->rootIndex()); ++column) {
            const QModelIndex index = model->index(row, column, view->rootIndex());
            const QString text = index.data(Qt::DisplayRole).toString().trimmed();
            if (text.isEmpty() || !view->visualRect(index).intersects(view->viewport()->rect()))
                continue;
            const QVariant foreground = index.data(Qt::ForegroundRole);
            const QVariant background = index.data(Qt::BackgroundRole);
            // The model's own colours win over the palette, as they do when a standard delegate
            // draws the row. A background from the model is blended over the view's, since it may
            // be translucent.
            const QColor ink = foreground.isValid() ? foreground.value<QBrush>().color() : paletteColor(view, QPalette::Text);
            const QColor behind = background.isValid() ? over(background.value<QBrush>().color(), viewBehind) : viewBehind;
            const double ratio = ContrastCheck::ratio(over(ink, behind), behind);
            const double need = needFor(view->font());
            if (ratio + 0.005 < need)
                found.append({where(view, screen) + QStringLiteral("[%1,%2]").arg(row).arg(column), text, ink, behind, ratio, need});
        }
    }
}

// The texts a widget declared it paints on shapes of its own, each over
// what it declared behind it.
void checkDeclared(const QWidget* widget, const QWidget* screen, QList<ContrastCheck::Finding>& found)
{
    const QRectF shown = widget->rect();
    // where() gives an empty path for the screen, so its object name is used instead.
    const QString place = (widget == screen ? widget->objectName() : where(widget, screen)) + QStringLiteral("[painted]");
    for (const PaintedTexts::Text& text : PaintedTexts::of(widget)) {
        if (text.text.trimmed().isEmpty() || !shown.intersects(text.rect))
            continue;
        const double ratio = ContrastCheck::ratio(over(text.ink, text.behind), text.behind);
        const double need = needFor(text.font);
        if (ratio + 0.005 < need)
            found.append({place, text.text.left(60), text.ink, text.behind, ratio, need});
    }
}

} // namespace contrast_check

QColor ContrastCheck::over(const QColor& top, const QColor& bottom)
{
    return PaintedTexts::over(top, bottom);
}

// The order of the two colours does not matter. The result runs from 1 for equal luminance to 21
// for black on white, 1.05 / 0.05.
double ContrastCheck::ratio(const QColor& a, const QColor& b)
{
    const double la = contrast_check::luminance(a);
    const double lb = contrast_check::luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Finds the colour seen behind a widget's content, beginning with the widget's own fill. An opaque
// fill ends the search; a translucent one is blended over whatever lies behind the parent, found
// by recursion. A window without a fill gives its Window colour, and a null widget gives white.
QColor ContrastCheck::behind(const QWidget* widget)
{
    for (const QWidget* at = widget; at; at = at->parentWidget()) {
        if (const std::optional<QColor> fill = contrast_check::ownFill(at)) {
            if (fill->alpha() == 255 || !at->parentWidget())
                return *fill;
            return contrast_check::over(*fill, behind(at->parentWidget()));
        }
        if (at->isWindow())
            return contrast_check::paletteColor(at, QPalette::Window);
    }
    return Qt::white;
}

QList<ContrastCheck::Finding> ContrastCheck::check(const QWidget* screen)
{
    using namespace contrast_check;
    QList<Finding> found;
    const QList<QWidget*> widgets = screen->findChildren<QWidget*>();
    // findChildren() does not return the screen itself, so its declared texts are checked
    // separately.
    if (screen->isVisible())
        checkDeclared(screen, screen, found);
    for (const QWidget* widget : widgets) {
        // isVisible() also needs the parents to be shown, so a screen that has not been shown
        // yields no findings. Disabled widgets are left out, as WCAG exempts inactive controls.
        if (!widget->isVisible() || !widget->isEnabled() || widget->visibleRegion().isEmpty())
            continue;
        checkDeclared(widget, screen, found);
        if (const auto* view = qobject_cast<const QAbstractItemView*>(widget)) {
            checkItems(view, screen, found);
            // The texts of a view are its items, which have just been checked, so textOf() is not
            // asked.
            continue;
        }
        const std::optional<Text> shown = textOf(widget);
        if (!shown || shown->text.trimmed().isEmpty())
            continue;
        const QColor ink = over(shown->ink, shown->behind);
        const double contrast = ratio(ink, shown->behind);
        const double need = needFor(widget->font());
        // The finding keeps the ink as it was set, while the ratio belongs to the blended one. The
        // two differ when the ink is translucent.
        if (contrast + 0.005 < need)
            found.append({where(widget, screen), shown->text.left(60), shown->ink, shown->behind, contrast, need});
    }
    return found;
}
