/*
 * A button that is visible only while the model allows its hint, and that opens the hint as a
 * HintBanner in a popup. The popup is built on the first open() and reused. Button and banner
 * follow the model separately, so an action in the banner comes back through changed() to
 * refresh(), which hides both the button and the popup.
 */
#include "DozudOru/guest/HintHelpButton.h"

#include "DozudOru/guest/HintBanner.h"
#include "DozudOru/guest/HintsModel.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "l10n/generated/Hints.h"

#include <QtCore/QEvent>
#include <QtWidgets/QFrame>
#include <QtWidgets/QVBoxLayout>

namespace hint_help_button {
constexpr int popupWidth = 300;
} // namespace hint_help_button

HintHelpButton::HintHelpButton(const QString& hint, const QString& text, QWidget* parent)
    : QToolButton(parent), hint_(hint), text_(text)
{
    setObjectName(QStringLiteral("hintHelp.") + hint);
    setAutoRaise(true);
    retranslate();
    connect(this, &QToolButton::clicked, this, &HintHelpButton::open);
    hide();
    if (parent)
        parent->installEventFilter(this);
}

void HintHelpButton::setText(const QString& text)
{
    // Kept even without a banner, since open() builds one from `text_` later.
    text_ = text;
    if (banner_)
        banner_->setText(text);
}

void HintHelpButton::setModel(HintsModel* model)
{
    if (model == model_)
        return;
    if (model_)
        disconnect(model_, nullptr, this, nullptr);
    model_ = model;
    if (model_)
        connect(model_, &HintsModel::changed, this, &HintHelpButton::refresh);
    refresh();
}

bool HintHelpButton::isOpen() const
{
    return popup_ && popup_->isVisible();
}

void HintHelpButton::open()
{
    if (!model_ || !model_->shouldShow(hint_))
        return;
    if (!popup_) {
        popup_ = new QFrame(this, Qt::Popup);
        popup_->setObjectName(objectName() + QStringLiteral(".popup"));
        auto* layout = new QVBoxLayout(popup_);
        const int pad = int(Theme::Space::m);
        layout->setContentsMargins(pad, pad, pad, pad);
        banner_ = new HintBanner(hint_, text_, popup_);
        // Given directly, so the banner doesn't have to look for a model from inside the popup.
        banner_->setModel(model_);
        layout->addWidget(banner_);
        popup_->setFixedWidth(hint_help_button::popupWidth);
    }
    // The size must be settled before the popup is placed and shown, as the text may have changed
    // since the last opening.
    popup_->adjustSize();
    // Aligns the right edges, just below the button. With a button 40 wide and the popup 300, x is
    // -260, so the popup spans -260 to 40 in the button's coordinates.
    popup_->move(mapToGlobal(QPoint(width() - popup_->width(), height())));
    popup_->show();
}

void HintHelpButton::refresh()
{
    const bool shows = model_ && model_->shouldShow(hint_);
    setVisible(shows);
    if (!shows && popup_)
        popup_->hide();
}

void HintHelpButton::retranslate()
{
    setIcon(SymbolTable::icon(u"lightbulb", Theme::primary()));
    // The button shows only an icon, so assistive tools need a name in words.
    setAccessibleName(L10n::Hints::title());
    setToolTip(L10n::Hints::title());
}

bool HintHelpButton::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Show && !model_)
        setModel(HintsModel::of(this));
    return QToolButton::eventFilter(watched, event);
}

void HintHelpButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QToolButton::changeEvent(event);
}
