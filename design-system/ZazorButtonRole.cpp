/*
 * Keeps a button's role as a dynamic property on the widget and turns a role and check state into
 * theme colours. When no role was set, one is derived from QPushButton's flat and default flags.
 * ZazorStyle asks for the role on painting, then for fill and label, and resolves the returned
 * references to the current colours.
 */
#include "design-system/ZazorButtonRole.h"

#include "design-system/Theme.h"
#include "design-system/ZazorTokens.h"

#include <QtWidgets/QPushButton>

namespace zazor_button_role {

constexpr const char* property = "zazorButtonRole";

// The alpha must stay zero: ZazorStyle's bevel recognises a button without a fill by it and then
// shows a hover tint. The static gives callers a reference that outlives the call.
const DynamicColor& transparent()
{
    static const DynamicColor color = Theme::surface().withOpacity(0);
    return color;
}

} // namespace zazor_button_role

namespace ZazorButtonRoles {

void set(QAbstractButton* button, ZazorButtonRole role)
{
    button->setProperty(zazor_button_role::property, int(role));
    // A changed dynamic property schedules no repaint by itself.
    button->update();
}

ZazorButtonRole of(const QWidget* button)
{
    // A role that was set wins over the flags. Flat is tested before default, so a button that is
    // both comes out as plain. `button` must not be null.
    const QVariant given = button->property(zazor_button_role::property);
    if (given.isValid())
        return ZazorButtonRole(given.toInt());
    if (const auto* push = qobject_cast<const QPushButton*>(button)) {
        if (push->isFlat())
            return ZazorButtonRole::plain;
        if (push->isDefault())
            return ZazorButtonRole::primary;
    }
    return ZazorButtonRole::secondary;
}

const DynamicColor& fill(ZazorButtonRole role, bool checked)
{
    switch (role) {
    case ZazorButtonRole::primary: return Theme::primary();
    case ZazorButtonRole::secondary: return checked ? Theme::primary() : Theme::surface2();
    case ZazorButtonRole::destructive: return Theme::danger();
    case ZazorButtonRole::plain: return zazor_button_role::transparent();
    case ZazorButtonRole::segment: return checked ? Theme::surface() : zazor_button_role::transparent();
    case ZazorButtonRole::link: return zazor_button_role::transparent();
    case ZazorButtonRole::plainDestructive: return zazor_button_role::transparent();
    case ZazorButtonRole::success: return Theme::success();
    case ZazorButtonRole::chip: return checked ? Theme::accent() : Theme::surface2();
    }
    // Every enumerator returns above; only an int outside the enum, cast by of(), gets here.
    return Theme::surface2();
}

const DynamicColor& label(ZazorButtonRole role, bool checked)
{
    switch (role) {
    case ZazorButtonRole::primary: return Theme::primaryForeground();
    case ZazorButtonRole::secondary: return checked ? Theme::primaryForeground() : Theme::text();
    case ZazorButtonRole::destructive: return ZazorTokens::dangerForeground();
    case ZazorButtonRole::plain: return Theme::text();
    case ZazorButtonRole::segment: return checked ? Theme::text() : Theme::textMuted();
    case ZazorButtonRole::link: return Theme::primary();
    case ZazorButtonRole::plainDestructive: return Theme::danger();
    case ZazorButtonRole::success: return ZazorTokens::successForeground();
    case ZazorButtonRole::chip: return checked ? Theme::primaryForeground() : Theme::text();
    }
    return Theme::text();
}

} // namespace ZazorButtonRoles
