/*
 * Turns a subject and its flags into one image and paints it, replacing the image on a timer while
 * motion is allowed. Showing, hiding, resizing, ancestors' events and changes of calm all lead to
 * refresh(), which compares key() with the key of the current run and restarts only when they
 * differ. A restart draws the still frame and then, if moving() holds, starts the clock that
 * tick() reads. The share on screen is measured in refresh() alone, so moving() and key() answer
 * from its last measurement.
 */
#include "DozudOru/world/PixelAvatarView.h"

#include "DozudOru/world/CalmMotionRoot.h"
#include "ZazorKit/figures/Avatar.h"
#include "ZazorKit/figures/Pet.h"
#include "ZazorWorld/character/PixelCharacter.h"
#include "api/records/WireWords.h"
#include "design-system/ui/Animations.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>

#include <cmath>

namespace pixel_avatar_view {

template <class E> QString word(const std::optional<E>& value)
{
    // An absent value still leaves an empty word between the bars, so the later words keep their
    // places.
    return value ? toRaw(*value) : QString();
}

QString words(const AvatarTraits& a)
{
    return QStringList{toRaw(a.style), toRaw(a.age),      word(a.hair), word(a.animal), toRaw(a.accessory),
                       a.skin,         a.hairColor.value_or(QString()), a.top, word(a.outfit)}
        .join(u'|');
}

QString words(const PetTraits& p)
{
    return QStringList{p.kind, p.build, p.coat, p.pattern, p.accessory}.join(u'|');
}

QString flag(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

}  // namespace pixel_avatar_view

PixelAvatarView::PixelAvatarView(const AvatarTraits& person, bool scene, bool portrait, bool animated, QWidget* parent)
    : QWidget(parent), subject_(Avatar::normalized(person)), scene_(scene), portrait_(portrait), animated_(animated),
      sheet_(PixelCharacter::bundled())
{
    init();
}

PixelAvatarView::PixelAvatarView(const std::optional<PetTraits>& pet, bool scene, bool portrait, bool animated,
                                 QWidget* parent)
    : QWidget(parent), subject_(Pet::normalized(pet)), scene_(scene), portrait_(portrait), animated_(animated),
      sheet_(PixelCharacter::bundled())
{
    init();
}

PixelAvatarView::~PixelAvatarView() = default;

void PixelAvatarView::init()
{
    setObjectName(QStringLiteral("pixelAvatar"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    timer_.setInterval(framePeriodMs);
    connect(&timer_, &QTimer::timeout, this, &PixelAvatarView::tick);
    if (CalmMotionRoot* root = CalmMotionRoot::current()) {
        calm_ = root->calm();
        connect(root, &CalmMotionRoot::calmChanged, this, [this](bool calm) {
            // Once setCalmMotion() has been called the connection stays, but the root's changes
            // are ignored.
            if (!followsRoot_)
                return;
            calm_ = calm;
            refresh();
        });
    }
    refresh();
}

void PixelAvatarView::setPet(const std::optional<PetTraits>& pet)
{
    subject_ = Pet::normalized(pet);
    refresh();
}

void PixelAvatarView::setSheet(const PixelCharacter* sheet)
{
    sheet_ = sheet;
    // Dropped here because restart() leaves the image alone when there is no sheet.
    image_ = QImage();
    // The key does not name the sheet: without this the same subject would keep the old sheet's
    // frame.
    runningKey_.clear();
    refresh();
}

void PixelAvatarView::setCalmMotion(bool calm)
{
    followsRoot_ = false;
    calm_ = calm;
    refresh();
}

double PixelAvatarView::aspectRatio() const
{
    return portrait_ ? 1.0 : 10.0 / 11.0;
}

QString PixelAvatarView::key() const
{
    using pixel_avatar_view::flag;
    return words(subject_) + u'-' + flag(scene_) + u'-' + flag(portrait_) + u'-' + flag(moving());
}

QString PixelAvatarView::words(const Subject& subject)
{
    return std::visit([](const auto& s) { return pixel_avatar_view::words(s); }, subject);
}

bool PixelAvatarView::moving() const
{
    // Animations switched off for the whole interface count as calm motion.
    return animated_ && visible_ && !calm_ && Animations::enabled() && sceneActive();
}

bool PixelAvatarView::sceneActive() const
{
    const QWidget* top = window();
    return isVisible() && !(top && top->isMinimized());
}

bool PixelAvatarView::enoughShows() const
{
    const QRect whole = rect();
    if (whole.isEmpty() || !isVisible())
        return false;
    qint64 shown = 0;
    // The region's rectangles do not overlap, so their areas add up: of a 60 by 66 view's 3960
    // pixels, 792 must show.
    for (const QRect& part : visibleRegion())
        shown += qint64(part.width()) * part.height();
    return double(shown) >= visibleShare * double(qint64(whole.width()) * whole.height());
}

void PixelAvatarView::refresh()
{
    refreshQueued_ = false;
    // A hidden widget counts as showing enough here; sceneActive() is what keeps it still.
    visible_ = !isVisible() || enoughShows();
    const QString now = key();
    if (now == runningKey_)
        return;
    runningKey_ = now;
    restart();
}

// A burst of moves and resizes costs one refresh, run from the event loop after they are handled.
void PixelAvatarView::scheduleRefresh()
{
    if (refreshQueued_)
        return;
    refreshQueued_ = true;
    QMetaObject::invokeMethod(this, &PixelAvatarView::refresh, Qt::QueuedConnection);
}

void PixelAvatarView::restart()
{
    timer_.stop();
    // The frame shown stays until the still one replaces it.
    if (!sheet_)
        return;
    // A moving run opens with this pose too; its first tick, about 100 ms later, goes to the start
    // of the clock.
    image_ = frame(stillT);
    update();
    if (!moving())
        return;
    clock_.start();
    timer_.start();
}

void PixelAvatarView::tick()
{
    // Time comes from the clock, not from a count of ticks, so a late tick skips ahead rather than
    // slowing the motion.
    image_ = frame(clock_.elapsed());
    update();
}

QImage PixelAvatarView::frame(qint64 t) const
{
    if (!sheet_)
        return {};
    return std::visit([&](const auto& s) { return sheet_->image(s, t, scene_, portrait_); }, subject_);
}

QRect PixelAvatarView::spriteRect() const
{
    return fitted(size(), aspectRatio());
}

// Tries the full width first, then the full height if that is too tall. A box of 100 by 60 at
// 10/11 would need a height of 110, so the height becomes 60 and the width 54.5, cut to 54 and
// placed at x = 23.
QRect PixelAvatarView::fitted(QSize box, double ratio)
{
    double w = box.width();
    double h = w / ratio;
    if (h > box.height()) {
        h = box.height();
        w = h * ratio;
    }
    const int iw = int(std::floor(w));
    const int ih = int(std::floor(h));
    return QRect((box.width() - iw) / 2, (box.height() - ih) / 2, iw, ih);
}

int PixelAvatarView::heightForWidth(int width) const
{
    return int(std::round(width / aspectRatio()));
}

QSize PixelAvatarView::sizeHint() const
{
    return portrait_ ? QSize(36, 36) : QSize(60, 66);
}

void PixelAvatarView::paintEvent(QPaintEvent*)
{
    if (image_.isNull())
        return;
    QPainter painter(this);
    // Every sprite pixel stays a sharp square.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(spriteRect(), image_);
}

void PixelAvatarView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Renewed at each show, as the widget may have a new parent since the last one.
    watchAncestors();
    refresh();
}

void PixelAvatarView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // The widget is no longer visible by now, so a moving sprite's key changes and its timer
    // stops.
    refresh();
}

void PixelAvatarView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    scheduleRefresh();
}

void PixelAvatarView::watchAncestors()
{
    // An ancestor destroyed since then has left a null pointer here.
    for (const QPointer<QWidget>& widget : std::as_const(watched_))
        if (widget)
            widget->removeEventFilter(this);
    watched_.clear();
    // A scroll area moves its content widget; a window may be minimised.
    for (QWidget* up = parentWidget(); up; up = up->parentWidget()) {
        up->installEventFilter(this);
        watched_.append(up);
    }
}

bool PixelAvatarView::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::WindowStateChange:
        scheduleRefresh();
        break;
    default:
        break;
    }
    // The events are only watched, not consumed: the ancestors still handle them.
    return QWidget::eventFilter(watched, event);
}
