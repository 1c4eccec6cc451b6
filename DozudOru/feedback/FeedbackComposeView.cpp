/*
 * Shows the form for writing a report and, once it is sent, a thanks panel in its place. The
 * controls write into the model, and the model's changed signal leads to one refresh that sets the
 * hints, buttons, spinner, failure text and thumbnails from its state. The form must be built
 * before the first refresh, which uses the widgets that building stores. Thumbnails are compared
 * with the last set shown, since that refresh also runs on each edit of the text.
 */
#include "DozudOru/feedback/FeedbackComposeView.h"

#include "DozudOru/analytics/TrackScreen.h"
#include "DozudOru/feedback/FeedbackComposeModel.h"
#include "DozudOru/feedback/FeedbackRules.h"
#include "DozudOru/feedback/FeedbackText.h"
#include "DozudOru/feedback/FeedbackTextField.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/root/layout/ProgressSpinner.h"
#include "DozudOru/world/room/HorizontalStrip.h"
#include "design-system/Appearance.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ZazorButton.h"
#include "design-system/ZazorSegmentedControl.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Feedback.h"

#include <QtCore/QEvent>
#include <QtCore/QTimer>
#include <QtGui/QImageReader>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace feedback_compose_view {

using Kind = Components::Schemas::FeedbackKind;
// The kinds the form offers, in their order; a complaint only comes back
// from the service.
const Kind offered[] = {Kind::bug, Kind::idea, Kind::review};

constexpr int thumbWidth = 64;
constexpr int thumbHeight = 96;

// A screenshot thumbnail with its remove button at the top right.
class Thumb : public QWidget {
public:
    Thumb(const QImage& image, std::function<void()> remove, QWidget* parent) : QWidget(parent), image_(image)
    {
        // The size is fixed first because the button's place is worked out from width(): 64 - 22 -
        // 2 puts its left edge at 40.
        setFixedSize(thumbWidth, thumbHeight);
        auto* close = new QToolButton(this);
        close->setObjectName(QStringLiteral("feedback.shot.remove"));
        close->setAutoRaise(true);
        // White on a dark disc in both appearances: it sits on a picture.
        static const DynamicColor onPicture(QStringLiteral("#FFFFFF"), QStringLiteral("#FFFFFF"));
        close->setIcon(SymbolTable::icon(u"xmark.circle.fill", onPicture));
        close->setAccessibleName(L10n::Common::delete_());
        close->setCursor(Qt::PointingHandCursor);
        close->resize(22, 22);
        close->move(width() - close->width() - 2, 2);
        // The thumbnail is the context of the connection, so the handler goes away with it.
        QObject::connect(close, &QToolButton::clicked, this, std::move(remove));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The clip rounds the corners of the picture, and it also bounds the disc drawn after it,
        // which lies 2 points in from the top and right edges.
        QPainterPath clip;
        clip.addRoundedRect(rect(), 8, 8);
        painter.setClipPath(clip);
        painter.drawImage(rect(), image_);
        // The remove button sits on a dark disc, readable on any picture.
        painter.setPen(Qt::NoPen);
        // An alpha of 153 out of 255 is 60 per cent black. The button is a child widget, so Qt
        // paints its icon after this and over the disc.
        painter.setBrush(QColor(0, 0, 0, 153));
        painter.drawEllipse(QRectF(width() - 22, 2, 20, 20));
    }

private:
    QImage image_;
};

// Makes a wrapping footnote label that belongs to `parent`. The caller still has to place it in a
// layout; an empty text is fine for labels that refresh() fills later.
QLabel* note(const QString& text, const QString& name, const DynamicColor& color, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    ThemedText::apply(label, TypeScale::Style::footnote, color);
    return label;
}

// Builds the dialog's filter from the image formats that Qt can read here, so the choice follows
// the installed image plugins. With png and jpg the pattern part becomes "(*.png *.jpg)". The list
// is empty when the user cancels.
QStringList chooseFiles(QWidget* parent)
{
    QStringList filters;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        filters.append(QStringLiteral("*.") + QString::fromLatin1(format));
    return QFileDialog::getOpenFileNames(parent, L10n::Feedback::addFile(), QString(),
                                         L10n::Feedback::files() + QStringLiteral(" (") + filters.join(QLatin1Char(' '))
                                             + QLatin1Char(')'));
}

}  // namespace feedback_compose_view

FeedbackComposeView::FeedbackComposeView(AppData& data, QString path, std::function<void(const Feedback&)> onSent,
                                         std::function<void(const Feedback&)> open, QWidget* parent)
    : Screen(parent),
      model_(new FeedbackComposeModel(data, std::move(path), std::move(onSent), this)),
      open_(std::move(open))
{
    // The model is a child of this view, so it lives until the view is destroyed and the handlers
    // below can use it without a check.
    setObjectName(QStringLiteral("feedback.compose"));
    TrackScreen::attach(this, QStringLiteral("/profile/feedback/new"));
    // The context says where the report was written: this screen's size and look.
    model_->setWhere([this] {
        // Runs when the report is sent, not here, so a window resized or a theme switched while
        // writing is reported as it is at that moment. The fields left unset, such as version and
        // locale, are filled in by the model.
        FeedbackRules::Where where;
        where.dark = Appearance::instance().scheme() == ColorScheme::dark;
        where.viewport = QSizeF(size());
        return where;
    });
    auto* layout = new QVBoxLayout(this);
    // The form and its thanks are padded as the report's page beside them
    // in the same stack.
    const int pad = int(Theme::Space::l);
    layout->setContentsMargins(pad, pad, pad, pad);
    form_ = buildForm();
    layout->addWidget(form_);
    connect(model_, &FeedbackComposeModel::changed, this, &FeedbackComposeView::refresh);
    // buildForm() leaves the kind hint, the placeholder and the failure text empty, and this first
    // call sets them along with the selected segment.
    refresh();
}

