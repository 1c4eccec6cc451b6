#include "DozudOru/islands/ScrollBleed.h"

#include <QtCore/QEvent>
#include <QtCore/QMetaObject>
#include <QtCore/QVariant>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLayoutItem>
#include <QtWidgets/QScrollArea>

namespace scroll_bleed {

// Lays its widget out `inset` wider on both sides than the layout offers.
class BleedItem final : public QWidgetItem {
public:
    BleedItem(QWidget* widget, int inset) : QWidgetItem(widget), inset_(inset) {}

    void setGeometry(const QRect& rect) override { QWidgetItem::setGeometry(rect.adjusted(-inset_, 0, inset_, 0)); }

private:
    int inset_;
};

// The box layout within `layout` that holds `widget` itself, and where.
QBoxLayout* holder(QLayout* layout, const QWidget* widget, int& index)
{
    if (!layout)
        return nullptr;
    for (int at = 0; at < layout->count(); ++at) {
        QLayoutItem* item = layout->itemAt(at);
        if (item->widget() == widget) {
            index = at;
            return qobject_cast<QBoxLayout*>(layout);
        }
        if (QBoxLayout* found = holder(item->layout(), widget, index))
            return found;
    }
    return nullptr;
}

// Gives `widget` a bleeding item in the layout that holds it, keeping its
// stretch and alignment there. A layout places a widget it takes in with an
// item of its own, so this runs again whenever the widget is moved.
void reachOut(QWidget* widget, int inset)
{
    int index = -1;
    QBoxLayout* box = widget->parentWidget() ? holder(widget->parentWidget()->layout(), widget, index) : nullptr;
    if (!box || dynamic_cast<BleedItem*>(box->itemAt(index)))
        return;
    const int stretch = box->stretch(index);
    const Qt::Alignment alignment = box->itemAt(index)->alignment();
    delete box->takeAt(index);
    auto* item = new BleedItem(widget, inset);
    item->setAlignment(alignment);
    box->insertItem(index, item);
    box->setStretch(index, stretch);
}

// Watches a bleeding widget: a layout that (re)places it with a plain item
// moves or resizes it, and the item is swapped after that pass, as a layout
// must not change its items while it lays them out.
class Keeper final : public QObject {
public:
    Keeper(QWidget* widget, int inset) : QObject(widget), widget_(widget), inset_(inset)
    {
        widget->installEventFilter(this);
        reachOut(widget, inset);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::ParentChange:
        case QEvent::Show:
            if (watched == widget_ && !pending_) {
                pending_ = true;
                QMetaObject::invokeMethod(this, [this] {
                    pending_ = false;
                    reachOut(widget_, inset_);
                }, Qt::QueuedConnection);
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    QWidget* widget_;
    int inset_;
    bool pending_ = false;
};

constexpr const char* keptProperty = "scrollBleedKept";

void reachBeyondLayout(QWidget* widget, int inset)
{
    if (widget->property(keptProperty).toBool())
        return;
    widget->setProperty(keptProperty, true);
    new Keeper(widget, inset);
}

}  // namespace scroll_bleed

void insetScrollContent(QScrollArea* area, int inset)
{
    area->setFrameShape(QFrame::NoFrame);
    QWidget* content = area->widget();
    if (!content || !content->layout())
        return;
    const QMargins margins = content->layout()->contentsMargins();
    content->layout()->setContentsMargins(inset, margins.top(), inset, margins.bottom());
}

void scrollBleed(QScrollArea* area, int inset)
{
    insetScrollContent(area, inset);
    scroll_bleed::reachBeyondLayout(area, inset);
}

void bleedGroup(QWidget* group, int inset)
{
    if (QLayout* layout = group->layout()) {
        const QMargins margins = layout->contentsMargins();
        layout->setContentsMargins(margins.left() + inset, margins.top(), margins.right() + inset, margins.bottom());
    }
    scroll_bleed::reachBeyondLayout(group, inset);
}
