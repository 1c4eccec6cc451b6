/*
 * Shows one chat message as a column of rich-text labels and rebuilds the whole column when the
 * source changes. The constructor readies the layout and then calls setSource, which takes the
 * styled text from the TalkMarkdown cache.
 */
#include "DozudOru/talk/text/TalkMarkdownBubbleText.h"

#include "DozudOru/talk/text/TalkMarkdown.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace talk_markdown_bubble_text {

QLabel* textLabel(const TalkStyledText& text, QWidget* parent)
{
    auto* label = new QLabel(text.toHtml(), parent);
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setObjectName(QStringLiteral("talk.markdown.block"));
    return label;
}

}  // namespace talk_markdown_bubble_text

TalkMarkdownBubbleText::TalkMarkdownBubbleText(const QString& source, QWidget* parent)
    : QWidget(parent), layout_(new QVBoxLayout(this))
{
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    setSource(source);
}

void TalkMarkdownBubbleText::setSource(const QString& source)
{
    // The count matters on the first call: an empty source equals the default source_, and without
    // it the constructor's call would return before building anything.
    if (source == source_ && layout_->count() > 0)
        return;
    source_ = source;
    // takeAt only detaches the item, so the label and its item are each deleted here.
    while (QLayoutItem* item = layout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const std::shared_ptr<const TalkMarkdown::CachedText> cached = TalkMarkdown::cached(source);
    if (!TalkMarkdown::showsChunks(source)) {
        layout_->addWidget(talk_markdown_bubble_text::textLabel(cached->text, this));
        return;
    }
    for (const TalkStyledText& block : cached->blocks)
        layout_->addWidget(talk_markdown_bubble_text::textLabel(block, this));
}
