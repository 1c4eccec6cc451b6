/*
 * Shows one gallery item at a time on a stage, with a top bar and a paging bar laid over it by
 * hand. Paging replaces the page widget, and state changes such as zoom, chrome and export end in
 * refresh, which brings the controls in line and calls place. Mouse events on the stage become a
 * vertical pull that moves and shrinks the page, fades the backdrop, and on release either asks to
 * close or springs back. A download runs as a coroutine that writes a temporary copy and emits
 * exportReady, which the constructor connects to a share sheet. The view keeps at most one such
 * copy.
 */
#include "DozudOru/talk/media/TalkGalleryView.h"

#include "DozudOru/calls/TalkCallRoundButton.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "DozudOru/root/share/ShareSheet.h"
#include "DozudOru/talk/media/TalkGalleryPage.h"
#include "design-system/MonospacedDigits.h"
#include "design-system/PaintedFill.h"
#include "design-system/Theme.h"
#include "design-system/ui/Animations.h"
#include "design-system/ui/FocusRingOverlay.h"
#include "design-system/ui/RoundedFill.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Item.h"
#include "l10n/generated/Talk.h"
#include "api/talk/TalkFileStore.h"
#include "platform/files/PrivateTemp.h"

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QPropertyAnimation>
#include <QtCore/QVariantAnimation>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QGraphicsOpacityEffect>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace talk_gallery_view {

constexpr int control = 44;

TalkCallRoundButton* roundButton(const QString& name, const QString& symbol, QWidget* parent)
{
    auto* button = new TalkCallRoundButton(name, QSize(control, control), parent);
    button->setSymbol(symbol);
    return button;
}

// The paging arrows: bare symbols, as the bar's capsule is their backdrop.
TalkCallRoundButton* barButton(const QString& name, const QString& symbol, QWidget* parent)
{
    TalkCallRoundButton* button = roundButton(name, symbol, parent);
    button->setFill(TalkCallRoundButton::white().withOpacity(0));
    return button;
}

// The counter's font: subheadline, semibold, with digits of equal width so
// that the capsule keeps its width from page to page.
QFont counterFont()
{
    return MonospacedDigits::of(TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold));
}

QLabel* whiteLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    ThemedText::apply(label, TypeScale::Style::body, TalkCallRoundButton::white());
    return label;
}

}  // namespace talk_gallery_view

using namespace talk_gallery_view;

