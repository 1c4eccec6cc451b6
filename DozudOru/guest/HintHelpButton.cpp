#include "DozudOru/guest/HintHelpButton.h"

#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"

#include <QtWidgets/QLabel>

namespace hint_help_button {
constexpr int popupWidth = 280;
} // namespace hint_help_button

HintHelpButton::HintHelpButton(const QString& hint, const QString& text, QWidget* parent)
    : QToolButton(parent), text_(text)
{
    setObjectName(QStringLiteral("hintHelp.") + hint);
    setAutoRaise(true);
    setIcon(SymbolTable::icon(u"lightbulb", Theme::accent()));
    setAccessibleName(text);
    connect(this, &QToolButton::clicked, this, &HintHelpButton::showText);
}

void HintHelpButton::setText(const QString& text)
{
    text_ = text;
    setAccessibleName(text);
    if (popup_)
        popup_->setText(text);
}

void HintHelpButton::showText()
{
    if (!popup_) {
        popup_ = new QLabel(this, Qt::Popup);
        popup_->setObjectName(objectName() + QStringLiteral(".text"));
        popup_->setWordWrap(true);
        popup_->setTextFormat(Qt::PlainText);
        popup_->setFixedWidth(hint_help_button::popupWidth);
        const int pad = int(Theme::Space::m);
        popup_->setContentsMargins(pad, pad, pad, pad);
    }
    popup_->setText(text_);
    popup_->adjustSize();
    popup_->move(mapToGlobal(QPoint(width() - popup_->width(), height())));
    popup_->show();
}
