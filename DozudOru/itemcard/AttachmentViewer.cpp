/*
 * Shows one image on black and offers to share it, share its full-size original or remove it. The
 * constructor lays out the widgets once; refresh() then rebuilds the menu, the hint and the
 * failure line from the attachment, the clock and failure_. The two coroutines started from the
 * menu wait on the model and report trouble by setting failure_ and then calling refresh(), in
 * that order. Sharing goes through the viewer's own sheet host, which empties the share folder
 * when a sheet closes.
 */
#include "DozudOru/itemcard/AttachmentViewer.h"

#include "DozudOru/itemcard/CardStyle.h"
#include "DozudOru/app/AppData.h"
#include "DozudOru/itemcard/AttachmentShare.h"
#include "DozudOru/itemcard/ItemCardModel.h"
#include "DozudOru/mainwindow/SheetHeader.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "DozudOru/root/share/ShareFiles.h"
#include "ZazorKit/tasks/Calendar.h"
#include "design-system/DynamicColor.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ui/ActionMenu.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/engine/SystemDates.h"
#include "l10n/generated/Item.h"
#include "platform/clock/Clock.h"

#include <QtWidgets/QLabel>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace attachment_viewer {

// White at 0.8 in either appearance: the words under a picture on black.
const DynamicColor& softWhite()
{
    // Built on first use and kept for the life of the process, so the reference handed out never
    // dangles.
    static const DynamicColor white(QStringLiteral("#FFFFFF"), QStringLiteral("#FFFFFF"), 0.8);
    return white;
}

// The day the original is kept until: the abbreviated date of the
// desktop's locale, no time.
QString keptDate(const QDateTime& until)
{
    const Calendar calendar = Calendar::current();
    return L10n::SystemDates(QLocale::system(), calendar.timeZone()).dayMonth(calendar.date(until), true);
}

}  // namespace attachment_viewer

AttachmentViewer::AttachmentViewer(ItemCardModel& model, Attachment attachment, std::optional<QImage> image,
                                   QWidget* parent)
    : QWidget(parent), model_(model), attachment_(std::move(attachment)), image_(std::move(image)),
      picture_(new QLabel(this)), menu_(new QToolButton(this)), hint_(new QLabel(this)), failureLine_(new QLabel(this)),
      sheets_(new SheetHost(this))
{
    setObjectName(QStringLiteral("item.files.viewer"));
    // The arguments were moved into the members above, so the body reads attachment_ and image_,
    // never the spent parameters.
    auto* header = new SheetHeader(attachment_.name, this);
    // The actions' menu stands in the bar beside Done.
    menu_->setObjectName(QStringLiteral("item.files.viewer.menu"));
    NativeLayout::menuStyle(menu_);
    menu_->setIcon(SymbolTable::icon("ellipsis.circle"_sym, Theme::primary()));
    menu_->setIconSize(QSize(22, 22));
    header->addTrailing(menu_);
    header->addDoneButton(QStringLiteral("item.files.viewer.done"), [this] { SheetHost::dismissSheet(this); });

    picture_->setObjectName(QStringLiteral("item.files.viewer.image"));
    picture_->setAlignment(Qt::AlignCenter);
    // A label with a pixmap otherwise asks for the pixmap's size, and showImage() makes that
    // pixmap from the label's size: the page could grow but not shrink again. Ignoring the hint
    // leaves the size to the layout alone.
    picture_->setMinimumSize(1, 1);
    picture_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    picture_->setAutoFillBackground(true);
    // The picture lies on black in either appearance.
    QPalette black;
    black.setColor(QPalette::Window, Qt::black);
    black.setColor(QPalette::WindowText, Qt::white);
    picture_->setPalette(black);

    for (QLabel* line : {hint_, failureLine_}) {
        line->setWordWrap(true);
        line->setAlignment(Qt::AlignCenter);
        line->setFont(TypeScale::font(TypeScale::Style::footnote));
        line->setContentsMargins(int(Theme::Space::l), 0, int(Theme::Space::l), int(Theme::Space::s));
    }
    hint_->setObjectName(QStringLiteral("item.files.viewer.hint"));
    // The picture lies on black from edge to edge, its bar and its words
    // too, in either appearance.
    setAutoFillBackground(true);
    setPalette(black);
    header->setOnBlack();
    ThemedText::apply(hint_, TypeScale::Style::footnote, attachment_viewer::softWhite());
    // waiting_ is made only here; it stays null in a viewer opened with an image, which the layout
    // below tests.
    if (!image_) {
        waiting_ = new ProgressSpinner(28, this);
        waiting_->setObjectName(QStringLiteral("item.files.viewer.loading"));
        waiting_->setTint(attachment_viewer::softWhite());
    }
    failureLine_->setObjectName(QStringLiteral("item.files.viewer.failure"));
    // This host shows nothing but the share sheets of download(), so the identity needs no check,
    // unlike in the section's host, which carries the viewer as well.
    sheets_->setOnDismiss([](const QString&) {
        try {
            ShareFiles::clearShareFolder();
        } catch (const ShareFiles::Error&) {
        }
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::xs));
    layout->addWidget(header);
    layout->addWidget(picture_, 1);
    if (waiting_) {
        // The hidden picture gives up its room and the spinner takes the same stretch, which keeps
        // the words at the bottom edge.
        picture_->hide();
        layout->addWidget(waiting_, 1, Qt::AlignCenter);
    }
    layout->addWidget(hint_);
    layout->addWidget(failureLine_);
    refresh();
}

