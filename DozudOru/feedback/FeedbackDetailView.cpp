/*
 * Shows one report in a scrolling column made of two parts with different lives. The reply section
 * is made once in the constructor and keeps its widgets; what stands above it is thrown away and
 * built again from the model after a change. The model's changed() goes to scheduleRebuild(),
 * which joins changes into one rebuild() on a later turn of the event loop, and rebuild() ends by
 * calling refreshReply() and emitting titleChanged(). Building the screenshots also asks the model
 * for images it lacks, and an arrival leads to another rebuild.
 */
#include "DozudOru/feedback/FeedbackDetailView.h"

#include "DozudOru/analytics/TrackScreen.h"
#include "DozudOru/feedback/FeedbackDetailModel.h"
#include "DozudOru/feedback/FeedbackRowDelegate.h"
#include "DozudOru/feedback/FeedbackText.h"
#include "DozudOru/feedback/FeedbackTextField.h"
#include "DozudOru/feedback/StatusBadge.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "DozudOru/world/room/HorizontalStrip.h"
#include "design-system/ContinuousRoundedRect.h"
#include "design-system/PaintedFill.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ZazorButton.h"
#include "design-system/ui/RefreshKey.h"
#include "l10n/generated/Feedback.h"
#include "l10n/generated/Route.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QShortcut>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace feedback_detail_view {

constexpr int tileWidth = 96;
constexpr int tileHeight = 144;

// A screenshot stretched to its tile, or a faint fill until it is there.
class ShotTile : public QWidget {
public:
    ShotTile(QImage image, QWidget* parent) : QWidget(parent), image_(std::move(image))
    {
        setFixedSize(tileWidth, tileHeight);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Set ahead of both branches, so the placeholder and the screenshot get the same rounded
        // corners.
        painter.setClipPath(ContinuousRoundedRect::path(rect(), 8));
        if (image_.isNull()) {
            QColor fill = Theme::textMuted().current();
            fill.setAlphaF(0.1);
            painter.fillRect(rect(), fill);
        } else {
            painter.drawImage(rect(), image_);
        }
    }

private:
    QImage image_;
};

QLabel* text(const QString& content, TypeScale::Style style, const DynamicColor& color, QWidget* parent)
{
    auto* label = new QLabel(content, parent);
    label->setWordWrap(true);
    ThemedText::apply(label, style, color);
    return label;
}

}  // namespace feedback_detail_view

