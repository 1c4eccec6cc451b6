#include "DozudOruWidgets/views/WidgetButton.h"

#include "l10n/engine/L10n.h"

#include <QtCore/QDebug>
#include <QtGui/QCursor>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QToolTip>

#include <exception>

namespace {

QString rgba(const QColor& color)
{
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.alpha());
}

}  // namespace

WidgetButton::WidgetButton(const QString& text, const Look& look, std::function<void()> action, QWidget* parent)
    : QPushButton(text, parent), action_(std::move(action)), fullText_(text), padX_(look.padX)
{
    setFont(look.font);
    setFlat(true);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:%3px;padding:%4px %5px;}"
                                 "QPushButton:disabled{background:%6;color:%7;}")
                      .arg(rgba(look.fill), rgba(look.text))
                      .arg(look.radius)
                      .arg(look.padY)
                      .arg(look.padX)
                      .arg(rgba(QColor(look.fill.red(), look.fill.green(), look.fill.blue(), look.fill.alpha() / 2)),
                           rgba(QColor(look.text.red(), look.text.green(), look.text.blue(), 140))));
    connect(this, &QPushButton::clicked, this, [this] { trigger(); });
}

QSize WidgetButton::minimumSizeHint() const
{
    const QSize full = sizeHint();
    if (fullText_.isEmpty())
        return full;
    return QSize(std::min(full.width(), 2 * padX_ + fontMetrics().horizontalAdvance(QStringLiteral("W…"))), full.height());
}

void WidgetButton::resizeEvent(QResizeEvent* event)
{
    QPushButton::resizeEvent(event);
    if (fullText_.isEmpty())
        return;
    const int iconRoom = icon().isNull() ? 0 : iconSize().width() + 4;
    const int room = width() - 2 * padX_ - iconRoom;
    const QString shown = fontMetrics().elidedText(fullText_, Qt::ElideRight, std::max(0, room));
    if (shown != text())
        setText(shown);
    setToolTip(shown == fullText_ ? QString() : fullText_);
}

bool WidgetButton::trigger()
{
    if (!isEnabled() || !action_)
        return false;
    try {
        action_();
        return true;
    } catch (const std::exception& error) {
        qWarning() << "widget action failed:" << error.what();
        setToolTip(L10n::string(QStringLiteral("widgets.actions.failed")));
        if (isVisible())
            QToolTip::showText(QCursor::pos(), toolTip(), this);
        return false;
    }
}
