/*
 * Lets the user bind a model to every use and holds the picks as plain strings until they are
 * saved. Loading turns the stored preferences into those strings once, picking or taking the
 * advice edits them, and saving turns them back into choices for the keys model. After a change
 * the rows are thrown away and drawn again from the members and a fresh offer, so the widgets hold
 * nothing that must be kept. The chooser is shown elsewhere: opening a row passes out the options
 * with a callback, and the answer comes back through the same selection step.
 */
#include "DozudOru/aisettings/AiChoiceSection.h"

#include "DozudOru/aisettings/AiKeysModel.h"
#include "DozudOru/aisettings/AiSettingsWidgets.h"
#include "DozudOru/assistant/model/AiNames.h"
#include "DozudOru/models/DeviceModelStore.h"
#include "DozudOru/root/layout/LayoutRows.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "ZazorKit/models/AiCatalog.h"
#include "design-system/Theme.h"
#include "design-system/ZazorStyle.h"
#include "l10n/generated/Ai.h"
#include "l10n/generated/AiKeys.h"
#include "l10n/generated/Common.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace ai_choice_section {

using Style = TypeScale::Style;

// Names the one row that stands for every text use while the single switch is on.
const QString all = QStringLiteral("all");
const QString speech = QStringLiteral("speech");
// Bound value of speech and pictures for which no entry is saved; a missing entry reads back as
// this.
const QString automatic = QStringLiteral("auto");
// Bound value for a model on this computer. It doesn't say which one; a particular pick waits in
// localId_.
const QString device = QStringLiteral("device");
// In milliseconds, as QTimer::singleShot takes it.
constexpr int focusDelay = 400;

// The title of a use's row; pictures have a row title of their own.
QString titleOf(const QString& use)
{
    if (use == all)
        return L10n::AiKeys::all();
    if (use == AiCatalog::imagesFeature())
        return L10n::Ai::Choice::images();
    return AiNames::feature(use);
}

// The title of a use's chooser: the use's own name, pictures included.
QString chooserTitleOf(const QString& use)
{
    return use == all ? L10n::AiKeys::all() : AiNames::feature(use);
}

}  // namespace ai_choice_section

using namespace ai_choice_section;

// Keeps references to the model and the store and reads them on each redraw, so both must outlive
// the section's use of them.
AiChoiceSection::AiChoiceSection(AiKeysModel& model, DeviceModelStore& store, std::optional<QString> focus,
                                 Present present, QWidget* parent)
    : QWidget(parent), model_(model), store_(store), focus_(std::move(focus)), present_(std::move(present))
{
    setObjectName(QStringLiteral("aiKeys.choice"));
    QWidget* box = AiSettingsWidgets::section(QStringLiteral("aiKeys.choice.section"), L10n::AiKeys::choiceTitle());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);
    rows_ = AiSettingsWidgets::rows(box);
    footer_ = AiSettingsWidgets::footer(box);
    // The preferences may arrive after construction. The first change that brings them fills the
    // section; later ones only redraw, because load() does nothing once it has run.
    connect(&model_, &AiKeysModel::changed, this, [this] {
        load();
        rebuild();
    });
    // A change in the store affects the options and labels but not the picks, so a redraw is
    // enough.
    connect(&store_, &DeviceModelStore::changed, this, &AiChoiceSection::rebuild);
    // Loading comes before the first drawing so that preferences already present show at once.
    load();
    rebuild();
}

// Gathers what can be chosen right now from the model and the store. It is built anew on each
// call, so a result must not be kept across changes; without a configuration the catalogue stays
// as default-constructed.
AiChoiceRules::Offer AiChoiceSection::offer() const
{
    AiChoiceRules::Offer offer;
    if (model_.config())
        offer.catalog = model_.config()->catalog;
    offer.models = model_.models();
    offer.systemModelReady = store_.systemModelStatus() == AppleModel::Status::ready;
    for (const DeviceModelStore::DeviceModel& m : store_.models())
        offer.deviceModels.append(m.id);
    offer.installed = store_.installed();
    // The system model takes precedence over an active downloaded one. With neither, localInEffect
    // keeps its default.
    if (store_.usesSystemModel())
        offer.localInEffect = DeviceModelStore::systemModelId();
    else if (const auto active = store_.activeModel())
        offer.localInEffect = active->id;
    return offer;
}