FeedbackDetailView::FeedbackDetailView(AppData& data, QString id, std::optional<Feedback> first, QWidget* parent)
    : Screen(parent), model_(new FeedbackDetailModel(data, std::move(id), std::move(first), this))
{
    setObjectName(QStringLiteral("feedback.detail"));
    TrackScreen::attach(this, QStringLiteral("/profile/feedback/:id"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Made without a parent: setWidget() below hands it to the scroll area, which then owns it.
    auto* column = new QWidget;
    content_ = new QVBoxLayout(column);
    const int pad = int(Theme::Space::l);
    content_->setContentsMargins(pad, pad, pad, pad);
    content_->setSpacing(int(Theme::Space::l));

    // Kept outside the part that rebuild() deletes. Inside it, each keystroke would destroy the
    // field being typed in, since setReply() emits changed() and so queues a rebuild.
    replySection_ = new QWidget(column);
    auto* reply = new QVBoxLayout(replySection_);
    reply->setContentsMargins(0, 0, 0, 0);
    reply->setSpacing(int(Theme::Space::s));
    replyField_ = new QPlainTextEdit(replySection_);
    replyField_->setObjectName(QStringLiteral("feedback.replyField"));
    replyField_->setPlaceholderText(L10n::Feedback::replyPlaceholder());
    replyField_->setAccessibleName(L10n::Feedback::replyPlaceholder());
    FeedbackTextField::growBetween(replyField_, 2, 6);
    connect(replyField_, &QPlainTextEdit::textChanged, this, [this] {
        model_->setReply(replyField_->toPlainText());
        // The rebuild queued by setReply() would also update the button, but only on a later turn;
        // this call does it with the keystroke.
        refreshReply();
    });
    reply->addWidget(replyField_);
    replyButton_ = new ZazorButton(ZazorButtonStyle::Kind::primary, L10n::Feedback::reply(), replySection_);
    replyButton_->setObjectName(QStringLiteral("feedback.reply"));
    // The model is the connection's context as well as the captured pointer, so the lambda cannot
    // run once the model is destroyed.
    connect(replyButton_, &QPushButton::clicked, model_, [model = model_] { model->sendReply(); });
    reply->addWidget(replyButton_, 0, Qt::AlignLeft);
    replyFailure_ = feedback_detail_view::text(QString(), TypeScale::Style::footnote, Theme::danger(), replySection_);
    replyFailure_->setObjectName(QStringLiteral("feedback.replyFailure"));
    reply->addWidget(replyFailure_);
    content_->addWidget(replySection_);
    // Takes up the spare height under a short report, so the content stays at the top.
    content_->addStretch(1);
    scroll->setWidget(column);
    outer->addWidget(scroll);

    // Answers can come back inside a rebuild (a fetched screenshot): the
    // page is built again once per turn of the event loop.
    // The desktop's form of pulling to refresh: the Refresh key loads again.
    auto* refreshKey = new QShortcut(RefreshKey::sequence(), this);
    refreshKey->setObjectName(QStringLiteral("feedback.detail.refresh"));
    connect(refreshKey, &QShortcut::activated, model_, [model = model_] { model->load(); });
    connect(model_, &FeedbackDetailModel::changed, this, &FeedbackDetailView::scheduleRebuild);
    // Built directly, not queued, so the passed report or the spinner is there as soon as the
    // constructor returns. The titleChanged() sent here comes before a caller can connect to it;
    // the first title has to be read from title().
    rebuild();
}

QString FeedbackDetailView::title() const
{
    return model_->feedback() ? FeedbackText::kindName(model_->feedback()->kind) : L10n::Feedback::title();
}

// The task is not awaited here: its outcome reaches the view through changed(). A report already
// in hand stays on screen meanwhile.
void FeedbackDetailView::appear()
{
    model_->load();
}

// Turns a burst of changes into one rebuild: if two screenshots arrive before the timer fires, the
// first sets the flag and the second returns early. The timer has this view as its context, so it
// is dropped if the view goes first.
void FeedbackDetailView::scheduleRebuild()
{
    if (rebuildQueued_)
        return;
    rebuildQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the rebuild, so a change raised while building queues another one and is
        // not lost.
        rebuildQueued_ = false;
        rebuild();
    });
}

void FeedbackDetailView::rebuild()
{
    using namespace feedback_detail_view;
    // Null on the first call, which delete accepts. Later it destroys the old widgets with their
    // children and so takes them out of content_; no member may point at a widget made under
    // shown_.
    delete shown_;
    shown_ = new QWidget;
    auto* column = new QVBoxLayout(shown_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::l));
    const std::optional<Feedback>& report = model_->feedback();
    if (!report) {
        // Without a report there are two cases: a failure shows the missing text, anything else is
        // taken as still loading. The model resets a failure only on success, so a refresh after a
        // failed load leaves the text up and does not go back to the spinner.
        if (model_->failure()) {
            QLabel* missing = text(L10n::Route::missing(), TypeScale::Style::body, Theme::textMuted(), shown_);
            missing->setObjectName(QStringLiteral("feedback.missing"));
            column->addWidget(missing);
        } else {
            QWidget* spinner = ProgressSpinner::centred(shown_, 24);
            spinner->setObjectName(QStringLiteral("feedback.detail.loading"));
            column->addWidget(spinner);
        }
    } else {
        column->addWidget(buildHeader(*report));
        if (!report->files.isEmpty())
            column->addWidget(buildShots(*report));
        if (!report->replies.isEmpty())
            column->addWidget(buildReplies(*report));
    }
    // Index 0 keeps the report above the reply section and the stretch, which were added once and
    // stay in place.
    content_->insertWidget(0, shown_);
    // There is nothing to reply to until a report is in hand.
    replySection_->setVisible(report.has_value());
    refreshReply();
    Q_EMIT titleChanged(title());
}