TalkGalleryView::TalkGalleryView(TalkGalleryRequest request, ZazorClient client, QWidget* parent)
    : Screen(parent), request_(std::move(request)), client_(std::move(client))
{
    setObjectName(QStringLiteral("talk.gallery"));
    PaintedFill::declare(this, DynamicColor(QStringLiteral("#000000"), QStringLiteral("#000000")));
    // Lets the view take keyboard focus by click as well as by Tab, so that keyPressEvent gets the
    // paging keys and Escape.
    setFocusPolicy(Qt::StrongFocus);
    // Its pages cover it: the ring stands over them.
    FocusRingOverlay::attach(this, 0);
    setMinimumSize(520, 420);
    // The page fills the screen; both bars lie over it (place).
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    topBar_ = new QWidget(this);
    topBar_->setObjectName(QStringLiteral("talk.gallery.top"));
    auto* top = new QHBoxLayout(topBar_);
    top->setContentsMargins(0, 0, 0, 0);
    // The position on a capsule as high as the buttons beside it.
    topCount_ = new RoundedFill(TalkCallRoundButton::white().withOpacity(0.15), 0, topBar_);
    topCount_->setObjectName(QStringLiteral("talk.gallery.countCapsule"));
    topCount_->setFixedHeight(control);
    auto* countRow = new QHBoxLayout(topCount_);
    countRow->setContentsMargins(int(Theme::Space::m), 0, int(Theme::Space::m), 0);
    topCounter_ = new QLabel(topCount_);
    topCounter_->setObjectName(QStringLiteral("talk.gallery.count"));
    ThemedText::apply(topCounter_, counterFont(), TalkCallRoundButton::white());
    countRow->addWidget(topCounter_);
    download_ = roundButton(QStringLiteral("talk.gallery.download"), QStringLiteral("square.and.arrow.down"), topBar_);
    auto* downloadLayout = new QVBoxLayout(download_);
    downloadLayout->setContentsMargins(0, 0, 0, 0);
    exportSpinner_ = new ProgressSpinner(20, download_);
    exportSpinner_->setObjectName(QStringLiteral("talk.gallery.exporting"));
    exportSpinner_->setTint(TalkCallRoundButton::white());
    // The spinner lies on top of the button, so mouse events have to pass through it.
    exportSpinner_->setAttribute(Qt::WA_TransparentForMouseEvents);
    downloadLayout->addWidget(exportSpinner_, 0, Qt::AlignCenter);
    auto* close = roundButton(QStringLiteral("talk.gallery.close"), QStringLiteral("xmark"), topBar_);
    close->setAccessibleName(L10n::Common::done());
    top->addWidget(topCount_);
    top->addStretch(1);
    top->addWidget(download_);
    top->addWidget(close);
    topFade_ = new QGraphicsOpacityEffect(topBar_);
    topFade_->setOpacity(1.0);
    topBar_->setGraphicsEffect(topFade_);
    topFading_ = new QPropertyAnimation(topFade_, "opacity", this);
    topFading_->setDuration(150);
    topFading_->setEasingCurve(QEasingCurve::InOutQuad);
    // Hiding waits for the end of the fade, or the bar would vanish at once. A fade that is
    // stopped early does not emit finished, so reversing a fade-out halfway does not hide the bar.
    connect(topFading_, &QPropertyAnimation::finished, this, [this] { topBar_->setVisible(topShown_); });

    // The page is placed by hand (place), as the pull moves it past the stage's edges.
    stage_ = new QWidget(this);
    // The filter serves two needs: place has to run again when the stage gets a new size, and the
    // dismiss drag is read from the mouse events that reach the stage.
    stage_->installEventFilter(this);
    layout->addWidget(stage_, 1);

    bottomBar_ = new RoundedFill(DynamicColor(QStringLiteral("#000000"), QStringLiteral("#000000"), 0.6), 0, stage_);
    bottomBar_->setObjectName(QStringLiteral("talk.gallery.bar"));
    auto* bottom = new QHBoxLayout(bottomBar_);
    bottom->setContentsMargins(int(Theme::Space::xs), 0, int(Theme::Space::xs), 0);
    bottom->setSpacing(int(Theme::Space::xs));
    previous_ = barButton(QStringLiteral("talk.gallery.previous"), QStringLiteral("chevron.left"), bottomBar_);
    previous_->setAccessibleName(L10n::Talk::galleryPrev());
    next_ = barButton(QStringLiteral("talk.gallery.next"), QStringLiteral("chevron.right"), bottomBar_);
    next_->setAccessibleName(L10n::Talk::galleryNext());
    counter_ = whiteLabel(bottomBar_);
    counter_->setObjectName(QStringLiteral("talk.gallery.position"));
    bottom->addWidget(previous_);
    bottom->addWidget(counter_);
    bottom->addWidget(next_);

    connect(previous_, &QPushButton::clicked, this, &TalkGalleryView::showPrevious);
    connect(next_, &QPushButton::clicked, this, &TalkGalleryView::showNext);
    connect(download_, &QPushButton::clicked, this, &TalkGalleryView::downloadCurrent);
    connect(close, &QPushButton::clicked, this, &TalkGalleryView::doneRequested);
    auto* shareHost = new SheetHost(this);
    // The URL text serves as the sheet's identity, which the dismissed handler below turns back
    // into a path.
    connect(this, &TalkGalleryView::exportReady, this, [shareHost](const QUrl& file) {
        shareHost->present(file.toString(), [file]() -> QWidget* { return new ShareSheet(file); });
    });
    // The copy is only for the share sheet: it goes when its sheet does (a
    // later copy replaces it, and the sheet of that one).
    connect(shareHost, &SheetHost::dismissed, this, [this](const QString& identity) {
        // Compares folders because exportFolder_ may already belong to a newer copy: the dismissal
        // of an older sheet then leaves the newer file alone.
        if (QFileInfo(QUrl(identity).toLocalFile()).absolutePath() == exportFolder_)
            removeExport();
    });
    // Runs a plain progress from 0 to 1, which the spring turns into the share of the way covered.
    // With backFrom_ at 80 and a spring value of 0.75, the pull is 20.
    back_ = new QVariantAnimation(this);
    back_->setStartValue(0.0);
    back_->setEndValue(1.0);
    back_->setDuration(int(backSpring.settle().count()));
    connect(back_, &QVariantAnimation::valueChanged, this, [this](const QVariant& progress) {
        setPull(backFrom_ * (1.0 - backSpring.atProgress(progress.toDouble())));
    });
    // Has to come last: showIndex goes through refresh and place, which use the stage, both bars,
    // the counters and the spinner without null checks.
    showIndex(TalkGalleryRules::startIndex(request_.start, count()));
}