// Fills the picks from the saved preferences, at most once. Without preferences it returns before
// setting loaded_, so a later call can still succeed; after that, a model change can't overwrite
// picks not yet saved.
void AiChoiceSection::load()
{
    if (loaded_ || !model_.prefs())
        return;
    const AiPrefs& prefs = *model_.prefs();
    loaded_ = true;
    single_ = prefs.single;
    all_ = AiChoiceRules::value(prefs.all);
    // Each remote feature gets an entry, with a missing preference read as the device, so save()
    // later writes all of them.
    for (const QString& use : AiCatalog::remoteFeatures())
        features_.insert(use, prefs.features.contains(use) ? AiChoiceRules::value(prefs.features.value(use)) : device);
    speech_ = prefs.features.contains(speech) ? AiChoiceRules::value(prefs.features.value(speech)) : automatic;
    images_ = prefs.features.contains(AiCatalog::imagesFeature())
                  ? AiChoiceRules::value(prefs.features.value(AiCatalog::imagesFeature()))
                  : automatic;
}

// A use with no entry reads as the device, which is also what the text rows show before the
// preferences are loaded.
QString AiChoiceSection::bound(const QString& use) const
{
    if (use == all)
        return all_;
    if (use == speech)
        return speech_;
    if (use == AiCatalog::imagesFeature())
        return images_;
    return features_.value(use, device);
}

// Must split the uses just as bound() does. Any other name lands in features_, and save() writes
// that whole map out.
void AiChoiceSection::setBound(const QString& use, const QString& value)
{
    if (use == all)
        all_ = value;
    else if (use == speech)
        speech_ = value;
    else if (use == AiCatalog::imagesFeature())
        images_ = value;
    else
        features_.insert(use, value);
}

// Differs from bound(): it also weighs the pending device model and the current offer, so the row
// can mark one particular device model.
QString AiChoiceSection::selected(const QString& use) const
{
    return AiChoiceRules::selected(use, bound(use), localId_, offer());
}

// Takes a value from the chooser. "device|m1" sets localId_ to "m1" and binds the use to "device";
// other values are bound as they are. There is one localId_ for all uses, so picking a device
// model in one row changes the pending one for the others too.
void AiChoiceSection::select(const QString& value, const QString& use)
{
    const QString prefix = QStringLiteral("device|");
    const bool special = use == speech || use == AiCatalog::imagesFeature();
    if (value.startsWith(prefix)) {
        localId_ = value.mid(prefix.size());
        setBound(use, device);
    } else {
        setBound(use, value);
        // Plain "device" on a text use drops the pending model. For speech and pictures it is
        // kept, so those rows don't undo a pick made for text.
        if (value == device && !special)
            localId_.reset();
    }
    rebuild();
}

void AiChoiceSection::open(const QString& use)
{
    const QString chosen = selected(use);
    // The chooser may still be open when this section is gone, so the callback checks a guarded
    // pointer before it selects.
    const QPointer<AiChoiceSection> self(this);
    present_({use, chooserTitleOf(use), AiChoiceRules::options(use, offer()), chosen,
              [self, use](const QString& value) {
                  if (self)
                      self->select(value, use);
              }});
}

