#include "DozudOru/mainwindow/ListRowMotion.h"

#include "DozudOru/mainwindow/RowMoves.h"
#include "design-system/ui/SpringValue.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QListView>

#include <algorithm>
#include <utility>

namespace list_row_motion {

// The keys of the rows on screen, top to bottom.
QStringList ordered(const QHash<QString, QRect>& rows)
{
    QStringList keys(rows.keyBegin(), rows.keyEnd());
    std::sort(keys.begin(), keys.end(), [&](const QString& one, const QString& other) {
        return rows.value(one).top() < rows.value(other).top();
    });
    return keys;
}

} // namespace list_row_motion

ListRowMotion::ListRowMotion(QListView* view, int keyRole, SpringMotion spring, std::function<bool()> animates,
                             QObject* parent)
    : QObject(parent), view_(view), keyRole_(keyRole), animates_(std::move(animates)),
      spring_(new SpringValue(spring, 1, this)),
      layer_(new QWidget(view->viewport()))
{
    layer_->setObjectName(QStringLiteral("list.rowMotion"));
    layer_->setAttribute(Qt::WA_TransparentForMouseEvents);
    layer_->hide();
    layer_->installEventFilter(this);
    connect(spring_, &SpringValue::moved, layer_.data(), qOverload<>(&QWidget::update));
    connect(spring_, &SpringValue::landed, this, [this] {
        if (spring_->target() == 1)
            finish();
    });
}

bool ListRowMotion::running() const
{
    return spring_->running();
}

QHash<QString, QRect> ListRowMotion::visibleRows() const
{
    QHash<QString, QRect> rows;
    const QAbstractItemModel* model = view_ ? view_->model() : nullptr;
    if (!model)
        return rows;
    const QRect shown = view_->viewport()->rect();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        const QRect rect = view_->visualRect(index);
        if (rect.intersects(shown))
            rows.insert(index.data(keyRole_).toString(), rect);
    }
    return rows;
}

// What stands on screen now, drawn without a run that may still be going
// (its rows then start from their resting places).
void ListRowMotion::before()
{
    spring_->moveTo(1, false);
    finish();
    was_.clear();
    wasPicture_ = {};
    if (!view_ || !view_->isVisible() || !animates_())
        return;
    was_ = visibleRows();
    wasPicture_ = view_->viewport()->grab();
}

void ListRowMotion::after()
{
    const QHash<QString, QRect> was = std::exchange(was_, {});
    const QPixmap wasPicture = std::exchange(wasPicture_, {});
    if (!animates_() || !view_ || !view_->isVisible() || wasPicture.isNull())
        return;
    view_->doItemsLayout();
    const QHash<QString, QRect> now = visibleRows();
    runs_ = plan(was, now);
    if (runs_.isEmpty())
        return;
    // The pictures are cut from the viewport's pixels.
    const QPixmap picture = view_->viewport()->grab();
    const qreal scale = picture.devicePixelRatio();
    for (Run& run : runs_) {
        const QPixmap& from = run.kind == Kind::goes ? wasPicture : picture;
        const QRect source = run.kind == Kind::goes ? run.from : run.to;
        run.picture = from.copy(QRect(source.topLeft() * scale, source.size() * scale));
    }
    layer_->setGeometry(view_->viewport()->rect());
    layer_->raise();
    layer_->show();
    spring_->moveTo(0, false);
    spring_->moveTo(1, true);
}

// Nothing runs when every row on screen stays where it stood.
QList<ListRowMotion::Run> ListRowMotion::plan(const QHash<QString, QRect>& was, const QHash<QString, QRect>& now)
{
    const RowMoves moves = RowMoves::between(list_row_motion::ordered(was), list_row_motion::ordered(now));
    QList<Run> runs;
    bool moving = moves.changed();
    for (auto row = now.cbegin(); row != now.cend(); ++row) {
        const auto old = was.constFind(row.key());
        if (old == was.cend()) {
            runs.append({Kind::comes, row.value(), row.value(), {}});
            continue;
        }
        moving = moving || *old != row.value();
        runs.append({Kind::stays, *old, row.value(), {}});
    }
    for (const QString& key : moves.removed)
        runs.append({Kind::goes, was.value(key), was.value(key), {}});
    if (!moving)
        runs.clear();
    return runs;
}

bool ListRowMotion::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == layer_ && event->type() == QEvent::Paint) {
        paint();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void ListRowMotion::paint()
{
    QPainter painter(layer_);
    // The rows stand on the page's colour, which the viewport leaves to its
    // parent; the layer covers the rows' resting places with it.
    painter.fillRect(layer_->rect(), layer_->palette().window());
    const double share = spring_->at();
    const double faded = std::clamp(share, 0.0, 1.0);
    for (const Run& run : runs_) {
        painter.setOpacity(run.kind == Kind::comes ? faded : run.kind == Kind::goes ? 1 - faded : 1.0);
        const QPointF at = run.to.topLeft() + (run.from.topLeft() - run.to.topLeft()) * (1 - share);
        painter.drawPixmap(at, run.picture);
    }
}

void ListRowMotion::finish()
{
    runs_.clear();
    if (layer_)
        layer_->hide();
}
