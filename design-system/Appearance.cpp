/*
 * Keeps one effective scheme, light or dark, and spreads it to the widgets. A changed preference
 * or a change of the application palette leads to `refresh`, which works out the scheme, stores
 * it, repaints the windows and then emits `schemeChanged`. Windows that appear later are reached
 * through an event filter on the application, which themes them as they are shown. Two dynamic
 * properties on each window record what it had set itself, so that theming can be repeated without
 * losing it.
 */
#include "design-system/Appearance.h"

#include "design-system/Theme.h"
#include "design-system/ZazorTokens.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QThread>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

namespace appearance {

// Marks windows whose palette this class set.
constexpr const char* themedProperty = "zazorThemedPalette";
// The roles a window set itself, kept from before the theme reached it.
constexpr const char* ownPaletteProperty = "zazorOwnPalette";

// The roles `own` sets, over `themed`; every role counts as set, so that
// nothing falls back to the application palette.
QPalette over(const QPalette& own, QPalette themed)
{
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        for (int group = 0; group < QPalette::NColorGroups; ++group) {
            const auto r = QPalette::ColorRole(role);
            const auto g = QPalette::ColorGroup(group);
            // Asked per group as well as per role: a window that set only its Active text keeps
            // that one and takes the themed Disabled text.
            if (own.isBrushSet(g, r))
                themed.setBrush(g, r, own.brush(g, r));
        }
    }
    return themed;
}

} // namespace appearance

Appearance& Appearance::instance()
{
    // Never deleted, so references to it stay valid while other statics are destroyed at exit.
    static Appearance* shared = new Appearance;
    return *shared;
}

Appearance::Appearance()
{
    // This runs once, so the application must exist by now for the filter to be installed.
    if (auto* app = QCoreApplication::instance()) {
        // The move comes first because Qt requires an event filter to live in the thread of the
        // object it watches; from another thread the installation is queued to the application's.
        moveToThread(app->thread());
        if (QThread::currentThread() == app->thread())
            app->installEventFilter(this);
        else
            QMetaObject::invokeMethod(app, [this, app] { app->installEventFilter(this); });
    }
    // An unknown system scheme counts as light here, as it does in `refresh`.
    scheme_ = int(systemScheme() == ColorScheme::dark ? ColorScheme::dark : ColorScheme::light);
}

void Appearance::setPreference(Preference preference)
{
    if (preference_ == preference)
        return;
    preference_ = preference;
    // Going from `system` to `dark` on a dark desktop changes the preference but not the effective
    // scheme, so nothing is repainted or emitted.
    refresh();
}

ColorScheme Appearance::systemScheme() const
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return ColorScheme::unknown;
    return schemeOf(QGuiApplication::palette());
}

ColorScheme Appearance::schemeOf(const QPalette& palette)
{
    // Lightness runs from 0 to 255: a window of 32 under text of 255 is dark, and equal values
    // tell nothing.
    const int window = palette.color(QPalette::Active, QPalette::Window).lightness();
    const int text = palette.color(QPalette::Active, QPalette::WindowText).lightness();
    if (window == text)
        return ColorScheme::unknown;
    return window < text ? ColorScheme::dark : ColorScheme::light;
}

QPalette Appearance::palette(ColorScheme scheme)
{
    // Resolved for the scheme passed in, not the current one, so either palette can be built at
    // any time.
    auto c = [scheme](const DynamicColor& color) { return color.resolve(scheme); };
    QPalette p;
    p.setColor(QPalette::Window, c(Theme::background()));
    p.setColor(QPalette::WindowText, c(Theme::text()));
    p.setColor(QPalette::Base, c(Theme::surface()));
    p.setColor(QPalette::AlternateBase, c(Theme::surface2()));
    p.setColor(QPalette::ToolTipBase, c(Theme::surface()));
    p.setColor(QPalette::ToolTipText, c(Theme::text()));
    p.setColor(QPalette::PlaceholderText, c(Theme::textMuted()));
    p.setColor(QPalette::Text, c(Theme::text()));
    p.setColor(QPalette::Button, c(Theme::surface2()));
    p.setColor(QPalette::ButtonText, c(Theme::text()));
    p.setColor(QPalette::BrightText, c(Theme::primaryForeground()));
    p.setColor(QPalette::Light, c(Theme::surface()));
    p.setColor(QPalette::Midlight, c(Theme::surface2()));
    p.setColor(QPalette::Mid, c(Theme::border()));
    p.setColor(QPalette::Dark, c(ZazorTokens::borderStrong()));
    p.setColor(QPalette::Shadow, c(ZazorTokens::borderStrong()));
    p.setColor(QPalette::Highlight, c(Theme::primary()));
    p.setColor(QPalette::HighlightedText, c(Theme::primaryForeground()));
    p.setColor(QPalette::Link, c(Theme::primary()));
    p.setColor(QPalette::LinkVisited, c(Theme::primary()));
    // Must follow the calls above: setting a role without a group writes all groups and would undo
    // the muted disabled text.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, c(Theme::textMuted()));
    return p;
}

void Appearance::refresh()
{
    ColorScheme next = ColorScheme::light;
    switch (preference_) {
    case Preference::light: next = ColorScheme::light; break;
    case Preference::dark: next = ColorScheme::dark; break;
    case Preference::system:
        next = systemScheme() == ColorScheme::dark ? ColorScheme::dark : ColorScheme::light;
        break;
    }
    if (int(next) == scheme_.load())
        return;
    // Stored before the windows are themed, since `applyTo` and colours resolved at paint time
    // read it back.
    scheme_ = int(next);
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        for (QWidget* window : QApplication::topLevelWidgets())
            applyTo(window);
        // Widgets that paint from the theme repaint even under a window
        // palette of their own.
        for (QWidget* widget : QApplication::allWidgets())
            widget->update();
    }
    Q_EMIT schemeChanged(next);
}

void Appearance::applyTo(QWidget* window) const
{
    // A window that set colours of its own before it was first shown keeps
    // those roles over the themed palette; every other role follows the
    // appearance (the application palette under it is the system's).
    QVariant own = window->property(appearance::ownPaletteProperty);
    // Recorded on the first call only, and before `setPalette` below, which sets WA_SetPalette
    // itself and would make the theme's colours look like the window's own. A window without
    // colours of its own stores an empty palette, which still marks it as recorded.
    if (!own.isValid()) {
        const bool ours = window->property(appearance::themedProperty).toBool();
        own = QVariant::fromValue(window->testAttribute(Qt::WA_SetPalette) && !ours ? window->palette() : QPalette());
        window->setProperty(appearance::ownPaletteProperty, own);
    }
    window->setPalette(appearance::over(own.value<QPalette>(), palette(scheme())));
    window->setProperty(appearance::themedProperty, true);
}

bool Appearance::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ApplicationPaletteChange:
        // Only the event addressed to the application counts; one sent to another object is passed
        // over.
        if (watched == QCoreApplication::instance())
            refresh();
        break;
    // The filter runs before the window handles the event, so the palette is in place by its show
    // handler. Child widgets are shown with this event too and are skipped.
    case QEvent::Show:
        if (watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow())
                applyTo(widget);
        }
        break;
    default:
        break;
    }
    // The base returns false, so the watched object still receives the event.
    return QObject::eventFilter(watched, event);
}