// Creates the controls and keeps those that refresh() changes later in members. Nothing here reads
// the model's state, so the form is not ready to show until refresh() has run.
QWidget* FeedbackComposeView::buildForm()
{
    using namespace feedback_compose_view;
    auto* form = new QWidget(this);
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::m));

    QLabel* kindTitle = note(L10n::Feedback::title(), QStringLiteral("feedback.kind.title"), Theme::textMuted(), form);
    column->addWidget(kindTitle);
    kind_ = new ZazorSegmentedControl(form);
    kind_->setObjectName(QStringLiteral("feedback.kind"));
    // Segments are added in the order of `offered`, so a segment's index is also its index in that
    // array. Both the handler below and refresh() depend on this.
    for (Kind kind : offered)
        kind_->addSegment(QStringLiteral("feedback.kind.") + Components::Schemas::toRaw(kind), FeedbackText::kindName(kind));
    connect(kind_, &ZazorSegmentedControl::chosen, model_, [this](int index) {
        if (index >= 0 && index < int(std::size(offered)))
            model_->setKind(offered[index]);
    });
    column->addWidget(kind_, 0, Qt::AlignLeft);
    kindHint_ = note(QString(), QStringLiteral("feedback.kindHint"), Theme::textMuted(), form);
    column->addWidget(kindHint_);

    text_ = new QPlainTextEdit(form);
    text_->setObjectName(QStringLiteral("feedback.text"));
    FeedbackTextField::growBetween(text_, 5, 12);
    // refresh() never writes the text back into the editor, so typing causes no loop and the
    // cursor stays where it is.
    connect(text_, &QPlainTextEdit::textChanged, this, [this] { model_->setText(text_->toPlainText()); });
    column->addWidget(text_);

    column->addWidget(note(L10n::Feedback::files(), QStringLiteral("feedback.files.title"), Theme::text(), form));
    // The thumbnails scroll sideways when the form is narrower than the row.
    auto* strip = new HorizontalStrip(int(Theme::Space::s), QMargins(), form);
    strip->setObjectName(QStringLiteral("feedback.shots"));
    strip->showBar();
    shots_ = strip;
    column->addWidget(shots_);
    attach_ = new ZazorButton(ZazorButtonStyle::Kind::secondary, L10n::Feedback::addFile(), form);
    attach_->setObjectName(QStringLiteral("feedback.addFile"));
    attach_->setIcon(SymbolTable::icon(u"photo.badge.plus", Theme::text()));
    connect(attach_, &QPushButton::clicked, this, &FeedbackComposeView::pickFiles);
    column->addWidget(attach_, 0, Qt::AlignLeft);
    column->addWidget(note(L10n::Feedback::filesLimit(FeedbackRules::maxShots), QStringLiteral("feedback.filesLimit"),
                           Theme::textMuted(), form));

    auto* sendRow = new QHBoxLayout;
    send_ = new ZazorButton(ZazorButtonStyle::Kind::primary, L10n::Feedback::send(), form);
    send_->setObjectName(QStringLiteral("feedback.send"));
    // The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
    // handle. send() checks canSend() itself, so a call that comes when sending is not allowed
    // does nothing.
    connect(send_, &QPushButton::clicked, model_, [model = model_] { model->send(); });
    sendRow->addWidget(send_);
    sendRow->addStretch(1);
    spinner_ = ProgressSpinner::centred(form, 18);
    sendRow->addWidget(spinner_);
    column->addLayout(sendRow);
    auto* notes = new QVBoxLayout;
    notes->setSpacing(int(Theme::Space::xs));
    failure_ = note(QString(), QStringLiteral("feedback.failure"), Theme::danger(), form);
    notes->addWidget(failure_);
    notes->addWidget(note(L10n::Feedback::contextNoteApp(), QStringLiteral("feedback.contextNote"), Theme::textMuted(), form));
    notes->addWidget(note(L10n::Feedback::rewardNote(), QStringLiteral("feedback.rewardNote"), Theme::textMuted(), form));
    column->addLayout(notes);
    column->addStretch(1);
    return form;
}

