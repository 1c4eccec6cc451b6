/*
 * Shows which message the composer answers or edits, read afresh from the model at each refresh.
 * The cancel button only tells the model to drop that context. Nothing here listens to the model,
 * so the bar changes or hides when refresh is called next. The accent line is painted from the
 * positions the layout gave the two texts.
 */
#include "DozudOru/talk/composer/TalkReplyBar.h"

#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/talk/TalkText.h"
#include "DozudOru/talk/composer/TalkComposerModel.h"
#include "DozudOru/talk/composer/TalkComposerRules.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ui/ElidedLabel.h"
#include "l10n/generated/Talk.h"

#include <QtGui/QPainter>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>

TalkReplyBar::TalkReplyBar(TalkComposerModel& model, QWidget* parent) : QWidget(parent), model_(model)
{
    setObjectName(QStringLiteral("talk.replyBar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(int(Theme::Space::m), 0, int(Theme::Space::m), 0);
    auto* column = new QVBoxLayout;
    column->setContentsMargins(int(Theme::Space::s), 0, 0, 0);
    column->setSpacing(2);
    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("talk.replyLabel"));
    ThemedText::apply(label_, TypeScale::font(TypeScale::Style::caption, QFont::DemiBold), Theme::accent());
    // One line, cut to the bar's width whenever that changes.
    preview_ = new ElidedLabel(QString(), this);
    preview_->setObjectName(QStringLiteral("talk.replyPreview"));
    ThemedText::apply(preview_, TypeScale::Style::caption, Theme::text());
    column->addWidget(label_);
    column->addWidget(preview_);
    row->addLayout(column, 1);
    cancel_ = new QToolButton(this);
    cancel_->setObjectName(QStringLiteral("talk.cancelContext"));
    cancel_->setAutoRaise(true);
    cancel_->setIcon(SymbolTable::icon("xmark.circle.fill"_sym, Theme::textMuted()));
    row->addWidget(cancel_);
    connect(cancel_, &QToolButton::clicked, this, [this] { model_.cancelContext(); });
    readTexts();
    refresh();
}

void TalkReplyBar::readTexts()
{
    cancel_->setAccessibleName(L10n::Talk::cancel());
    cancel_->setToolTip(L10n::Talk::cancel());
}

void TalkReplyBar::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        readTexts();
        // readTexts covers only the cancel button, so the label has to be worked out again as
        // well.
        refresh();
    }
}

void TalkReplyBar::refresh()
{
    const std::optional<QString> label = TalkComposerRules::replyLabel(model_.editing(), model_.replyTo());
    setVisible(label.has_value());
    // The bar is hidden now, and its texts may keep their old values until a label exists again.
    if (!label)
        return;
    label_->setText(*label);
    // An edit without a reply shows the label alone.
    preview_->setVisible(model_.replyTo().has_value());
    if (model_.replyTo()) {
        preview_->setText(TalkText::preview(*model_.replyTo()));
    }
}

void TalkReplyBar::paintEvent(QPaintEvent*)
{
    // The accent bar along the column's leading edge.
    QPainter painter(this);
    // Equal to the row's left margin, so the line lies in the column's own inset, before the
    // texts.
    const int left = int(Theme::Space::m);
    // Both texts are children of the bar, so their positions are in its coordinates. With the
    // label at y 0 and a preview at y 18 that is 16 high, bottom() is 33 and the line is 33 high.
    // Without a preview it is as high as the label.
    painter.fillRect(QRect(left, label_->y(), 2, preview_->isVisible() ? preview_->geometry().bottom() - label_->y()
                                                                       : label_->height()),
                     Theme::accent().current());
}