QWidget* FeedbackDetailView::buildHeader(const Feedback& report)
{
    using namespace feedback_detail_view;
    auto* header = new QWidget(shown_);
    header->setObjectName(QStringLiteral("feedback.detail.header"));
    auto* layout = new QVBoxLayout(header);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::s));
    auto* top = new QHBoxLayout;
    top->addWidget(new StatusBadge(report.status, header));
    top->addStretch(1);
    QLabel* created = text(FeedbackRowDelegate::dateText(report.createdAt), TypeScale::Style::caption, Theme::textMuted(), header);
    // On one line at the trailing edge, not folded into the room a wrapped label asks for.
    created->setWordWrap(false);
    top->addWidget(created);
    layout->addLayout(top);
    QLabel* body = text(report.text, TypeScale::Style::body, Theme::text(), header);
    body->setObjectName(QStringLiteral("feedback.detail.text"));
    layout->addWidget(body);
    // The reward is optional; without one the header ends with the report's text.
    if (report.reward) {
        auto* reward = new QHBoxLayout;
        reward->setSpacing(int(Theme::Space::xs));
        auto* bolt = new QLabel(header);
        // Sizes the bolt like the text of the line beside it.
        const int side = TypeScale::size(TypeScale::Style::subheadline);
        bolt->setPixmap(SymbolTable::icon(u"bolt.fill", Theme::primary()).pixmap(side, side));
        reward->addWidget(bolt);
        QLabel* line = text(L10n::Feedback::rewarded(QString::number(report.reward->amount)), TypeScale::Style::subheadline,
                            Theme::text(), header);
        line->setObjectName(QStringLiteral("feedback.detail.reward"));
        reward->addWidget(line, 1);
        layout->addLayout(reward);
    }
    return header;
}

QWidget* FeedbackDetailView::buildShots(const Feedback& report)
{
    using namespace feedback_detail_view;
    auto* section = new QWidget(shown_);
    section->setObjectName(QStringLiteral("feedback.detail.files"));
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::s));
    layout->addWidget(text(L10n::Feedback::files(), TypeScale::Style::headline, Theme::text(), section));
    auto* strip = new HorizontalStrip(int(Theme::Space::s), QMargins(), section);
    strip->showBar();
    for (const auto& file : report.files) {
        // For an id not fetched yet value() gives a null image, which the tile paints as its faint
        // fill. The rebuild after the arrival makes a new tile with the picture.
        auto* tile = new ShotTile(model_->images().value(file.id), nullptr);
        tile->setObjectName(QStringLiteral("feedback.file.") + file.id);
        strip->addWidget(tile);
        // Each screenshot is fetched once while the report is open.
        if (!model_->images().contains(file.id)) {
            // Deferred until the build is over, as loadImage() can emit changed(). Every rebuild
            // queues a call for each image still missing, and the model drops the repeats: with
            // three files and one arrived, two calls are queued, and both return at once if those
            // fetches are still running. A fetch that failed earlier is started again here.
            QTimer::singleShot(0, model_, [model = QPointer<FeedbackDetailModel>(model_), id = file.id] {
                if (model)
                    model->loadImage(id);
            });
        }
    }
    layout->addWidget(strip);
    return section;
}

QWidget* FeedbackDetailView::buildReplies(const Feedback& report)
{
    using namespace feedback_detail_view;
    auto* section = new QWidget(shown_);
    section->setObjectName(QStringLiteral("feedback.detail.replies"));
    auto* layout = new QVBoxLayout(section);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::m));
    for (const auto& reply : report.replies) {
        auto* entry = new QVBoxLayout;
        entry->setSpacing(int(Theme::Space::xs));
        QLabel* author = text(FeedbackText::authorName(reply.from), TypeScale::Style::caption,
                              FeedbackText::authorColor(reply.from), section);
        // text() takes a style without a weight, so the semibold caption font is applied over the
        // one it set.
        ThemedText::apply(author, TypeScale::font(TypeScale::Style::caption, QFont::DemiBold),
                          FeedbackText::authorColor(reply.from));
        author->setObjectName(QStringLiteral("feedback.reply.author.") + reply.id);
        entry->addWidget(author);
        entry->addWidget(text(reply.text, TypeScale::Style::body, Theme::text(), section));
        entry->addWidget(text(FeedbackRowDelegate::dateText(reply.createdAt), TypeScale::Style::caption2,
                              Theme::textMuted(), section));
        layout->addLayout(entry);
    }
    return section;
}

// Brings the field, button and failure line in step with the model, both on typing and after a
// rebuild. Clearing the field fires textChanged, which calls setReply() and this method again; the
// model already holds an empty reply and the field is empty by then, so it stops there.
void FeedbackDetailView::refreshReply()
{
    // A reply sent clears the field; one refused keeps what was typed.
    if (model_->reply().isEmpty() && !replyField_->toPlainText().isEmpty())
        replyField_->setPlainText(QString());
    replyButton_->setEnabled(model_->canReply());
    // Only with a report: without one rebuild() already shows the missing text in its place.
    replyFailure_->setVisible(model_->failure().has_value() && model_->feedback().has_value());
    replyFailure_->setText(model_->failure().value_or(QString()));
}
