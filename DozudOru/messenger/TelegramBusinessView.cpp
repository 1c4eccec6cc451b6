#include "DozudOru/messenger/TelegramBusinessView.h"

#include "DozudOru/messenger/TelegramInboxRowDelegate.h"

#include "DozudOru/messenger/TelegramBusinessEntryView.h"
#include "DozudOru/messenger/TelegramBusinessStatus.h"

#include "DozudOru/aisettings/AiSettingsWidgets.h"
#include "DozudOru/mainwindow/LegalSheet.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "DozudOru/mainwindow/WrappingCheck.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ZazorButton.h"
#include "design-system/ZazorButtonRole.h"
#include "DozudOru/mainwindow/SheetHeader.h"
#include "DozudOru/root/layout/FullRowDisclosure.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/TelegramBusiness.h"
#include "design-system/ui/RefreshKey.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QGuiApplication>
#include <QtGui/QHideEvent>
#include <QtGui/QShowEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace telegram_business_view {

QLabel* text(const QString& content, TypeScale::Style style, const DynamicColor& color)
{
    return ThemedText::label(content, style, color);
}

QPushButton* button(const char* name, const QString& title, ZazorButtonStyle::Kind kind, bool enabled,
                    std::function<void()> action)
{
    auto* made = new ZazorButton(kind, title);
    made->setObjectName(QString::fromLatin1(name));
    made->setEnabled(enabled);
    QObject::connect(made, &QPushButton::clicked, made, std::move(action));
    return made;
}

// An action that deletes: drawn in the danger colour.
QPushButton* destructiveButton(const char* name, const QString& title, bool enabled, std::function<void()> action)
{
    auto* made = new QPushButton(title);
    made->setObjectName(QString::fromLatin1(name));
    ZazorButtonRoles::set(made, ZazorButtonRole::destructive);
    made->setEnabled(enabled);
    QObject::connect(made, &QPushButton::clicked, made, std::move(action));
    return made;
}

// The consents are whole sentences: their text wraps.
QWidget* toggle(const char* name, const QString& title, bool on, std::function<void(bool)> changed)
{
    auto* made = new WrappingCheck(title);
    QCheckBox* box = made->box();
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(on);
    QObject::connect(box, &QCheckBox::toggled, box, std::move(changed));
    return made;
}

// The status word's text; a word this build does not know gets a general
// text (the catalogue's other texts under the same prefix are no statuses).
QString statusText(const QString& status)
{
    return TelegramBusinessStatus::text(status);
}

}  // namespace telegram_business_view