// Replaces the switch and the picks with the catalogue's advice, using the same defaults as
// load(). Nothing is stored until save(), and localId_ stays as it was.
void AiChoiceSection::applyAdvice()
{
    const AiChoiceRules::Offer current = offer();
    const AiCatalog::Recommendation advice = AiCatalog::recommended(current.catalog, current.models);
    single_ = advice.single;
    all_ = AiChoiceRules::value(advice.all);
    for (const QString& use : AiCatalog::remoteFeatures())
        features_.insert(use, advice.features.contains(use) ? AiChoiceRules::value(advice.features.value(use)) : device);
    speech_ = advice.features.contains(speech) ? AiChoiceRules::value(advice.features.value(speech)) : automatic;
    images_ = advice.features.contains(AiCatalog::imagesFeature())
                  ? AiChoiceRules::value(advice.features.value(AiCatalog::imagesFeature()))
                  : automatic;
    rebuild();
}

void AiChoiceSection::save()
{
    // Takes away the earlier "saved" note before the request starts, so it can't be read as the
    // result of this one.
    isSaved_ = false;
    rebuild();
    // Starts from the stored map so that entries for uses not drawn here survive the save.
    QMap<QString, AiPrefs::Choice> features = model_.prefs() ? model_.prefs()->features : QMap<QString, AiPrefs::Choice>();
    for (auto it = features_.cbegin(); it != features_.cend(); ++it)
        features.insert(it.key(), AiChoiceRules::choice(it.value()));
    // Automatic is stored as no entry at all. If speech was bound to a model and is now "auto",
    // the old entry has to go, or load() would bring it back next time.
    features.remove(speech);
    if (speech_ != automatic)
        features.insert(speech, AiChoiceRules::choice(speech_));
    features.remove(AiCatalog::imagesFeature());
    if (images_ != automatic)
        features.insert(AiCatalog::imagesFeature(), AiChoiceRules::choice(images_));
    const QPointer<AiChoiceSection> self(this);
    // The coroutine takes its data as parameters, which are copied into its frame. Captures would
    // live in the temporary lambda, which is destroyed while the coroutine is still suspended.
    [](QPointer<AiChoiceSection> self, AiKeysModel* model, bool single, AiPrefs::Choice all,
       QMap<QString, AiPrefs::Choice> features) -> QCoro::Task<> {
        const QPointer<AiKeysModel> held(model);
        const bool saved = co_await model->savePrefs(single, std::move(all), std::move(features));
        // Either object may have been destroyed during the wait; past this point both are touched.
        if (!self || !held)
            co_return;
        self->isSaved_ = saved;
        // The device model is switched only after the preferences were saved, so a failed save
        // leaves the store's selection alone.
        if (saved && self->localId_)
            self->store_.setSelectedId(self->localId_);
        self->rebuild();
    }(self, &model_, single_, AiChoiceRules::choice(all_), features);
}

