/*
 * Fills one content widget with either of two faces and keeps its buttons in step with the
 * caller's PetTraits. A tap sends the look through PetEditorRules::chosen and writes the result
 * back into the caller's value, then the layout preference is read again, the widgets are
 * refreshed and edited() goes out. Each button is listed with the property and value it stands
 * for, so refresh() can update marks and pictures without remaking the face. A different layout
 * replaces the whole face; a different kind replaces just the build cards.
 */
#include "DozudOru/world/room/PetEditorView.h"

#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/FlowLayout.h"
#include "DozudOru/world/PixelAvatarView.h"
#include "DozudOru/world/PixelWorldSetting.h"
#include "DozudOru/world/room/HorizontalStrip.h"
#include "DozudOru/world/room/PetBuildCard.h"
#include "DozudOru/world/room/PetCoatSwatch.h"
#include "DozudOru/world/room/PetGlowBand.h"
#include "DozudOru/world/room/PetOptionChip.h"
#include "design-system/Theme.h"
#include "design-system/ui/PetFigureView.h"
#include "design-system/ui/RoundedFill.h"
#include "l10n/engine/L10n.h"

#include <QtCore/QEvent>
#include <QtCore/QSettings>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

namespace pet_editor_view {

using PetEditorRules::Property;

const QString pixelKey = QStringLiteral("world.pixel.enabled");

// The name is found by the enum's number, so the table must keep the order of Property: coat is 2
// and gives "pet.coat." plus the value. Both arguments go into one arg() call, so a percent sign
// in the value is not taken for a place marker.
QString optionName(Property property, const QString& value)
{
    static const char* const names[] = {"kind", "build", "coat", "pattern", "accessory"};
    return QStringLiteral("pet.%1.%2").arg(QLatin1String(names[int(property)]), value);
}

// The large preview of the current pet: an animated pixel sprite in the
// pixel layout, the drawn figure otherwise.
QWidget* previewFigure(const PetTraits& pet, PetEditorLayout layout)
{
    if (layout == PetEditorLayout::pixel) {
        auto* sprite = new PixelAvatarView(std::optional<PetTraits>(pet), true, false, true);
        sprite->setFixedSize(170, 187);
        return sprite;
    }
    auto* figure = new PetFigureView(pet, false);
    figure->setFixedSize(120, 94);
    return figure;
}

// The small picture of one build: a still pixel portrait in the pixel
// layout.
QWidget* buildFigure(const PetTraits& pet, PetEditorLayout layout)
{
    if (layout == PetEditorLayout::pixel)
        return new PixelAvatarView(std::optional<PetTraits>(pet), false, true, false);
    return new PetFigureView(pet, false);
}

// The widget's runtime type tells which layout made it, so callers need not pass the layout. The
// drawn figure keeps its own portrait setting and changes just the pet.
void showPet(QWidget* figure, const PetTraits& pet)
{
    if (auto* sprite = qobject_cast<PixelAvatarView*>(figure))
        sprite->setPet(pet);
    else if (auto* drawn = qobject_cast<PetFigureView*>(figure))
        drawn->setFigure(PetFigure(pet, drawn->figure().isPortrait()));
}

// The three option widgets are told apart by type, and a button of another type is passed over
// silently. A new option widget needs its own branch here to show its mark.
void setSelected(QAbstractButton* button, bool selected)
{
    if (auto* chip = qobject_cast<PetOptionChip*>(button))
        chip->setSelected(selected);
    else if (auto* swatch = qobject_cast<PetCoatSwatch*>(button))
        swatch->setSelected(selected);
    else if (auto* card = qobject_cast<PetBuildCard*>(button))
        card->setSelected(selected);
}

// A column of the editor's parts with the layout's spacing and no margin.
QVBoxLayout* column(QWidget* owner, int spacing)
{
    // Passing the owner installs the layout on it, so the owner must not have a layout yet.
    auto* layout = new QVBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

}  // namespace pet_editor_view

PetEditorView::PetEditorView(PetTraits& traits, QWidget* parent)
    : QWidget(parent), traits_(traits), layout_(preferredLayout())
{
    setObjectName(QStringLiteral("pet.editor"));
    // The outer layout has to exist before build(), which reaches it through layout() to put the
    // face in.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    build();
    // A change made elsewhere while the editor shows switches the face at once.
    connect(&PixelWorldSetting::shared(), &PixelWorldSetting::changed, this, &PetEditorView::followPreference);
}

PetEditorLayout PetEditorView::preferredLayout()
{
    // With nothing stored under the key the default is false, which gives the drawn layout.
    return UserDefaults::standard().value(pet_editor_view::pixelKey, false).toBool() ? PetEditorLayout::pixel
                                                                                     : PetEditorLayout::drawn;
}

void PetEditorView::followPreference()
{
    // Costs one read of the setting when nothing changed, so it can be called freely. layout_ is
    // set before build(), because build() and the helpers it calls choose their widgets by it.
    const PetEditorLayout wanted = preferredLayout();
    if (wanted == layout_)
        return;
    layout_ = wanted;
    build();
}

void PetEditorView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Catches a value that was stored without PixelWorldSetting sending its signal.
    followPreference();
}