TelegramBusinessView::TelegramBusinessView(TelegramBusinessModel* model, std::function<void()> onOpenItem,
                                           EntryServices entryServices, QWidget* parent)
    : QWidget(parent),
      model_(model),
      onOpenItem_(std::move(onOpenItem)),
      entryServices_(std::move(entryServices)),
      legal_(new LegalSheet(this)),
      poll_(new QTimer(this)),
      column_(new QVBoxLayout),
      list_(new QListWidget(this)),
      failed_(telegram_business_view::text(L10n::TelegramBusiness::failed(), TypeScale::Style::body,
                                           Theme::danger()))
{
    using namespace telegram_business_view;
    model_->setParent(this);
    setObjectName(model_->settingsOnly() ? QStringLiteral("telegramBusiness.connection")
                                         : QStringLiteral("telegramBusiness.inbox"));
    failed_->setObjectName(QStringLiteral("telegramBusiness.failed"));
    list_->setObjectName(QStringLiteral("telegramBusiness.entries"));
    list_->setItemDelegate(new TelegramInboxRowDelegate(list_));
    // Rows are measured again at every width: the message wraps.
    list_->setResizeMode(QListView::Adjust);
    list_->setMinimumHeight(240);
    // Owned by the view while no inbox section shows it.
    list_->hide();
    // A click opens a row; Return does not (the list's activation is left
    // unconnected).
    connect(list_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { openEntry(item->data(Qt::UserRole).toString()); });
    // A message still awaiting analysis can be deleted on its own, from its
    // row's context menu.
    removeNew_ = new QAction(SymbolTable::icon(u"trash", Theme::danger()), L10n::TelegramBusiness::removeNew(), list_);
    removeNew_->setObjectName(QStringLiteral("telegramBusiness.removeNew"));
    list_->addAction(removeNew_);
    connect(removeNew_, &QAction::triggered, this, [this] {
        if (const std::optional<TelegramBusinessEntry> entry = currentNewEntry())
            model_->discard(*entry);
    });
    connect(list_, &QListWidget::currentRowChanged, this, &TelegramBusinessView::refreshRemoval);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(list_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QListWidgetItem* item = list_->itemAt(at);
        if (!item)
            return;
        list_->setCurrentItem(item);
        refreshRemoval();
        if (!currentNewEntry())
            return;
        QMenu menu(this);
        menu.addAction(removeNew_);
        menu.exec(list_->viewport()->mapToGlobal(at));
    });

    auto* content = new QWidget;
    content->setLayout(column_);
    const int pad = int(Theme::Space::l);
    column_->setContentsMargins(pad, pad, pad, pad);
    column_->setSpacing(int(Theme::Space::m));
    // The host titles the screen; the failure line asks for a refresh: here
    // it is, and on the usual key, in a row of its own.
    auto* reload = new QPushButton;
    reload->setObjectName(QStringLiteral("telegramBusiness.refresh"));
    reload->setIcon(SymbolTable::icon(u"arrow.clockwise", Theme::primary()));
    reload->setToolTip(L10n::Common::refresh());
    reload->setAccessibleName(L10n::Common::refresh());
    reload->setFlat(true);
    reload->setShortcut(RefreshKey::sequence());
    ZazorButtonRoles::set(reload, ZazorButtonRole::link);
    connect(reload, &QPushButton::clicked, this, [this] { model_->loadState(); });
    column_->addWidget(reload, 0, Qt::AlignTrailing);
    if (model_->settingsOnly()) {
        column_->addWidget(text(L10n::TelegramBusiness::intro(), TypeScale::Style::body, Theme::text()));
        column_->addWidget(text(L10n::TelegramBusiness::privacy(), TypeScale::Style::footnote, Theme::textMuted()));
        auto* document = new QToolButton;
        document->setObjectName(QStringLiteral("telegramBusiness.document"));
        document->setText(L10n::TelegramBusiness::document());
        document->setAutoRaise(true);
        connect(document, &QToolButton::clicked, this,
                [this] { legal_->setDocument(LegalDocument(LegalDocument::telegramInbox)); });
        column_->addWidget(document, 0, Qt::AlignLeading);
        makeGuide();
    }
    // The failure line follows the last section, not the window's bottom.
    column_->addWidget(failed_);
    column_->addStretch();
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The column wraps its texts to the width rather than running out of it.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    poll_->setInterval(15'000);
    connect(poll_, &QTimer::timeout, this, &TelegramBusinessView::poll);
    connect(model_, &TelegramBusinessModel::changed, this, &TelegramBusinessView::refresh);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive && isVisible())
            model_->loadState();
    });
    refresh();
}

// The guide lives as long as the form: the state's section is made again
// on every change, and the guide opens and closes on a spring through them.
void TelegramBusinessView::makeGuide()
{
    guideText_ = telegram_business_view::text(QString(), TypeScale::Style::callout, Theme::text());
    guide_ = new FullRowDisclosure(L10n::TelegramBusiness::instruction(), guideText_, std::nullopt, this);
    guide_->setObjectName(QStringLiteral("telegramBusiness.instruction"));
    guide_->hide();
    connect(guide_, &FullRowDisclosure::expandedChanged, this, [this](bool open) { model_->setShowsGuide(open); });
}

void TelegramBusinessView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window restored from the dock is no new appearance: the return to
    // the active application reads the state.
    if (event->spontaneous())
        return;
    model_->loadState();
    // The connection form never polls.
    if (!model_->settingsOnly())
        poll_->start();
}

void TelegramBusinessView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A minimised window still shows the screen: its batch runs on and its
    // poll waits for the application to be active again.
    if (event->spontaneous())
        return;
    poll_->stop();
    // An on-device batch goes on alone and stops after its current message.
    // Asked once control returns: the stop redraws the screen, which must
    // not happen while its window is being taken down around it.
    QMetaObject::invokeMethod(model_, &TelegramBusinessModel::requestStop, Qt::QueuedConnection);
}

