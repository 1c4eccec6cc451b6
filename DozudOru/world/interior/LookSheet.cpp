/*
 * Builds the sheet's widgets and keeps them in step with the model, which holds the current look
 * and sends its changes. A click on a tile or a row's button calls choose, upload or remove on the
 * model; the model's changed signal comes back to refresh, which sets previews, tiles and rows
 * from the model's state. The widgets of a picture row are not kept in fields but found again by
 * object name, so the names given in slotRow and the lookups must agree. In a private space
 * neither the rows nor the failure label exist, and refresh returns before it would reach for
 * them.
 */
#include "DozudOru/world/interior/LookSheet.h"

#include "DozudOru/mainwindow/SheetHeader.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "DozudOru/world/interior/LookArt.h"
#include "DozudOru/world/interior/LookImageView.h"
#include "DozudOru/world/interior/WorldSheetFrame.h"
#include "DozudOru/root/share/ImageFileFilter.h"
#include "api/records/WireWords.h"
#include "design-system/FocusRing.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ZazorButton.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Look.h"

#include <QtCore/QEvent>
#include <QtCore/QFile>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace look_sheet {

constexpr int bannerHeight = 112;
constexpr int thumbSide = 56;

// One drawing of the set: the thumbnail of the preset, a primary ring
// while it is the look's.
class PresetTile : public QPushButton {
public:
    // The tile is checkable but joins no exclusive group: LookSheet::refresh decides which tile is
    // checked, by comparing each preset with the model's selection.
    PresetTile(LookPreset preset, QWidget* parent = nullptr) : QPushButton(parent), preset_(preset)
    {
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setMinimumSize(40, 40);
    }
    bool hasHeightForWidth() const override { return true; }
    // Height follows width, so a tile stays square as the grid stretches its columns.
    int heightForWidth(int width) const override { return width; }
    QSize sizeHint() const override { return {64, 64}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The largest centred square that fits: in a tile of 80 by 64 the side is 64 and the
        // square starts at x = 8, y = 0.
        const double side = std::min(width(), height());
        const QRectF square((width() - side) / 2, (height() - side) / 2, side, side);
        // The chosen mark is of the ring's colour: while the ring shows, the
        // picture and its mark draw in, a gap inside the ring.
        const bool ring = hasFocus();
        const QRectF face = ring ? FocusRing::fillRect(square) : square;
        const double radius = ring ? FocusRing::fillRadius(10) : 10;
        QPainterPath clip;
        clip.addRoundedRect(face, radius, radius);
        painter.save();
        painter.setClipPath(clip);
        if (!isEnabled())
            painter.setOpacity(0.5);
        // The drawing is laid out on the full square even while the ring shows; only the clip
        // shrinks to face, so focus crops the picture's edge and does not rescale it.
        LookArt::paint(painter, square, preset_, LookSlot::thumb);
        painter.restore();
        if (isChecked()) {
            painter.setPen(QPen(Theme::primary().current(), 3));
            painter.setBrush(Qt::NoBrush);
            // The pen is 3 wide and centred on its path, so moving the path in by 1.5 puts the
            // stroke's outer edge exactly on face. The radius shrinks by the same 1.5, from 10 to
            // 8.5 without the ring, to keep the corners concentric.
            painter.drawRoundedRect(face.adjusted(1.5, 1.5, -1.5, -1.5), radius - 1.5, radius - 1.5);
        }
        if (ring)
            FocusRing::paint(painter, square, 10);
    }

private:
    LookPreset preset_;
};

// Appends a group to the column and returns its inner layout for the caller to fill. An empty
// header adds no title label, so the group starts with its first widget.
QVBoxLayout* section(QVBoxLayout* column, const QString& header)
{
    auto* box = new QVBoxLayout;
    box->setSpacing(int(Theme::Space::s));
    if (!header.isEmpty()) {
        QLabel* title = ThemedText::label(header, TypeScale::Style::footnote, Theme::textMuted());
        title->setFont(TypeScale::font(TypeScale::Style::footnote, QFont::DemiBold));
        box->addWidget(title);
    }
    column->addLayout(box);
    return box;
}

// Keeps two outcomes apart: no value means the dialog was cancelled and nothing should happen,
// while an empty array means the chosen file could not be opened. The empty array still goes on to
// the model's upload, which cannot decode it and shows the "only an image" failure.
std::optional<QByteArray> pickFile(QWidget* parent)
{
    const QString path = QFileDialog::getOpenFileName(parent, L10n::Look::upload(), QString(), ImageFileFilter::text());
    if (path.isEmpty())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

}  // namespace look_sheet

