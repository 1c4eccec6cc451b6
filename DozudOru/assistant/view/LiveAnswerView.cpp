/*
 * Shows an answer while it is still being made: a column of step lines, a partial picture, and
 * below them a spinner with a line of text. The constructor lays these out once, and setAnswer may
 * then be called again and again with the whole current state, not with additions to it. Step
 * lines are made anew only when the steps differ from the ones on screen, while picture and text
 * are set on each call.
 */
#include "DozudOru/assistant/view/LiveAnswerView.h"

#include "DozudOru/assistant/view/AssistantStepLine.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "design-system/Theme.h"
#include "l10n/generated/Ai.h"
#include "l10n/generated/Assistant.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace live_answer_view {

constexpr int partialMaxWidth = 240;
constexpr double partialRadius = 14;

// Only the width is limited: 480 by 320 becomes 240 by 160, while a picture 200 wide keeps its
// size. A new pixmap's contents are undefined, so it is made transparent first, and the clip must
// be set before the drawing for the corners to stay clear.
QPixmap rounded(const QImage& image)
{
    const QImage scaled = image.width() > partialMaxWidth
                              ? image.scaledToWidth(partialMaxWidth, Qt::SmoothTransformation)
                              : image;
    QPixmap result(scaled.size());
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(scaled.size())), partialRadius, partialRadius);
    painter.setClipPath(clip);
    painter.drawImage(0, 0, scaled);
    return result;
}

} // namespace live_answer_view

LiveAnswerView::LiveAnswerView(QWidget* parent)
    : QWidget(parent), steps_(new QVBoxLayout), partial_(new QLabel(this)), thinking_(new QLabel(this))
{
    setObjectName(QStringLiteral("assistant.live"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(int(Theme::Space::l), 0, int(Theme::Space::l), 0);
    layout->setSpacing(int(Theme::Space::s));
    steps_->setContentsMargins(0, 0, 0, 0);
    steps_->setSpacing(int(Theme::Space::s));
    layout->addLayout(steps_);
    partial_->setObjectName(QStringLiteral("assistant.live.partial"));
    partial_->hide();
    layout->addWidget(partial_, 0, Qt::AlignLeft);
    auto* row = new QHBoxLayout;
    row->setSpacing(int(Theme::Space::s));
    row->addWidget(new ProgressSpinner(16, this));
    ThemedText::apply(thinking_, TypeScale::Style::body, Theme::textMuted());
    row->addWidget(thinking_);
    row->addStretch(1);
    layout->addLayout(row);
    setAnswer({}, std::nullopt, false);
}

void LiveAnswerView::setAnswer(const QList<Components::Schemas::AiChatStep>& steps,
                               const std::optional<QByteArray>& partial, bool onDevice)
{
    // Equal steps keep their widgets. takeAt hands the item over without deleting it or its
    // widget, so both are deleted here.
    if (steps != shownSteps_ || steps_->count() != steps.size()) {
        while (QLayoutItem* item = steps_->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        for (const auto& step : steps)
            steps_->addWidget(AssistantStepLine::make(step.text, TypeScale::Style::footnote, this));
        shownSteps_ = steps;
    }
    // Bytes that do not decode give a null image, which hides the label and drops the earlier
    // picture, just as no partial does.
    const QImage image = partial ? QImage::fromData(*partial) : QImage();
    partial_->setVisible(!image.isNull());
    partial_->setPixmap(image.isNull() ? QPixmap() : live_answer_view::rounded(image));
    thinking_->setText(onDevice ? L10n::Ai::Device::thinking() : L10n::Assistant::thinking());
}