void TelegramBusinessView::askClear()
{
    auto* question = new QMessageBox(QMessageBox::Warning, L10n::TelegramBusiness::clearNew(),
                                     L10n::TelegramBusiness::clearHint(), QMessageBox::Cancel, this);
    question->setObjectName(QStringLiteral("telegramBusiness.clearQuestion"));
    question->setWindowModality(Qt::WindowModal);
    question->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* clear = question->addButton(L10n::TelegramBusiness::clearNew(), QMessageBox::DestructiveRole);
    clear->setObjectName(QStringLiteral("telegramBusiness.clearConfirm"));
    // Clearing cannot be undone: Return keeps the messages.
    question->setDefaultButton(QMessageBox::Cancel);
    connect(question, &QMessageBox::finished, this,
            [this, question, clear] { model_->answerClear(question->clickedButton() == clear); });
    question->open();
}

void TelegramBusinessView::openOtherForm()
{
    if (!pushOther_)
        return;
    // The form reached by a link opens tasks without closing what hosts the
    // form it came from.
    auto* other = new TelegramBusinessView(
        new TelegramBusinessModel(model_->client(), !model_->settingsOnly(), model_->localParse()), [] {},
        entryServices_);
    other->setPushOther(pushOther_);
    pushOther_(other);
}

QPushButton* TelegramBusinessView::otherFormLink(const char* name, const QString& title)
{
    // A row that leads on, as the settings' own links do.
    return AiSettingsWidgets::rowButton(QString::fromLatin1(name), title, QString(), true, [this] { openOtherForm(); });
}

void TelegramBusinessView::openEntry(const QString& id)
{
    if (!entryServices_ || !pushOther_)
        return;
    const QList<TelegramBusinessEntry>& entries = model_->entries();
    const auto found = std::find_if(entries.cbegin(), entries.cend(),
                                    [&](const TelegramBusinessEntry& entry) { return entry.id == id; });
    if (found == entries.cend())
        return;
    const QString mode = model_->state() ? model_->state()->mode : QString();
    QPointer<TelegramBusinessModel> list(model_);
    // The screen keeps its own copy of the entry; what the service answers
    // it comes back to the list.
    auto* model = new TelegramBusinessEntryModel(*entryServices_, *found, mode, onOpenItem_,
                                                 [list](const TelegramBusinessEntry& changed) {
                                                     if (list)
                                                         list->replaceEntry(changed);
                                                 });
    pushOther_(new TelegramBusinessEntryView(model));
}

QWidget* TelegramBusinessView::inSheet(TelegramBusinessModel* model, std::function<void()> onOpenItem,
                                       std::function<void()> done, EntryServices entryServices)
{
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("telegramBusiness.sheet"));
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* header = new SheetHeader(L10n::TelegramBusiness::title(), sheet);
    auto* pages = new QStackedWidget(sheet);
    pages->setObjectName(QStringLiteral("telegramBusiness.pages"));
    // Back leaves the form pushed last; both forms share the title.
    auto* back = new QPushButton(L10n::Common::back());
    back->setObjectName(QStringLiteral("telegramBusiness.back"));
    back->setFlat(true);
    back->setAutoDefault(false);
    back->setIcon(SymbolTable::icon(u"chevron.left", Theme::primary()));
    back->hide();
    connect(back, &QPushButton::clicked, pages, [pages, back] {
        QWidget* top = pages->widget(pages->count() - 1);
        if (pages->count() < 2)
            return;
        pages->removeWidget(top);
        top->deleteLater();
        back->setVisible(pages->count() > 1);
    });
    header->addLeading(back);
    // Done closes the sheet as a cancellation does: Escape, not Return.
    QPushButton* finish = header->addDoneButton(QStringLiteral("telegramBusiness.done"), std::move(done));
    finish->setDefault(false);
    finish->setAutoDefault(false);
    finish->setShortcut(QKeySequence::Cancel);
    column->addWidget(header);
    auto* root = new TelegramBusinessView(model, std::move(onOpenItem), std::move(entryServices));
    root->setPushOther([pages, back](QWidget* page) {
        pages->addWidget(page);
        pages->setCurrentWidget(page);
        back->show();
    });
    pages->addWidget(root);
    column->addWidget(pages, 1);
    sheet->setMinimumSize(480, 560);
    return sheet;
}

void TelegramBusinessView::poll()
{
    const bool active = qGuiApp->applicationState() == Qt::ApplicationActive;
    if (!model_->busy() && active && (!model_->state() || model_->isOn()))
        model_->loadInbox(false);
}