// Only onChange is moved into the model; client, owner, look and spaceKind are passed on unmoved
// because the body hands them to both previews afterwards.
LookSheet::LookSheet(LookSheetModel::ClientSource client, LookOwner owner, std::optional<Look> look,
                     std::optional<QString> spaceKind, bool isPrivateSpace,
                     std::function<void(const std::optional<Look>&)> onChange, QWidget* parent)
    : QWidget(parent),
      model_(new LookSheetModel(client, owner, look, spaceKind, isPrivateSpace, std::move(onChange), this))
{
    setObjectName(QStringLiteral("look"));
    // The file dialog is the default picker; setPicker replaces it, and pick calls whichever is
    // set at that moment.
    picker_ = [this] { return look_sheet::pickFile(this); };

    const WorldSheetFrame frame = WorldSheetFrame::build(this, L10n::Look::title(), Theme::Space::l);
    frame.header->addDoneButton(QStringLiteral("look.done"), [this] { SheetHost::dismissOrHide(this); });
    QVBoxLayout* column = frame.column;

    QVBoxLayout* preview = look_sheet::section(column, QString());
    auto* stack = new QWidget;
    // The extra 20 is the part of the thumbnail that hangs below the banner: the stack is 132
    // high, and the thumbnail, 56 high from y = 76, ends exactly at its bottom.
    stack->setFixedHeight(look_sheet::bannerHeight + 20);
    banner_ = new LookImageView(client, owner, look, spaceKind, LookSlot::banner, stack);
    banner_->setObjectName(QStringLiteral("look.banner"));
    banner_->setCorner(16);
    thumb_ = new LookImageView(client, owner, look, spaceKind, LookSlot::thumb, stack);
    thumb_->setObjectName(QStringLiteral("look.thumb"));
    thumb_->setCorner(14, 4, Theme::background().current());
    thumb_->setFixedSize(look_sheet::thumbSide, look_sheet::thumbSide);
    // The stack has no layout, so its two children are placed in eventFilter. The filter goes on
    // only after banner_ and thumb_ are set, since it uses both.
    stack->installEventFilter(this);
    preview->addWidget(stack);
    preview->addWidget(ThemedText::label(L10n::Look::hint(), TypeScale::Style::footnote, Theme::textMuted()));

    QVBoxLayout* drawings = look_sheet::section(column, L10n::Look::presets());
    auto* grid = new QGridLayout;
    grid->setSpacing(int(Theme::Space::s));
    int index = 0;
    for (const LookPreset preset : allCases<LookPreset>()) {
        auto* tile = new look_sheet::PresetTile(preset);
        // tile() finds the button by this name, so the prefix must stay the same in both places.
        tile->setObjectName(QStringLiteral("look.preset.") + toRaw(preset));
        tile->setAccessibleName(LookArt::title(preset));
        tile->setToolTip(LookArt::title(preset));
        // Qt has already toggled the tile when clicked arrives. The model then emits changed
        // before its request is answered, so refresh puts the check back on the old choice and
        // disables the tiles; the new tile is checked once the service's answer has been stored.
        connect(tile, &QPushButton::clicked, this, [this, preset] { model_->choose(preset); });
        // tiles_ keeps the order of allCases, which refresh relies on to pair each index with its
        // preset.
        tiles_.append(tile);
        // Fills rows of five from the left: index 7 lands in row 1, column 2.
        grid->addWidget(tile, index / 5, index % 5);
        ++index;
    }
    // Equal stretch gives the five columns the same width, also in a row that is not full.
    for (int c = 0; c < 5; ++c)
        grid->setColumnStretch(c, 1);
    drawings->addLayout(grid);

    QVBoxLayout* pictures = look_sheet::section(column, QString());
    if (isPrivateSpace) {
        QLabel* only = ThemedText::label(L10n::Look::privateSpace(), TypeScale::Style::footnote, Theme::textMuted());
        only->setObjectName(QStringLiteral("look.privateSpace"));
        pictures->addWidget(only);
    } else {
        pictures->addWidget(slotRow(LookSlot::banner));
        pictures->addWidget(slotRow(LookSlot::thumb));
        failure_ = ThemedText::label(QString(), TypeScale::Style::footnote, Theme::danger());
        failure_->setObjectName(QStringLiteral("look.failure"));
        pictures->addWidget(failure_);
    }
    column->addStretch(1);

    connect(model_, &LookSheetModel::changed, this, &LookSheet::refresh);
    // The first call fills in what the constructor left blank, such as the checked tile, the
    // subtitles and the spinners' visibility. It must come after the rows and failure_ are built,
    // because it uses them without a null check.
    refresh();
}