// Covers a view that goes away while its share sheet is still open, when no dismissal would remove
// the copy.
TalkGalleryView::~TalkGalleryView()
{
    removeExport();
}

void TalkGalleryView::removeExport()
{
    // An empty path means the working directory to QDir, so without this check a call with no copy
    // would delete that directory's contents.
    if (!exportFolder_.isEmpty())
        QDir(exportFolder_).removeRecursively();
    exportFolder_.clear();
}

// Empty for a gallery without items, where index_ is 0 and count() is 0 too; callers have to
// handle that case.
std::optional<TalkGalleryRules::Item> TalkGalleryView::current() const
{
    if (index_ < 0 || index_ >= count())
        return std::nullopt;
    return request_.items[index_];
}

void TalkGalleryView::showIndex(int index)
{
    index_ = index;
    zoomed_ = false;
    // The old page is destroyed here and not later, which also ends its connections: none of its
    // signals can alter zoomed_ after the reset above. Clearing the pointer keeps place from
    // touching the deleted page when there is no item to show.
    delete page_;
    page_ = nullptr;
    if (const std::optional<TalkGalleryRules::Item> item = current()) {
        page_ = new TalkGalleryPage(*item, client_, stage_);
        // A child created after its parent became visible stays hidden until it is shown. Its
        // geometry comes from place, through the refresh at the end.
        page_->show();
        connect(page_, &TalkGalleryPage::zoomedChanged, this, [this](bool zoomed) {
            zoomed_ = zoomed;
            refresh();
        });
        connect(page_, &TalkGalleryPage::tapped, this, &TalkGalleryView::toggleChrome);
    }
    refresh();
}

void TalkGalleryView::place()
{
    // The page follows the pull and shrinks a little; the top bar stays put;
    // the bottom bar lies inside the page's bottom edge and goes with it.
    const double scale = TalkGalleryRules::contentScale(pull_);
    const QSize stage = stage_->size();
    // On a stage of 1000 by 800 a pull of 240 gives a scale of 0.9 and a page of 900 by 720.
    // Centred, it would start at 50, 40; the pull moves it down to 50, 280.
    const QSize shrunk(int(stage.width() * scale), int(stage.height() * scale));
    const QRect page(QPoint((stage.width() - shrunk.width()) / 2, (stage.height() - shrunk.height()) / 2 + int(pull_)),
                     shrunk);
    if (page_)
        page_->setGeometry(page);
    const int side = int(Theme::Space::l);
    topBar_->setGeometry(side, int(Theme::Space::s), width() - 2 * side, topBar_->sizeHint().height());
    topBar_->raise();
    const QSize size = bottomBar_->sizeHint();
    // QRect::bottom() is the last row inside the rectangle, hence the 1 added before the margin
    // and the bar's height are taken off.
    bottomBar_->setGeometry(page.center().x() - size.width() / 2, page.bottom() + 1 - side - size.height(),
                            size.width(), size.height());
    // A page made by showIndex is newer than the bar and so stacks above it; without raising, it
    // would cover the bar after paging.
    bottomBar_->raise();
}

