#include "DozudOru/today/TodaySlots.h"

#include <QtCore/QEvent>
#include <QtWidgets/QVBoxLayout>

namespace today_slots {

// The frame of a kept section: it shows while the section is allowed and
// the card in it wants to show (a card hides itself while it has nothing
// to say), so that neither overrides the other and a hidden card leaves
// no gap in the column.
class SlotFrame final : public QWidget {
public:
    SlotFrame(QWidget* card, QWidget* parent) : QWidget(parent), card_(card)
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(card);
        card->installEventFilter(this);
    }
    void setAllowed(bool allowed)
    {
        allowed_ = allowed;
        follow();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == card_ && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
            follow();
        return QWidget::eventFilter(watched, event);
    }

private:
    void follow() { setVisible(allowed_ && card_ && !card_->isHidden()); }

    QPointer<QWidget> card_;
    bool allowed_ = true;
};

}  // namespace today_slots

QWidget* TodaySlots::keep(const QString& key, bool visible, const std::function<QWidget*()>& build)
{
    Slot& slot = slots_[key];
    slot.kept = true;
    if (!slot.widget)
        slot.widget = new today_slots::SlotFrame(build(), column_->parentWidget());
    static_cast<today_slots::SlotFrame*>(slot.widget.data())->setAllowed(visible);
    placed_.append(key);
    return slot.widget;
}

void TodaySlots::end()
{
    for (auto it = slots_.begin(); it != slots_.end();) {
        if (!it->widget) {
            it = slots_.erase(it);
        } else if (!placed_.contains(it.key()) && !it->kept) {
            delete it->widget.data();
            it = slots_.erase(it);
        } else {
            if (!placed_.contains(it.key()))
                static_cast<today_slots::SlotFrame*>(it->widget.data())->setAllowed(false);
            ++it;
        }
    }
    // Only sections that moved are taken out and put back.
    for (int at = 0; at < placed_.size(); ++at) {
        QWidget* widget = slots_.value(placed_.at(at)).widget;
        if (column_->indexOf(widget) == at)
            continue;
        // A section keeps its own visibility (some hide while empty).
        column_->removeWidget(widget);
        column_->insertWidget(at, widget);
    }
}

void TodaySlots::forget()
{
    for (Slot& slot : slots_) {
        if (!slot.kept)
            slot.value.reset();
    }
}
