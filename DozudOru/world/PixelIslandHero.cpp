#include "DozudOru/world/PixelIslandHero.h"

#include "DozudOru/islands/IslandsKit.h"
#include "DozudOru/world/PixelWorldView.h"
#include "design-system/ContinuousRoundedRect.h"

#include <QtGui/QPainterPath>
#include <QtGui/QRegion>
#include <QtWidgets/QAccessibleWidget>
#include <QtWidgets/QVBoxLayout>

namespace pixel_island_hero {

// What screen readers are told of the hero: nothing. It reports itself
// invisible and childless, so the scene inside is never reached.
class Silent final : public QAccessibleWidget {
public:
    explicit Silent(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Graphic) {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = true;
        return state;
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
};

void installSilence()
{
    static const bool installed = [] {
        QAccessible::installFactory([](const QString&, QObject* object) -> QAccessibleInterface* {
            if (auto* hero = qobject_cast<PixelIslandHero*>(object))
                return new Silent(hero);
            return nullptr;
        });
        return true;
    }();
    (void)installed;
}

}  // namespace pixel_island_hero

PixelIslandHero::PixelIslandHero(const Space& island, int height, QWidget* parent)
    : QWidget(parent), scene_(new PixelWorldView(this))
{
    pixel_island_hero::installSilence();
    setObjectName(QStringLiteral("world.hero"));
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    scene_->setAttribute(Qt::WA_TransparentForMouseEvents);
    scene_->setFocusPolicy(Qt::NoFocus);
    // The hero's height wins over the scene's own minimum.
    scene_->setMinimumSize(1, 1);
    scene_->setSpaces({island});
    scene_->setShowsControls(false);
    scene_->setCloseUp(true);
    scene_->setBottomInset(0);
    scene_->setDistance(1);
    scene_->setPinchToZoom(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scene_);
}

PixelIslandHero* PixelIslandHero::sample(const QString& id, const QString& kind, int height, QWidget* parent)
{
    const std::optional<Space> island = IslandsKit::sampleSpace(id, kind);
    return island ? new PixelIslandHero(*island, height, parent) : nullptr;
}

void PixelIslandHero::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const QPainterPath rounded = ContinuousRoundedRect::path(QRectF(rect()), cornerRadius);
    setMask(QRegion(rounded.toFillPolygon().toPolygon()));
}