void PetEditorView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Qt sends ActivationChange both when the window gains and when it loses activation; the
    // second test keeps the gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        followPreference();
}

void PetEditorView::build()
{
    // These refer to widgets of the old face. Left in place, they would make the refresh() below
    // update old buttons and, after the deferred deletion, follow dangling pointers. preview_
    // needs no reset, since both builders set it before refresh() uses it.
    options_.clear();
    builds_ = nullptr;
    buildsKind_.clear();
    // The old face goes later: the tap that changed it may still be running
    // in one of its buttons.
    if (content_) {
        layout()->removeWidget(content_);
        content_->hide();
        // Taken out of the editor at once, so that a search by object name finds the new face and
        // not the old one, which uses names such as "pet.preview" too.
        content_->setParent(nullptr);
        content_->deleteLater();
    }
    content_ = new QWidget(this);
    layout()->addWidget(content_);
    const bool pixel = layout_ == PetEditorLayout::pixel;
    QVBoxLayout* parts = pet_editor_view::column(content_, pixel ? int(Theme::Space::m) : int(Theme::Space::l));
    if (pixel)
        buildPixel(parts);
    else
        buildDrawn(parts);
    // New buttons carry no mark yet; this sets the marks for the current look.
    refresh();
}

// The glow with the pixel pet, then one row per property: its caption in a
// 74-point column beside a sideways strip of its options.
void PetEditorView::buildPixel(QVBoxLayout* column)
{
    preview_ = pet_editor_view::previewFigure(traits_, layout_);
    preview_->setObjectName(QStringLiteral("pet.preview"));
    column->addWidget(new PetGlowBand(preview_, content_));
    // A property added to PetEditorRules::properties gets its row here by itself, while
    // buildDrawn() names its sections one by one and has to be extended by hand.
    for (PetEditorRules::Property property : PetEditorRules::properties) {
        auto* row = new QHBoxLayout;
        row->setSpacing(10);
        QWidget* label = caption(property);
        label->setFixedWidth(74);
        // Stretch 0 keeps the caption at its fixed width, and stretch 1 gives the strip the rest
        // of the row.
        row->addWidget(label, 0, Qt::AlignVCenter);
        row->addWidget(options(property), 1, Qt::AlignVCenter);
        column->addLayout(row);
    }
}

// The framed drawing beside the kinds, then the build, coat, pattern and
// accessory sections, each a caption over its options.
void PetEditorView::buildDrawn(QVBoxLayout* column)
{
    auto* top = new QHBoxLayout;
    top->setSpacing(int(Theme::Space::l));
    auto* frame = new RoundedFill(Theme::surface(), Theme::Radius::card, content_);
    frame->setOutline(Theme::border());
    auto* framed = new QVBoxLayout(frame);
    framed->setContentsMargins(6, 6, 6, 6);
    preview_ = pet_editor_view::previewFigure(traits_, layout_);
    preview_->setObjectName(QStringLiteral("pet.preview"));
    framed->addWidget(preview_);
    top->addWidget(frame, 0, Qt::AlignTop);
    // Caption and options are created as children of content_, then move under the box when its
    // layout takes them.
    const auto section = [this](PetEditorRules::Property property) {
        auto* box = new QWidget(content_);
        QVBoxLayout* stack = pet_editor_view::column(box, int(Theme::Space::xs));
        stack->addWidget(caption(property));
        stack->addWidget(options(property));
        return box;
    };
    top->addWidget(section(PetEditorRules::Property::kind), 1, Qt::AlignTop);
    column->addLayout(top);
    for (PetEditorRules::Property property : {PetEditorRules::Property::build, PetEditorRules::Property::coat,
                                              PetEditorRules::Property::pattern, PetEditorRules::Property::accessory})
        column->addWidget(section(property));
}

QWidget* PetEditorView::caption(PetEditorRules::Property property)
{
    const bool pixel = layout_ == PetEditorLayout::pixel;
    auto* label = new QLabel(L10n::string(PetEditorRules::captionKey(property)), content_);
    ThemedText::apply(label, pixel ? TypeScale::font(TypeScale::Style::caption, QFont::Bold)
                                   : TypeScale::font(TypeScale::Style::caption),
                      Theme::textMuted());
    return label;
}