void TelegramBusinessView::refresh()
{
    failed_->setVisible(model_->failed());
    // The state's section is made again from the model on each change; it
    // holds at most a few controls, the entries live in the list's model.
    // The control that had the keyboard keeps it in the new section: a
    // switch toggled with Space stays the one Space toggles next.
    QPointer<QWidget> focused = QApplication::focusWidget();
    if (focused && !(stateSection_ && stateSection_->isAncestorOf(focused)))
        focused = nullptr;
    const QString focusedName = focused ? focused->objectName() : QString();
    if (stateSection_) {
        column_->removeWidget(stateSection_);
        list_->setParent(this);
        list_->hide();
        if (guide_) {
            guide_->setParent(this);
            guide_->hide();
        }
        stateSection_->hide();
        stateSection_->deleteLater();
        stateSection_ = nullptr;
    }
    if (!model_->state())
        return;
    stateSection_ = model_->settingsOnly() ? connectionSection() : inboxSection();
    column_->insertWidget(column_->count() - 2, stateSection_);
    if (focused || !focusedName.isEmpty())
        refocus(focused, focusedName);
}

void TelegramBusinessView::refocus(QWidget* kept, const QString& name)
{
    // A kept control (the guide, the list) takes it back itself; one made
    // anew is found by its name.
    QWidget* again = kept && stateSection_->isAncestorOf(kept)
                         ? kept
                         : (name.isEmpty() ? nullptr : stateSection_->findChild<QWidget*>(name));
    if (again && again->isEnabled())
        again->setFocus(Qt::OtherFocusReason);
}

QWidget* TelegramBusinessView::connectionSection()
{
    using namespace telegram_business_view;
    auto* section = new QWidget;
    auto* rows = new QVBoxLayout(section);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(int(Theme::Space::s));
    guideText_->setText(model_->guideText());
    guide_->setExpanded(model_->showsGuide());
    rows->addWidget(guide_);
    guide_->show();
    // The guide is a section of its own, apart from the consent and mode.
    rows->addSpacing(int(Theme::Space::m));

    const bool busy = model_->busy();
    auto save = [this](bool off) { model_->saveMode(off); };
    if (!model_->isOn()) {
        rows->addWidget(toggle("telegramBusiness.consent", L10n::TelegramBusiness::consent(), model_->consent(),
                               [this](bool on) { model_->setConsent(on); }));
    } else {
        const bool connected = model_->state()->connected;
        rows->addWidget(AiSettingsWidgets::symbolLine(
            QStringLiteral("telegramBusiness.link"), connected ? QStringLiteral("checkmark.shield") : QStringLiteral("clock"),
            L10n::string(QStringLiteral("telegramBusiness.") +
                         (connected ? QStringLiteral("connected") : QStringLiteral("waiting"))),
            TypeScale::Style::body, Theme::text()));
        QLabel* analysis = text(L10n::string(QStringLiteral("telegramBusiness.") +
                                             (model_->isCloud() ? QStringLiteral("cloudOn") : QStringLiteral("localOn"))),
                                TypeScale::Style::body, Theme::text());
        analysis->setObjectName(QStringLiteral("telegramBusiness.analysis"));
        rows->addWidget(analysis);
    }
    rows->addWidget(toggle("telegramBusiness.cloudConsent", L10n::TelegramBusiness::cloudConsent(), model_->cloud(),
                           [this](bool on) { model_->setCloud(on); }));
    if (model_->cloud())
        rows->addWidget(toggle("telegramBusiness.autoParse", L10n::TelegramBusiness::autoParse(),
                               model_->autoParse(), [this](bool on) { model_->setAutoParse(on); }));
    if (!model_->isOn()) {
        rows->addWidget(button("telegramBusiness.enable", L10n::TelegramBusiness::enable(),
                               ZazorButtonStyle::Kind::primary, model_->canEnable(), [save] { save(false); }));
    } else {
        if (model_->showsSave())
            rows->addWidget(button("telegramBusiness.saveMode", L10n::TelegramBusiness::saveMode(),
                                   ZazorButtonStyle::Kind::primary, !busy, [save] { save(false); }));
        rows->addWidget(destructiveButton("telegramBusiness.disable", L10n::TelegramBusiness::disable(), !busy,
                                          [save] { save(true); }),
                        0, Qt::AlignLeft);
        rows->addWidget(otherFormLink("telegramBusiness.openInbox", L10n::TelegramBusiness::title()));
    }
    return section;
}

