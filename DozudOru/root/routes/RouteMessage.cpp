/*
 * Fills itself with the theme's background and centres one wrapped label on it.
 */
#include "DozudOru/root/routes/RouteMessage.h"

#include "design-system/Theme.h"

#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>

RouteMessage::RouteMessage(const QString& text, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("route.message"));
    // Without this a plain child widget does not paint its palette's Window colour.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    // Set on the widget's palette, from which the label inherits its text colour.
    palette.setColor(QPalette::Window, Theme::background().current());
    palette.setColor(QPalette::WindowText, Theme::textMuted().current());
    setPalette(palette);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    auto* label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("route.messageText"));
    // Keeps characters such as < in the message from being read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label, 0, 0, Qt::AlignCenter);
}