void TalkGalleryView::showPrevious()
{
    if (index_ > 0)
        showIndex(index_ - 1);
}

void TalkGalleryView::showNext()
{
    if (index_ < count() - 1)
        showIndex(index_ + 1);
}

void TalkGalleryView::toggleChrome()
{
    chrome_ = !chrome_;
    refresh();
}

// Brings the controls in line with index_, zoomed_, chrome_ and exporting_; code that changes one
// of these has to call it afterwards. It may run at any time, as showTopBar ignores a state it
// already has.
void TalkGalleryView::refresh()
{
    const QString position = L10n::Talk::galleryCount({QString::number(index_ + 1), QString::number(count())});
    // Zooming hides the bar without changing chrome_, so zooming out again restores what the user
    // had chosen.
    showTopBar(chrome_ && !zoomed_);
    // The capsule needs two items and the bottom bar one, so an empty gallery shows neither
    // counter and the text built above stays unseen.
    topCount_->setVisible(count() >= 2);
    topCounter_->setText(position);
    counter_->setText(position);
    bottomBar_->setVisible(current().has_value());
    previous_->setEnabled(index_ > 0);
    next_->setEnabled(index_ < count() - 1);
    place();
    download_->setEnabled(!exporting_);
    // The symbol is cleared while exporting because the spinner takes its place in the middle of
    // the button.
    download_->setSymbol(exporting_ ? QString() : QStringLiteral("square.and.arrow.down"));
    exportSpinner_->setVisible(exporting_);
    download_->setAccessibleName(L10n::Item::Files::download(current() ? current()->file.name : QString()));
    update();
}

void TalkGalleryView::setPull(double pull)
{
    pull_ = pull;
    // The backdrop fades as the page goes.
    place();
    update();
}

void TalkGalleryView::panChanged(double translation)
{
    if (zoomed_)
        return;
    // A new drag may start while the page is still springing back; unless stopped, the animation
    // would keep overwriting the pull set here.
    back_->stop();
    setPull(translation);
}

void TalkGalleryView::showTopBar(bool shown)
{
    // refresh calls this for unrelated changes too; without this return each of them would restart
    // the fade.
    if (shown == topShown_)
        return;
    topShown_ = shown;
    topFading_->stop();
    if (!Animations::enabled()) {
        // Visibility alone decides here, but a fade stopped halfway may have left the bar
        // translucent, so full opacity is restored.
        topFade_->setOpacity(1.0);
        topBar_->setVisible(shown);
        return;
    }
    // Only a hidden bar starts from zero. One caught while fading out at 0.4 is still shown and
    // goes from 0.4 back to 1.
    if (shown && topBar_->isHidden()) {
        topFade_->setOpacity(0.0);
        topBar_->show();
    }
    topFading_->setStartValue(topFade_->opacity());
    topFading_->setEndValue(shown ? 1.0 : 0.0);
    topFading_->start();
}

void TalkGalleryView::springBack()
{
    back_->stop();
    // A pull of zero has nothing to animate; a sideways release can end here.
    if (!Animations::enabled() || pull_ == 0) {
        setPull(0);
        return;
    }
    backFrom_ = pull_;
    back_->start();
}

void TalkGalleryView::panEnded(double translation, double predicted)
{
    if (zoomed_)
        return;
    if (TalkGalleryRules::closesOnRelease(translation, predicted)) {
        // The pull stays where it was released: the view only asks to be closed, and whoever
        // receives the signal does the closing.
        Q_EMIT doneRequested();
        return;
    }
    springBack();
}