std::optional<TelegramBusinessEntry> TelegramBusinessView::currentNewEntry() const
{
    const QListWidgetItem* item = list_->currentItem();
    if (!item)
        return std::nullopt;
    const QString id = item->data(Qt::UserRole).toString();
    for (const TelegramBusinessEntry& entry : model_->entries()) {
        if (entry.id == id && entry.status == QLatin1String("new"))
            return entry;
    }
    return std::nullopt;
}

void TelegramBusinessView::refreshRemoval()
{
    removeNew_->setEnabled(!model_->busy() && currentNewEntry().has_value());
}

QWidget* TelegramBusinessView::inboxSection()
{
    using namespace telegram_business_view;
    auto* section = new QWidget;
    auto* rows = new QVBoxLayout(section);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(int(Theme::Space::s));
    rows->addWidget(text(L10n::TelegramBusiness::inboxIntro(), TypeScale::Style::body, Theme::text()));
    rows->addWidget(otherFormLink("telegramBusiness.connectionSettings", L10n::TelegramBusiness::connectionSettings()));
    if (!model_->isOn()) {
        QLabel* notEnabled = text(L10n::TelegramBusiness::notEnabled(), TypeScale::Style::body, Theme::text());
        notEnabled->setObjectName(QStringLiteral("telegramBusiness.notEnabled"));
        rows->addWidget(notEnabled);
        return section;
    }
    rows->addWidget(text(L10n::TelegramBusiness::filterHint(), TypeScale::Style::footnote, Theme::textMuted()));
    const bool busy = model_->busy();
    const qint64 count = model_->batchCount();
    if (count > 0) {
        auto* batch = new QHBoxLayout;
        if (model_->isCloud())
            batch->addWidget(button("telegramBusiness.batchParse", L10n::TelegramBusiness::batchParse(count),
                                    ZazorButtonStyle::Kind::primary, !busy, [this] { model_->runBatch(false); }));
        batch->addWidget(button("telegramBusiness.batchLocal", L10n::TelegramBusiness::batchLocal(count),
                                ZazorButtonStyle::Kind::secondary, !busy, [this] { model_->runBatch(true); }));
        batch->addStretch();
        rows->addLayout(batch);
    }
    if (model_->showsClear())
        rows->addWidget(destructiveButton("telegramBusiness.clearNew", L10n::TelegramBusiness::clearNew(), !busy,
                                          [this] {
                                              model_->askClear();
                                              askClear();
                                          }),
                        0, Qt::AlignLeft);
    if (model_->batchTotal() > 0) {
        rows->addWidget(text(L10n::TelegramBusiness::batchProgress({model_->batchPosition(), model_->batchTotal()}),
                             TypeScale::Style::footnote, Theme::text()));
        rows->addWidget(button("telegramBusiness.stopBatch", L10n::TelegramBusiness::stopBatch(),
                               ZazorButtonStyle::Kind::secondary, !model_->stopBatch(),
                               [this] { model_->requestStop(); }));
    }
    if (model_->batchNotice())
        rows->addWidget(text(*model_->batchNotice(), TypeScale::Style::footnote, Theme::text()));

    rows->addWidget(text(L10n::TelegramBusiness::title(), TypeScale::Style::headline, Theme::text()));
    list_->clear();
    for (const TelegramBusinessEntry& entry : model_->entries()) {
        const QString status = statusText(entry.status);
        const QString first = entry.source ? entry.source->chat : status;
        const QString second = entry.source ? entry.source->text : status;
        // The item's text is what screen readers say; the delegate paints
        // the three lines.
        auto* item = new QListWidgetItem(first + u'\n' + second + u'\n' + status, list_);
        item->setData(Qt::UserRole, entry.id);
        item->setData(TelegramInboxRowDelegate::chatRole, first);
        item->setData(TelegramInboxRowDelegate::textRole, second);
        item->setData(TelegramInboxRowDelegate::statusRole, status);
    }
    if (model_->entries().isEmpty())
        rows->addWidget(text(L10n::TelegramBusiness::empty(), TypeScale::Style::body, Theme::textMuted()));
    else
        rows->addWidget(list_);
    list_->setVisible(!model_->entries().isEmpty());
    refreshRemoval();
    if (model_->before())
        rows->addWidget(button("telegramBusiness.more", L10n::TelegramBusiness::more(),
                               ZazorButtonStyle::Kind::secondary, !busy, [this] { model_->loadInbox(true); }));
    return section;
}
