#include "DozudOru/voice/VoiceDraftsSheet.h"

#include "DozudOru/assistant/cards/ModerationConsentCard.h"
#include "DozudOru/islands/SheetHero.h"
#include "DozudOru/mainwindow/SheetHeader.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/voice/VoiceCaptureSetup.h"
#include "DozudOru/voice/VoiceProcessing.h"
#include "DozudOru/world/PixelWorldSetting.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButton.h"
#include "design-system/ZazorButtonRole.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/engine/Formatter.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Islands.h"
#include "l10n/generated/Voice.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace voice_drafts_sheet {

QLabel* text(const QString& content, TypeScale::Style style, const DynamicColor& color)
{
    auto* label = new QLabel(content);
    label->setWordWrap(true);
    ThemedText::apply(label, style, color);
    return label;
}

// The mascot, awake, telling what it heard: the pixel world's header over
// drafts to review.
QWidget* hero(const VoiceReview& review)
{
    if (review.drafts.isEmpty()
        || !PixelWorldSetting::enabled())
        return nullptr;
    const QString heard = L10n::Islands::Sheets::heard() + QStringLiteral(": «") + review.transcript + QStringLiteral("»");
    auto* hero = new SheetHero(SheetHero::Art::vovuvado(false), L10n::Voice::draftsTitle(review.drafts.size()), heard);
    hero->setObjectName(QStringLiteral("voice.drafts.hero"));
    return hero;
}

}  // namespace voice_drafts_sheet