// Watches without consuming: every event still goes on to Screen. While zoomed, mouse events are
// not read as a pull, but a resize still lays out the page.
bool TalkGalleryView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == stage_ && event->type() == QEvent::Resize)
        place();
    if (watched != stage_ || zoomed_)
        return Screen::eventFilter(watched, event);
    // The stage also sees child, layout and paint events: only mouse events
    // are read as such.
    const bool isMouse = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove
                         || event->type() == QEvent::MouseButtonRelease;
    if (!isMouse)
        return Screen::eventFilter(watched, event);
    auto* mouse = static_cast<QMouseEvent*>(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // Global coordinates keep the distance right while the page moves under the pointer.
        pressAt_ = mouse->globalPosition();
        pressTime_ = QDateTime::currentMSecsSinceEpoch();
        dragging_ = false;
        break;
    case QEvent::MouseMove:
        if (mouse->buttons() & Qt::LeftButton) {
            const double dy = mouse->globalPosition().y() - pressAt_.y();
            // Once the threshold is passed the press remains a drag: moving 14 points and then
            // back to 4 still sets a pull of 4.
            dragging_ = dragging_ || std::abs(dy) >= TalkGalleryRules::dragThreshold;
            if (dragging_)
                panChanged(dy);
        }
        break;
    case QEvent::MouseButtonRelease:
        if (dragging_) {
            const double dy = mouse->globalPosition().y() - pressAt_.y();
            // At least one millisecond is assumed, so a release in the same millisecond as the
            // press does not divide by zero. A drag of 60 points in 0.2 seconds predicts 60 + 300
            // * 0.25 = 135 and springs back; 100 points in 0.02 seconds predicts 1350, past the
            // limit of 900, and closes.
            const double seconds = std::max<qint64>(QDateTime::currentMSecsSinceEpoch() - pressTime_, 1) / 1000.0;
            // Where the drag would come to rest at its mean speed.
            panEnded(dy, dy + dy / seconds * 0.25);
            dragging_ = false;
        }
        break;
    default:
        break;
    }
    return Screen::eventFilter(watched, event);
}

void TalkGalleryView::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_Left)
        showPrevious();
    else if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_Right)
        showNext();
    else if (event->key() == Qt::Key_Escape)
        Q_EMIT doneRequested();
    else
        Screen::keyPressEvent(event);
}

void TalkGalleryView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QColor backdrop(Qt::black);
    // At a pull of 210 the black is half transparent; from 420 on nothing of it is left.
    backdrop.setAlphaF(float(TalkGalleryRules::backdropOpacity(pull_)));
    painter.fillRect(rect(), backdrop);
}

void TalkGalleryView::downloadCurrent()
{
    const std::optional<TalkGalleryRules::Item> item = current();
    if (!item || exporting_)
        return;
    // Set before the coroutine starts, because its body runs at once up to the first suspension
    // and may finish, clearing the flag, before the call returns.
    exporting_ = true;
    refresh();
    download(QPointer<TalkGalleryView>(this), client_, *item);
}

// Static, with its arguments held by value, because the view may be destroyed while the file
// loads. The item is the one shown at the click, so paging meanwhile does not change which file is
// shared.
QCoro::Task<> TalkGalleryView::download(QPointer<TalkGalleryView> self, ZazorClient client, TalkGalleryRules::Item item)
{
    std::optional<QByteArray> bytes;
    // A thrown failure leaves bytes empty; the button then becomes usable again and no sheet
    // opens.
    try {
        bytes = co_await TalkFileStore::cachedTalkFile(client, item.messageId, item.file.id);
    } catch (const std::exception&) {
    }
    // Checked right after the wait and before a member is touched; no further suspension follows,
    // so one check is enough.
    if (!self)
        co_return;
    // Cleared before the file is written, so the early returns below cannot leave the button
    // disabled.
    self->exporting_ = false;
    self->refresh();
    if (!bytes)
        co_return;
    // exportFolder_ holds a single path, so the previous folder has to go before the field is
    // overwritten.
    self->removeExport();
    const QString folder = PrivateTemp::newFolder(QStringLiteral("gallery-"));
    if (folder.isEmpty())
        co_return;
    // Stored before writing, so that removeExport can clear away a partial file if the write
    // fails.
    self->exportFolder_ = folder;
    const QString path = QDir(folder).filePath(TalkGalleryRules::shareName(item.file.name));
    if (!PrivateTemp::write(path, *bytes)) {
        self->removeExport();
        co_return;
    }
    Q_EMIT self->exportReady(QUrl::fromLocalFile(path));
}