// Pixel: every row a sideways strip. Drawn: builds in a strip, the others
// wrapping over as many lines as they need.
QWidget* PetEditorView::options(PetEditorRules::Property property)
{
    using PetEditorRules::Property;
    const bool pixel = layout_ == PetEditorLayout::pixel;
    if (pixel || property == Property::build) {
        const int spacing = pixel ? 6 : int(Theme::Space::s);
        auto* strip = new HorizontalStrip(spacing, pixel ? QMargins(2, 2, 2, 2) : QMargins(0, 2, 0, 2), content_);
        // mid(4) cuts the leading "pet." off the caption key: "pet.kind" becomes "kind", and the
        // name "pet.options.kind".
        strip->setObjectName(QStringLiteral("pet.options.") + PetEditorRules::captionKey(property).mid(4));
        if (property == Property::build) {
            // Set before the call, because fillBuilds() returns at once without a strip. Builds
            // sit in a strip in both layouts, so that fillBuilds() can empty and refill it later.
            builds_ = strip;
            fillBuilds();
        } else {
            for (const QString& value : PetEditorRules::options(traits_, property))
                strip->addWidget(option(property, value));
        }
        return strip;
    }
    auto* box = new QWidget(content_);
    box->setObjectName(QStringLiteral("pet.options.") + PetEditorRules::captionKey(property).mid(4));
    auto* flow = new FlowLayout(property == Property::coat ? Theme::Space::s : 6, box);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const QString& value : PetEditorRules::options(traits_, property))
        flow->addWidget(option(property, value));
    return box;
}

// Makes the button for one value, connects it and lists it in options_. It has no parent yet: the
// caller must add it to a strip or layout.
QAbstractButton* PetEditorView::option(PetEditorRules::Property property, const QString& value)
{
    using PetEditorRules::Property;
    const QString name = pet_editor_view::optionName(property, value);
    QAbstractButton* button = nullptr;
    if (property == Property::coat)
        button = new PetCoatSwatch(name, value, layout_);
    else if (property == Property::build)
        button = new PetBuildCard(name, value,
                                  pet_editor_view::buildFigure(PetEditorRules::buildPicture(traits_, value), layout_),
                                  layout_);
    else
        button = new PetOptionChip(name, L10n::string(PetEditorRules::labelKey(property, value)), layout_);
    // Property and value are captured by copy, since the reference passed in may end with the
    // caller's loop. With the editor as context, the connection ends when the editor is destroyed.
    connect(button, &QAbstractButton::clicked, this, [this, property, value] { tap(property, value); });
    // The list holds a plain pointer, so whoever removes a button must drop its entry too, as
    // build() and fillBuilds() do.
    options_.append({property, value, button});
    return button;
}

void PetEditorView::fillBuilds()
{
    if (!builds_)
        return;
    // The entries go before the strip is cleared, so no entry is left for a card that has been
    // removed. The new cards join the end of the list, which does no harm, as refresh() treats
    // each entry by itself.
    options_.removeIf([](const Option& each) { return each.property == PetEditorRules::Property::build; });
    builds_->clear();
    // Remembers which kind the cards belong to; refresh() compares it with the look and leaves the
    // cards alone while the two agree.
    buildsKind_ = traits_.kind;
    for (const QString& value : PetEditorRules::options(traits_, PetEditorRules::Property::build))
        builds_->addWidget(option(PetEditorRules::Property::build, value));
}

void PetEditorView::refresh()
{
    // Must come before the loop below, which would otherwise mark and redraw cards of the former
    // kind.
    if (builds_ && buildsKind_ != traits_.kind)
        fillBuilds();
    pet_editor_view::showPet(preview_, traits_);
    for (const Option& each : options_) {
        pet_editor_view::setSelected(each.button, PetEditorRules::isSelected(traits_, each.property, each.value));
        // The cast holds because option() makes a PetBuildCard for each build. The pictures are
        // set again at every refresh, since a new coat, pattern or accessory changes them too.
        if (each.property == PetEditorRules::Property::build)
            pet_editor_view::showPet(static_cast<PetBuildCard*>(each.button)->figure(),
                                     PetEditorRules::buildPicture(traits_, each.value));
    }
}

void PetEditorView::tap(PetEditorRules::Property property, const QString& value)
{
    // traits_ is a reference, so this writes straight into the caller's value. Tapping the kind
    // already chosen still counts, as it sets the build back to the first one.
    traits_ = PetEditorRules::chosen(traits_, property, value);
    // May replace the whole face, the tapped button included; build() defers the deletion, so the
    // running click can finish. If the face stays, the refresh() below shows the new look.
    followPreference();
    refresh();
    // Sent last, so that a listener finds both the look and the widgets up to date.
    Q_EMIT edited();
}