VoiceDraftsSheet::VoiceDraftsSheet(VoiceReview review, QList<Space> spaces, Actions actions, QWidget* parent)
    : QWidget(parent),
      review_(std::move(review)),
      spaces_(std::move(spaces)),
      actions_(std::move(actions)),
      spaceMenu_(new QComboBox),
      rows_(new QVBoxLayout),
      save_(new ZazorButton(ZazorButtonStyle::Kind::primary))
{
    using voice_drafts_sheet::text;
    setObjectName(QStringLiteral("voice.draftsSheet"));
    save_->setObjectName(QStringLiteral("voice.drafts.save"));
    spaceMenu_->setObjectName(QStringLiteral("voice.drafts.space"));
    auto* header = new SheetHeader(L10n::Voice::draftsTitle(review_.drafts.size()), this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(header);

    auto* content = new QWidget;
    auto* body = new QVBoxLayout(content);
    const int pad = int(Theme::Space::l);
    body->setContentsMargins(pad, pad, pad, pad);
    body->setSpacing(int(Theme::Space::m));
    if (QWidget* hero = voice_drafts_sheet::hero(review_))
        body->addWidget(hero);
    body->addWidget(text(L10n::Voice::draftsHeard(), TypeScale::Style::caption, Theme::textMuted()));
    auto* heard = text(review_.transcript, TypeScale::Style::body, Theme::text());
    heard->setObjectName(QStringLiteral("voice.drafts.heard"));
    heard->setTextInteractionFlags(Qt::TextSelectableByMouse);
    body->addWidget(heard);
    if (review_.byModel)
        body->addWidget(text(*review_.byModel, TypeScale::Style::caption, Theme::textMuted()));
    if (review_.explanation) {
        auto* why = text(*review_.explanation, TypeScale::Style::footnote, Theme::textMuted());
        why->setObjectName(QStringLiteral("voice.drafts.explanation"));
        body->addWidget(why);
        if (actions_.modelsSheet) {
            auto* models = new QPushButton(L10n::Voice::configureModels());
            models->setObjectName(QStringLiteral("voice.drafts.configureModels"));
            models->setFlat(true);
            models->setCursor(Qt::PointingHandCursor);
            ZazorButtonRoles::set(models, ZazorButtonRole::link);
            connect(models, &QPushButton::clicked, this, &VoiceDraftsSheet::openModels);
            body->addWidget(models, 0, Qt::AlignLeft);
            modelsHost_ = new SheetHost(this);
        }
    }
    if (review_.moderation) {
        auto* why = text(VoiceProcessing::moderationText(*review_.moderation), TypeScale::Style::footnote,
                         Theme::text());
        why->setObjectName(QStringLiteral("voice.drafts.moderation"));
        body->addWidget(why);
        if (*review_.moderation == ModerationFallback::consentRequired && actions_.agreeToModeration)
            body->addWidget(new ModerationConsentCard(actions_.agreeToModeration));
    }
    // Sorted by rules, nothing pending, and a way to sort again: the cloud
    // may do better.
    if (!review_.byModel && !review_.moderation && actions_.retry && actions_.cloudChoices) {
        const std::function<void()> retry = actions_.retry;
        if (QWidget* choices = actions_.cloudChoices([retry]() -> QCoro::Task<> {
                retry();
                co_return;
            }))
            body->addWidget(choices);
    }
    body->addWidget(text(L10n::Voice::draftsHint(), TypeScale::Style::footnote, Theme::textMuted()));
    rows_->setSpacing(int(Theme::Space::s));
    body->addLayout(rows_);
    auto* place = new QHBoxLayout;
    place->addWidget(text(L10n::Voice::chooseSpace(), TypeScale::Style::body, Theme::text()));
    for (const Space& space : std::as_const(spaces_))
        spaceMenu_->addItem(space.name, space.id);
    if (spaceMenu_->findData(review_.spaceId) < 0)
        spaceMenu_->addItem(review_.spaceName, review_.spaceId);
    spaceMenu_->setCurrentIndex(spaceMenu_->findData(review_.spaceId));
    place->addWidget(spaceMenu_, 1);
    body->addLayout(place);
    body->addStretch();
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    column->addWidget(scroll, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(pad, int(Theme::Space::s), pad, pad);
    buttons->setSpacing(int(Theme::Space::s));
    if (actions_.discard) {
        auto* discard = new ZazorButton(ZazorButtonStyle::Kind::secondary, L10n::Voice::inboxDiscard());
        discard->setObjectName(QStringLiteral("voice.drafts.discard"));
        connect(discard, &QPushButton::clicked, this, [this] {
            const std::function<void()> discarding = actions_.discard;
            SheetHost::dismissOrHide(this);
            discarding();
        });
        buttons->addWidget(discard);
    }
    buttons->addStretch();
    if (actions_.retry) {
        auto* retry = new ZazorButton(ZazorButtonStyle::Kind::secondary, L10n::Voice::parseAgain());
        retry->setObjectName(QStringLiteral("voice.drafts.retry"));
        connect(retry, &QPushButton::clicked, this, [this] { actions_.retry(); });
        buttons->addWidget(retry);
    }
    buttons->addWidget(save_);
    column->addLayout(buttons);
    connect(save_, &QPushButton::clicked, this, &VoiceDraftsSheet::saveKept);
    setMinimumSize(420, 420);
    rebuild();
}

bool VoiceDraftsSheet::showsModels() const
{
    return modelsHost_ && modelsHost_->isPresented();
}

void VoiceDraftsSheet::openModels()
{
    if (modelsHost_)
        VoiceCaptureSetup::presentModels(*modelsHost_, actions_.modelsSheet);
}

void VoiceDraftsSheet::rebuild()
{
    while (QLayoutItem* item = rows_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    checks_.clear();
    titles_.clear();
    for (const VoiceReview::Draft& draft : std::as_const(review_.drafts)) {
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("voice.drafts.row"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        auto* check = new QCheckBox;
        check->setChecked(true);
        check->setAccessibleName(draft.title);
        auto* title = new QLineEdit(draft.title);
        line->addWidget(check);
        auto* lines = new QVBoxLayout;
        lines->setSpacing(int(Theme::Space::xs) / 2);
        lines->addWidget(title);
        if (draft.due)
            lines->addWidget(voice_drafts_sheet::text(
                L10n::Formatter().dayMonthTime(*draft.due),
                TypeScale::Style::footnote, Theme::textMuted()));
        line->addLayout(lines, 1);
        connect(check, &QCheckBox::toggled, this, &VoiceDraftsSheet::refresh);
        connect(title, &QLineEdit::textChanged, this, &VoiceDraftsSheet::refresh);
        checks_.append(check);
        titles_.append(title);
        rows_->addWidget(row);
    }
    refresh();
}

QList<VoiceReview::Draft> VoiceDraftsSheet::kept() const
{
    QList<VoiceReview::Draft> kept;
    for (qsizetype i = 0; i < review_.drafts.size(); ++i) {
        const QString title = titles_.at(i)->text().trimmed();
        if (!checks_.at(i)->isChecked() || title.isEmpty())
            continue;
        VoiceReview::Draft draft = review_.drafts.at(i);
        draft.title = title;
        kept.append(draft);
    }
    return kept;
}

void VoiceDraftsSheet::refresh()
{
    const qsizetype count = kept().size();
    save_->setText(L10n::Voice::draftsSave(count));
    save_->setEnabled(count > 0 && spaceMenu_->currentIndex() >= 0);
}

void VoiceDraftsSheet::saveKept()
{
    // One save at a time: a double click never stores a draft twice.
    save_->setEnabled(false);
    const QSet<QUuid> saved = actions_.save ? actions_.save(review_, kept(), spaceMenu_->currentData().toString())
                                            : QSet<QUuid>();
    QList<VoiceReview::Draft> left;
    for (const VoiceReview::Draft& draft : std::as_const(review_.drafts)) {
        if (!saved.contains(draft.id))
            left.append(draft);
    }
    review_.drafts = left;
    if (review_.drafts.isEmpty()) {
        SheetHost::dismissOrHide(this);
        return;
    }
    rebuild();
}
