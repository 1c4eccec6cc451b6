/*
 * Lays a sentence out as one label per word and gives the labels a rise effect as long as the
 * widget has never been shown. The first show event starts those effects, each with a delay taken
 * from its word's position. From then on shown_ stays true, so labels rebuilt for a new text get
 * no effect.
 */
#include "DozudOru/root/motion/WordsIn.h"

#include "DozudOru/root/FlowLayout.h"
#include "DozudOru/root/motion/Motion.h"
#include "DozudOru/root/motion/RiseEffect.h"
#include "design-system/ui/AccessibleSilence.h"

#include <QtWidgets/QLabel>

WordsIn::WordsIn(const QString& text, QWidget* parent) : QWidget(parent), flow_(new FlowLayout(0, this))
{
    // The sentence speaks as one; its words do not.
    AccessibleSilence::ofChildren(this);
    setText(text);
}

QStringList WordsIn::words(const QString& text)
{
    QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Stops before the last word: "a  b" gives "a " and "b".
    for (qsizetype i = 0; i + 1 < words.size(); ++i)
        words[i].append(QLatin1Char(' '));
    return words;
}

void WordsIn::setText(const QString& text)
{
    text_ = text;
    setAccessibleName(text);
    rebuild();
}

QList<QLabel*> WordsIn::wordLabels() const
{
    return findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
}

void WordsIn::rebuild()
{
    // An item taken from the layout no longer belongs to it, and its label is still a child of
    // this widget, so both are deleted here; otherwise wordLabels() would go on returning the old
    // words.
    while (QLayoutItem* item = flow_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QStringList all = words(text_);
    for (int i = 0; i < all.size(); ++i) {
        auto* label = new QLabel(all.at(i), this);
        label->setTextFormat(Qt::PlainText);
        if (!shown_ && !Motion::reduceMotion())
            label->setGraphicsEffect(new RiseEffect(Motion::wordOffset, label));
        flow_->addWidget(label);
    }
}

void WordsIn::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (shown_)
        return;
    // Set before the effects start, so that a later hide and show does not play them again.
    shown_ = true;
    const QList<QLabel*> labels = wordLabels();
    for (int i = 0; i < labels.size(); ++i) {
        // Labels made with motion reduced carry no effect, and the cast skips them.
        if (auto* effect = qobject_cast<RiseEffect*>(labels.at(i)->graphicsEffect()))
            effect->rise(Motion::wordDelay(i), Motion::wordDuration);
    }
}