// Builds one picture row: title and subtitle, spinner, upload and remove. Each name ends in the
// slot's raw word, which is also the key the model reports as busy, so refresh can match a running
// change to its row.
QWidget* LookSheet::slotRow(LookSlot slot)
{
    const QString word = toRaw(slot);
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("look.row.") + word);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(ThemedText::label(slot == LookSlot::banner ? L10n::Look::banner() : L10n::Look::thumb(),
                                       TypeScale::Style::body, Theme::text()));
    QLabel* subtitle = ThemedText::label(QString(), TypeScale::Style::caption, Theme::textMuted());
    subtitle->setObjectName(QStringLiteral("look.subtitle.") + word);
    texts->addWidget(subtitle);
    layout->addLayout(texts, 1);
    auto* spinner = new ProgressSpinner(20);
    spinner->setObjectName(QStringLiteral("look.busy.") + word);
    layout->addWidget(spinner);
    auto* upload = new ZazorButton(ZazorButtonStyle::Kind::secondary, L10n::Look::upload());
    upload->setObjectName(QStringLiteral("look.upload.") + word);
    connect(upload, &QPushButton::clicked, this, [this, slot] { pick(slot); });
    layout->addWidget(upload);
    auto* remove = new QPushButton(L10n::Look::remove());
    remove->setObjectName(QStringLiteral("look.remove.") + word);
    remove->setFlat(true);
    connect(remove, &QPushButton::clicked, this, [this, slot] { model_->remove(slot); });
    layout->addWidget(remove);
    return row;
}

// An empty picker or a cancelled choice leaves the model untouched, so an earlier failure message
// stays on show. Picked bytes go on unchecked, as the model decodes them itself.
void LookSheet::pick(LookSlot slot)
{
    if (!picker_)
        return;
    const std::optional<QByteArray> picked = picker_();
    if (!picked)
        return;
    model_->upload(*picked, slot);
}

QPushButton* LookSheet::tile(LookPreset preset) const
{
    return findChild<QPushButton*>(QStringLiteral("look.preset.") + toRaw(preset));
}

// Returns null in a private space, where no picture rows are built; the same holds for
// removeButton and subtitle.
QPushButton* LookSheet::uploadButton(LookSlot slot) const
{
    return findChild<QPushButton*>(QStringLiteral("look.upload.") + toRaw(slot));
}

QPushButton* LookSheet::removeButton(LookSlot slot) const
{
    return findChild<QPushButton*>(QStringLiteral("look.remove.") + toRaw(slot));
}

QLabel* LookSheet::subtitle(LookSlot slot) const
{
    return findChild<QLabel*>(QStringLiteral("look.subtitle.") + toRaw(slot));
}

void LookSheet::refresh()
{
    const std::optional<QString>& busy = model_->busy();
    banner_->setLook(model_->look());
    thumb_->setLook(model_->look());
    const QList<LookPreset> presets = allCases<LookPreset>();
    for (int index = 0; index < tiles_.size(); ++index) {
        // The model's selection is read anew on each pass, so exactly the tile of the resolved
        // preset ends up checked, whatever a click did to the others.
        const bool chosen = presets.value(index) == model_->selected();
        tiles_[index]->setChecked(chosen);
        tiles_[index]->setEnabled(!busy);
    }
    // From here on everything belongs to the picture rows, and failure_ is still null in a private
    // space.
    if (model_->isPrivateSpace())
        return;
    for (const LookSlot slot : allCases<LookSlot>()) {
        const QString word = toRaw(slot);
        // With no change running busy is empty and equals no word. While a preset is being set its
        // key matches neither slot, so no spinner shows, yet the buttons are still disabled below.
        const bool running = busy == word;
        subtitle(slot)->setText(model_->hasPicture(slot) ? L10n::Look::own() : L10n::Look::standard());
        findChild<ProgressSpinner*>(QStringLiteral("look.busy.") + word)->setVisible(running);
        uploadButton(slot)->setVisible(!running);
        uploadButton(slot)->setEnabled(!busy);
        // Remove is offered only where there is a picture to take away, and gives way to the
        // spinner while its own slot is changing.
        removeButton(slot)->setVisible(!running && model_->hasPicture(slot));
        removeButton(slot)->setEnabled(!busy);
    }
    failure_->setText(model_->failure().value_or(QString()));
    failure_->setVisible(model_->failure().has_value());
}

bool LookSheet::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == banner_->parentWidget()) {
        // The thumbnail sits over the banner's lower edge, 16 in and 20 below.
        banner_->setGeometry(0, 0, banner_->parentWidget()->width(), look_sheet::bannerHeight);
        thumb_->move(16, look_sheet::bannerHeight - look_sheet::thumbSide + 20);
        thumb_->raise();
    }
    // The event is passed on rather than consumed, so the stack still handles its own resize.
    return QWidget::eventFilter(watched, event);
}
