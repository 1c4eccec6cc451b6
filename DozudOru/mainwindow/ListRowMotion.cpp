#include "DozudOru/mainwindow/ListRowMotion.h"

#include "DozudOru/mainwindow/RowMoves.h"
#include "design-system/ui/SpringValue.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QListView>

#include <algorithm>
#include <utility>

namespace list_row_motion {

// The keys of the rows on screen, top to bottom, and in a line of a grid
// from the leading edge.
QStringList ordered(const QHash<QString, QRect>& rows)
{
    QStringList keys(rows.keyBegin(), rows.keyEnd());
    std::sort(keys.begin(), keys.end(), [&](const QString& one, const QString& other) {
        const QRect a = rows.value(one);
        const QRect b = rows.value(other);
        return a.top() != b.top() ? a.top() < b.top() : a.left() < b.left();
    });
    return keys;
}

// The rows of a list view on screen, by the text of `keyRole`.
QHash<QString, QRect> visibleRows(const QPointer<QListView>& view, int keyRole)
{
    QHash<QString, QRect> rows;
    const QAbstractItemModel* model = view ? view->model() : nullptr;
    if (!model)
        return rows;
    const QRect shown = view->viewport()->rect();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        const QRect rect = view->visualRect(index);
        if (rect.intersects(shown))
            rows.insert(index.data(keyRole).toString(), rect);
    }
    return rows;
}

} // namespace list_row_motion

ListRowMotion::ListRowMotion(QListView* view, int keyRole, SpringMotion spring, std::function<bool()> animates,
                             QObject* parent)
    : ListRowMotion(
          view->viewport(), [view = QPointer<QListView>(view), keyRole] { return list_row_motion::visibleRows(view, keyRole); },
          [view = QPointer<QListView>(view)] {
              if (view)
                  view->doItemsLayout();
          },
          spring, std::move(animates), parent)
{
    overParent_ = false;
    layer_->setParent(view->viewport());
    layer_->hide();
}

ListRowMotion::ListRowMotion(QWidget* surface, Rows rows, std::function<void()> relayout, SpringMotion spring,
                             std::function<bool()> animates, QObject* parent)
    : QObject(parent), surface_(surface), rows_(std::move(rows)), relayout_(std::move(relayout)),
      animates_(std::move(animates)), spring_(new SpringValue(spring, 1, this)),
      layer_(new QWidget(surface->parentWidget() ? surface->parentWidget() : surface))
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

// What stands on screen now, drawn without a run that may still be going
// (its rows then start from their resting places).
void ListRowMotion::before()
{
    spring_->moveTo(1, false);
    finish();
    was_.clear();
    wasPicture_ = {};
    armed_ = false;
    if (!surface_ || !surface_->isVisible() || !animates_())
        return;
    armed_ = true;
    was_ = rows_();
    wasPicture_ = surface_->grab();
}

void ListRowMotion::after()
{
    const QHash<QString, QRect> was = std::exchange(was_, {});
    const QPixmap wasPicture = std::exchange(wasPicture_, {});
    if (!std::exchange(armed_, false) || !animates_() || !surface_ || !surface_->isVisible())
        return;
    relayout_();
    const QHash<QString, QRect> now = rows_();
    runs_ = plan(was, now);
    if (runs_.isEmpty())
        return;
    // The pictures are cut from the surface's pixels.
    const QPixmap picture = surface_->grab();
    const qreal scale = picture.devicePixelRatio();
    for (Run& run : runs_) {
        const QPixmap& from = run.kind == Kind::goes ? wasPicture : picture;
        const QRect source = run.kind == Kind::goes ? run.from : run.to;
        run.picture = from.copy(QRect(source.topLeft() * scale, source.size() * scale));
    }
    layer_->setGeometry(room());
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
        painter.drawPixmap(at, run.kind == Kind::goes ? run.picture : live(run));
    }
}

// A list's row as it is drawn now at its new place, so that what moves
// inside it (a check being replaced) goes on while it travels; a card of
// another surface keeps its picture.
QPixmap ListRowMotion::live(const Run& run) const
{
    if (overParent_ || !surface_)
        return run.picture;
    QPixmap now(run.picture.size());
    now.setDevicePixelRatio(run.picture.devicePixelRatio());
    now.fill(Qt::transparent);
    // The viewport alone, without its children, of which the layer is one.
    surface_->render(&now, QPoint(), QRegion(run.to), QWidget::DrawWindowBackground);
    return now;
}

// The surface, and below it as far as the rows' places reach.
QRect ListRowMotion::room() const
{
    if (!overParent_)
        return surface_->rect();
    int reach = surface_->height();
    for (const Run& run : runs_)
        reach = std::max({reach, run.from.bottom() + 1, run.to.bottom() + 1});
    return {surface_->pos(), QSize(surface_->width(), reach)};
}

void ListRowMotion::finish()
{
    runs_.clear();
    if (layer_)
        layer_->hide();
}