// Draws the whole section from the members. The two layouts are emptied first, otherwise every
// call would add a second set of rows.
void AiChoiceSection::rebuild()
{
    LayoutRows::clear(rows_);
    LayoutRows::clear(footer_);
    auto* single = new QCheckBox(L10n::AiKeys::single());
    single->setObjectName(QStringLiteral("aiKeys.single"));
    ZazorStyle::setSwitch(single);
    // Set before the signal is connected; otherwise checking the box here would call rebuild()
    // again from inside itself.
    single->setChecked(single_);
    connect(single, &QCheckBox::toggled, this, [this](bool on) {
        // Only changes which rows are drawn. all_ and features_ are both kept, so switching back
        // and forth loses no picks.
        single_ = on;
        rebuild();
    });
    rows_->addWidget(single);
    // With the switch on there are three rows: "all", speech and pictures. With it off, the remote
    // features take the place of "all".
    QStringList uses = single_ ? QStringList{all} : AiCatalog::remoteFeatures();
    uses << speech << AiCatalog::imagesFeature();
    const AiChoiceRules::Offer current = offer();
    for (const QString& use : uses) {
        auto* row = new QPushButton;
        row->setObjectName(QStringLiteral("aiKeys.choice.") + use);
        row->setFlat(true);
        row->setMinimumHeight(NativeLayout::rowMinHeight);
        const QString label = AiChoiceRules::selectedLabel(selected(use), AiChoiceRules::options(use, current));
        row->setAccessibleName(titleOf(use) + QStringLiteral(": ") + label);
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(int(Theme::Space::s), 0, int(Theme::Space::s), 0);
        // The title keeps its words; the chosen model takes the rest and
        // wraps there when long.
        QLabel* title = AiSettingsWidgets::text(row->objectName() + QStringLiteral(".title"), titleOf(use), Style::body,
                                                Theme::text());
        title->setWordWrap(false);
        layout->addWidget(title);
        layout->addWidget(AiSettingsWidgets::valueLine(row->objectName() + QStringLiteral(".selected"), label), 1);
        // The labels would otherwise take the clicks meant for the button. This has to come after
        // they are added, since findChildren sees only children already there.
        for (QWidget* child : row->findChildren<QWidget*>())
            child->setAttribute(Qt::WA_TransparentForMouseEvents);
        // A push button's own size hint comes from its text and icon, not from a layout inside it,
        // so a wrapped model name needs the height set by hand.
        row->setMinimumHeight(std::max(NativeLayout::rowMinHeight, layout->sizeHint().height()));
        connect(row, &QPushButton::clicked, this, [this, use] { open(use); });
        rows_->addWidget(row);
    }
    if (AiCatalog::hasAdvice(current.catalog, current.models))
        rows_->addWidget(AiSettingsWidgets::borderlessButton(QStringLiteral("aiKeys.useAdvice"),
                                                             L10n::AiKeys::useAdvice(), [this] { applyAdvice(); }),
                         0, Qt::AlignLeft);
    rows_->addWidget(AiSettingsWidgets::borderlessButton(QStringLiteral("aiKeys.saveChoice"),
                                                         L10n::AiKeys::saveChoice(), [this] { save(); }),
                     0, Qt::AlignLeft);
    if (isSaved_)
        rows_->addWidget(AiSettingsWidgets::text(QStringLiteral("aiKeys.choice.saved"), L10n::AiKeys::saved(),
                                                 Style::footnote, Theme::textMuted()));
    // Only an unreachable service has its own wording; any other problem gets the general error
    // text.
    if (const auto problem = model_.problem())
        rows_->addWidget(AiSettingsWidgets::text(QStringLiteral("aiKeys.choice.problem"),
                                                 *problem == AiKeysModel::Problem::unreachable
                                                     ? L10n::AiKeys::Problems::unreachable()
                                                     : L10n::Common::error(),
                                                 Style::footnote, Theme::danger()));
    QStringList notes{L10n::AiKeys::choiceHint(), L10n::AiKeys::localChoiceHint(), L10n::Ai::Choice::imagesHint()};
    notes += AiChoiceRules::catalogueNotes(current);
    for (const QString& note : notes)
        footer_->addWidget(AiSettingsWidgets::text(QStringLiteral("aiKeys.choice.note"), note, Style::footnote,
                                                   Theme::textMuted()));
}

// Opens the focused row's chooser on the first showing only; openedFocus_ stops it from coming
// back when the section is hidden and shown again.
void AiChoiceSection::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    load();
    if (focus_ && !openedFocus_) {
        openedFocus_ = true;
        openFocusLater();
    }
}

void AiChoiceSection::openFocusLater()
{
    const QPointer<AiChoiceSection> self(this);
    // With this section as its context, the timer doesn't fire once the section is destroyed. If
    // it was merely hidden during the 400 ms, the check below drops the chooser.
    QTimer::singleShot(focusDelay, this, [self] {
        if (!self || !self->isVisible())
            return;
        // focus_ holds a value here because showEvent() is the only caller and checks it. The
        // switch is read now, not when the timer started, so the row fits what is drawn.
        self->open(AiChoiceRules::focusedRow(*self->focus_, self->single_));
    });
}