AttachmentViewer::~AttachmentViewer() = default;

std::optional<QDateTime> AttachmentViewer::originalKeptUntil() const
{
    // The comparison is strict and uses the model's clock: with an end at 12:00 the original is
    // offered at 11:59 and no longer at 12:00 sharp.
    if (attachment_.originalUntil && *attachment_.originalUntil > model_.data().clock().now())
        return attachment_.originalUntil;
    return std::nullopt;
}

void AttachmentViewer::refresh()
{
    QList<MenuAction> actions;
    // The local action has the method's name, so the lambda must say this->download to reach the
    // coroutine; the same holds for remove below.
    MenuAction download(QStringLiteral("item.files.viewer.download"), L10n::Item::Files::download(attachment_.name),
                        [this] { this->download(false); });
    download.symbol = "square.and.arrow.up"_sym;
    actions.append(download);
    // Asked once per refresh, so that the menu entry and the hint agree even if the time runs out
    // between them.
    const std::optional<QDateTime> kept = originalKeptUntil();
    if (kept) {
        MenuAction original(QStringLiteral("item.files.viewer.original"),
                            L10n::Item::Files::original(attachment_viewer::keptDate(*kept)), [this] { this->download(true); });
        original.symbol = "arrow.down.circle"_sym;
        actions.append(original);
    }
    MenuAction remove(QStringLiteral("item.files.viewer.remove"), L10n::Item::Files::remove(attachment_.name),
                      [this] { this->remove(); });
    remove.symbol = "trash"_sym;
    remove.destructive = true;
    actions.append(remove);
    ActionMenu::attach(menu_, actions);

    hint_->setVisible(kept.has_value());
    if (kept)
        hint_->setText(L10n::Item::Files::originalHint(attachment_viewer::keptDate(*kept)));
    failureLine_->setVisible(failure_.has_value());
    failureLine_->setText(failure_.value_or(QString()));
    // Repeating this on every refresh is harmless: CardStyle::tint connects to the appearance only
    // the first time for a widget and role.
    CardStyle::tint(failureLine_, QPalette::WindowText, Theme::danger());
    showImage();
}

void AttachmentViewer::showImage()
{
    if (!image_)
        return;
    // Scales from the full image_ each time, not from the last pixmap, so repeated resizing loses
    // no sharpness. A 400x200 image in a 300x300 label becomes 300x150. The 1x1 floor keeps the
    // target from being empty, which would yield a null image.
    picture_->setPixmap(QPixmap::fromImage(
        image_->scaled(picture_->size().expandedTo(QSize(1, 1)), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void AttachmentViewer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    showImage();
}

QCoro::Task<> AttachmentViewer::download(bool original)
{
    QPointer<AttachmentViewer> self(this);
    const std::optional<QByteArray> bytes = co_await model_.fileData(attachment_, original);
    // The test of self must come first: once the viewer is gone, sheets_ and attachment_ are gone
    // with it. A successful offer leaves failure_ as it was.
    if (!self || AttachmentShare::offer(*sheets_, bytes, attachment_.name))
        co_return;
    failure_ = L10n::Item::Files::failed();
    refresh();
}

QCoro::Task<> AttachmentViewer::remove()
{
    // Done closes the viewer while the removal runs; a refusal that comes
    // after then has nowhere to show.
    QPointer<AttachmentViewer> self(this);
    const std::optional<QString> refused = co_await model_.removeAttachment(attachment_);
    if (!self)
        co_return;
    // No value means the attachment was removed; the assignment also drops the message of an
    // earlier failure.
    failure_ = refused;
    if (!failure_) {
        SheetHost::dismissSheet(this);
        co_return;
    }
    refresh();
}