// Builds the thanks panel. The model must already hold the sent report, as it is dereferenced
// without a check; refresh() calls this only after testing for it.
QWidget* FeedbackComposeView::buildSent()
{
    auto* sent = new QWidget(this);
    sent->setObjectName(QStringLiteral("feedback.sent"));
    auto* column = new QVBoxLayout(sent);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(Theme::Space::m));
    auto* row = new QHBoxLayout;
    auto* check = new QLabel(sent);
    const int side = TypeScale::size(TypeScale::Style::title3);
    check->setPixmap(SymbolTable::icon(u"checkmark.circle.fill", Theme::text()).pixmap(side, side));
    row->addWidget(check, 0, Qt::AlignTop);
    auto* thanks = feedback_compose_view::note(L10n::Feedback::sent(), QStringLiteral("feedback.sent.text"), Theme::text(), sent);
    // note() styles its label as a footnote, so the body style is applied after it.
    ThemedText::apply(thanks, TypeScale::Style::body, Theme::text());
    row->addWidget(thanks, 1);
    column->addLayout(row);
    // A copy, which the click handler below captures by value, so opening the report does not
    // depend on the model's state later.
    const Feedback report = *model_->sent();
    auto* link = new ZazorButton(ZazorButtonStyle::Kind::secondary, FeedbackText::kindName(report.kind), sent);
    link->setObjectName(QStringLiteral("feedback.sent.open"));
    link->setIcon(SymbolTable::icon(u"chevron.right", Theme::textMuted()));
    connect(link, &QPushButton::clicked, this, [this, report] {
        if (open_)
            open_(report);
    });
    column->addWidget(link, 0, Qt::AlignLeft);
    column->addStretch(1);
    return sent;
}

// Brings the widgets in line with the model. It can run at any time and repeatedly, as it sets
// each value from the current state and not from what changed.
void FeedbackComposeView::refresh()
{
    using namespace feedback_compose_view;
    if (model_->sent()) {
        // The panel's pointer doubles as the mark that the switch has happened, so further signals
        // do not add a second panel. The form is hidden, not deleted, which keeps the member
        // pointers to its controls valid.
        if (!sent_) {
            form_->hide();
            sent_ = buildSent();
            layout()->addWidget(sent_);
        }
        return;
    }
    // Finds the segment of the model's kind: an idea, second in `offered`, selects index 1. A kind
    // that the form does not offer matches nothing and leaves the selection as it was.
    for (int i = 0; i < int(std::size(offered)); ++i) {
        if (offered[i] == model_->kind())
            kind_->setCurrent(i);
    }
    kindHint_->setText(FeedbackText::kindHint(model_->kind()));
    text_->setPlaceholderText(model_->kind() == Kind::bug ? L10n::Feedback::textPlaceholderBug()
                                                          : L10n::Feedback::textPlaceholder());
    // Taken from the placeholder just set, so a screen reader names the field by the same prompt
    // that is shown for the current kind.
    text_->setAccessibleName(text_->placeholderText());
    send_->setEnabled(model_->canSend());
    spinner_->setVisible(model_->isSending());
    // Counts picked files, not thumbnails: a file that could not be read still takes up one of the
    // places.
    attach_->setEnabled(model_->picked().size() < FeedbackRules::maxShots);
    // The model drops the failure when a new attempt starts, so the message stays through further
    // edits and goes on the next send.
    failure_->setVisible(model_->failure().has_value());
    failure_->setText(model_->failure().value_or(QString()));
    refreshShots();
}

// Thumbnails are made again only when the screenshots changed.
void FeedbackComposeView::refreshShots()
{
    // Equal lists end the call here, so a keystroke does not decode the pictures again. The second
    // test still lets a row of at most one item be filled anew when the lists match.
    if (shownShots_ == model_->shots() && shots_->row()->count() > 1)
        return;
    shownShots_ = model_->shots();
    shots_->clear();
    for (int i = 0; i < shownShots_.size(); ++i) {
        // A screenshot that does not decode gets no thumbnail, but `i` still counts it. If the
        // second of three fails, the thumbnails carry 0 and 2, which are the positions that
        // removeShot() expects in the model's list.
        const std::optional<QImage> image = FeedbackRules::decode(shownShots_.at(i));
        if (!image)
            continue;
        // The thumbnails are made again when one goes: not under its own click.
        auto* thumb = new feedback_compose_view::Thumb(
            *image, [this, i] { QTimer::singleShot(0, model_, [model = model_, i] { model->removeShot(i); }); },
            nullptr);
        thumb->setObjectName(QStringLiteral("feedback.shot.") + QString::number(i));
        shots_->addWidget(thumb);
    }
    // Hides the strip when there are no screenshots, so an empty row takes no space in the form.
    shots_->setVisible(!shownShots_.isEmpty());
}

void FeedbackComposeView::pickFiles()
{
    const QStringList files = feedback_compose_view::chooseFiles(this);
    // A cancelled dialog gives an empty list, and skipping it avoids reading and encoding the
    // earlier picks again. The model enforces the limit: with three picked and four more chosen,
    // it takes the first two.
    if (!files.isEmpty())
        model_->pick(files);
}

void FeedbackComposeView::changeEvent(QEvent* event)
{
    Screen::changeEvent(event);
    // The hint and placeholder are looked up again on each refresh, so this call puts them in the
    // new language while the form is showing.
    if (event->type() == QEvent::LanguageChange)
        refresh();
}
