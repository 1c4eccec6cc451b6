/*
 * Shows how much device storage the app uses and lets the user limit or clear it. The page is
 * drawn from a few fields: the last measured usage, the cache switch, its limit, the days voice is
 * kept and the amount last freed. rebuild() throws the rows away and makes them again from those
 * fields. Each setter stores its preference, applies it to the files at once, rebuilds, and starts
 * refresh(), which measures on a worker thread and rebuilds once more with the new sizes.
 */
#include "DozudOru/settings/StorageSettingsView.h"

#include "DozudOru/aisettings/AiSettingsWidgets.h"
#include "DozudOru/app/AppData.h"
#include "DozudOru/app/UserDefaults.h"
#include "DozudOru/models/DeviceModelStore.h"
#include "DozudOru/root/layout/AdaptiveForm.h"
#include "DozudOru/itemcard/CardConfirmation.h"
#include "DozudOru/root/layout/LayoutRows.h"
#include "DozudOru/root/layout/NativeLayout.h"
#include "DozudOru/root/share/ShareFiles.h"
#include "DozudOru/world/interior/LookImageCache.h"
#include "ZazorKit/models/DeviceStorage.h"
#include "api/talk/TalkFileStore.h"
#include "design-system/Theme.h"
#include "design-system/ZazorSegmentedControl.h"
#include "design-system/ZazorStyle.h"
#include "l10n/engine/Formatter.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/DeviceStorage.h"
#include "platform/clock/Clock.h"
#include "store/LocalStore.h"

#include <QCoro/QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QDir>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace storage_settings_view {

// Looks a text up by its key at run time; the key has to be plain Latin-1.
QString t(const char* key)
{
    return L10n::string(QString::fromLatin1(key));
}

// The row is made without a parent, so the caller must put it into a layout that takes it over.
// Its title, hint and size are named after the row, such as "deviceStorage.voice.size".
QWidget* usageRow(const QString& name, const QString& title, const QString& hint, qint64 bytes)
{
    auto* row = new QWidget;
    row->setObjectName(name);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::m));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(AiSettingsWidgets::text(name + QStringLiteral(".title"), title, TypeScale::Style::body, Theme::text()));
    QLabel* under = AiSettingsWidgets::text(name + QStringLiteral(".hint"), hint, TypeScale::Style::footnote, Theme::textMuted());
    under->setWordWrap(true);
    texts->addWidget(under);
    // The texts take all spare width, so a long hint wraps and the size stays at the right edge.
    layout->addLayout(texts, 1);
    QLabel* size = AiSettingsWidgets::text(name + QStringLiteral(".size"), L10n::Formatter().fileSize(bytes),
                                           TypeScale::Style::subheadline, Theme::text());
    size->setFont(TypeScale::font(TypeScale::Style::subheadline, QFont::DemiBold));
    layout->addWidget(size);
    return row;
}

// A segmented picker after its label, one choice always chosen; each
// segment is named after the picker and its choice's value. Choosing the
// choice shown changes nothing.
QWidget* choices(const QString& name, const QString& label, const QList<QPair<qint64, QString>>& options,
                 qint64 chosen, std::function<void(qint64)> choose)
{
    auto* row = new QWidget;
    row->setObjectName(name + QStringLiteral(".row"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::m));
    layout->addWidget(AiSettingsWidgets::text(name + QStringLiteral(".label"), label, TypeScale::Style::body, Theme::text()));
    auto* control = new ZazorSegmentedControl;
    control->setObjectName(name);
    control->setAccessibleName(label);
    // Runs parallel to the segments, as the control reports an index and not a value.
    QList<qint64> values;
    for (const auto& [value, title] : options) {
        control->addSegment(name + QLatin1Char('.') + QString::number(value), title);
        values.append(value);
    }
    // `chosen` has to be one of the options. With values 7, 30, 0 and 30 chosen, segment 1 is
    // marked.
    control->setCurrent(int(values.indexOf(chosen)));
    // Holds copies, since the delayed call has no context object and comes even after this row is
    // deleted; `choose` must therefore check for itself that its view still exists. `chosen` is
    // fixed when the row is made, so a change takes a new row.
    QObject::connect(control, &ZazorSegmentedControl::chosen, control, [choose, values, chosen](int index) {
        const qint64 value = values.value(index);
        // The page is built again on a change: it goes after this signal.
        if (value != chosen)
            QTimer::singleShot(0, [choose, value] { choose(value); });
    });
    layout->addWidget(control, 1);
    return row;
}

// The measuring, on a worker thread; started outside the coroutine, whose
// frame must keep no type without linkage.
QFuture<StorageUsage> measure(const QString& account, qint64 models)
{
    // Captures plain values, so the worker never reaches into the view or its data.
    return QtConcurrent::run([account, models] { return StorageUsage::measure(account, models); });
}

}  // namespace storage_settings_view

// The three settings are read from the stored preferences before the first rebuild(), which needs
// them to mark the right choices.
StorageSettingsView::StorageSettingsView(AppData& data, QWidget* parent)
    : Screen(parent),
      data_(data),
      cacheOn_(StorageUsage::cacheEnabled(UserDefaults::standard())),
      limit_(StorageUsage::cacheLimit(UserDefaults::standard())),
      keepDays_(DeviceStorage::voiceKeepDays(UserDefaults::standard()))
{
    setObjectName(QStringLiteral("deviceStorage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* form = new AdaptiveForm(this);
    auto* content = new QWidget;
    rows_ = new QVBoxLayout(content);
    rows_->setContentsMargins(0, 0, 0, 0);
    rows_->setSpacing(int(Theme::Space::m));
    form->addRow(content);
    layout->addWidget(form);
    addAppearanceTask(QStringLiteral("measure"), [this](TaskGuard) { return refresh(); });
    // Draws the page right away, so it is not empty while the measuring runs.
    rebuild();
}

QCoro::Task<> StorageSettingsView::refresh()
{
    const QPointer<StorageSettingsView> self(this);
    // The account and the size of the models are read here, before the work moves to the other
    // thread.
    QFuture<StorageUsage> measuring = storage_settings_view::measure(data_.userId(), data_.deviceModels().usedBytes());
    StorageUsage measured = co_await measuring;
    // The page may be closed during the measuring; nothing of the view may be used before this
    // check.
    if (!self)
        co_return;
    usage_ = measured;
    rebuild();
}

void StorageSettingsView::setCacheOn(bool on)
{
    cacheOn_ = on;
    UserDefaults::standard().setValue(QStringLiteral("storage.cache.enabled"), on);
    // Switching off deletes the saved talk files at once; switching on deletes nothing. Without a
    // talk folder there is nothing to remove.
    if (!on) {
        if (const std::optional<QString> folder = StorageUsage::talkFolder(data_.userId()))
            DeviceStorage::changeFiles([&folder] { QDir(*folder).removeRecursively(); });
    }
    // Shows or hides the limit picker without waiting for the measuring. The task from refresh()
    // is not awaited: it runs on by itself and draws the sizes when they are known.
    rebuild();
    refresh();
}

void StorageSettingsView::setLimit(qint64 bytes)
{
    limit_ = bytes;
    UserDefaults::standard().setValue(QStringLiteral("storage.cache.limit"), bytes);
    // The new limit is applied to the files already stored, not just to later ones.
    if (const std::optional<QString> folder = StorageUsage::talkFolder(data_.userId()))
        TalkFileStore(*folder, bytes).trim();
    // The picker compares with the value it was built with. Without a new one, going from limit A
    // to B and back to A would be taken for no change and ignored.
    rebuild();
    refresh();
}

void StorageSettingsView::setKeepDays(int days)
{
    keepDays_ = days;
    UserDefaults::standard().setValue(QStringLiteral("storage.voice.keepDays"), days);
    // Older voice is pruned straight away, by the app's own clock. The choice 0 is passed on like
    // any other number of days.
    LocalStore::pruneAssistantVoice(data_.userId(), days, data_.clock().now());
    rebuild();
    refresh();
}

QCoro::Task<> StorageSettingsView::clear()
{
    const QPointer<StorageSettingsView> self(this);
    // The size from the last measuring, taken before anything is erased, because refresh() below
    // overwrites `usage_`.
    const qint64 before = usage_.files;
    DeviceStorage::eraseAccount(data_.userId());
    LookImageCache::shared().clear();
    // A share folder that cannot be cleared does not stop the rest: the files are still measured
    // and the result shown.
    try {
        ShareFiles::clearShareFolder();
    } catch (const ShareFiles::Error&) {
    }
    co_await refresh();
    if (!self)
        co_return;
    // Counts the files only, not the models, voice or offline data. With 12 MB before and 2 MB
    // after, 10 MB were freed; if files grew meanwhile, the result is 0 and not negative.
    freed_ = std::max<qint64>(0, before - usage_.files);
    // refresh() has rebuilt already, but before `freed_` was set, so the page is drawn again to
    // show the amount.
    rebuild();
}

void StorageSettingsView::confirmClear()
{
    using storage_settings_view::t;
    const QPointer<StorageSettingsView> self(this);
    // A box still open below this view blocks another, so repeated presses do not stack questions.
    if (findChild<QMessageBox*>())
        return;
    // Nothing is erased until the user confirms. The answer can come after the page has gone,
    // hence the check of `self`.
    CardConfirmation::ask(this, QStringLiteral("deviceStorage.confirmClear"), t("deviceStorage.clearTitle"),
                    t("deviceStorage.clearMessage"), t("deviceStorage.clearConfirm"), [self] {
                        if (self)
                            self->clear();
                    }, t("deviceStorage.cancel"));
}

void StorageSettingsView::rebuild()
{
    using namespace storage_settings_view;
    // No row survives this, so the switch and the pickers put their changes off with a zero timer
    // rather than rebuild inside their own signal.
    LayoutRows::clear(rows_);
    // Sizes in the interface language, in its own file style.
    const L10n::Formatter format;
    QWidget* total = AiSettingsWidgets::section(QStringLiteral("deviceStorage.total"));
    QWidget* used = new QWidget;
    auto* usedRow = new QHBoxLayout(used);
    usedRow->setContentsMargins(0, 0, 0, 0);
    usedRow->addWidget(AiSettingsWidgets::text(QStringLiteral("deviceStorage.used"), t("deviceStorage.used"),
                                               TypeScale::Style::body, Theme::text()), 1);
    QLabel* usedSize = AiSettingsWidgets::text(QStringLiteral("deviceStorage.usedSize"), format.fileSize(usage_.total()),
                                               TypeScale::Style::title3, Theme::text());
    usedSize->setFont(TypeScale::font(TypeScale::Style::title3, QFont::Bold));
    usedRow->addWidget(usedSize);
    AiSettingsWidgets::rows(total)->addWidget(used);
    rows_->addWidget(total);

    QWidget* device = AiSettingsWidgets::section(QStringLiteral("deviceStorage.device"), t("deviceStorage.onPhone"));
    QVBoxLayout* into = AiSettingsWidgets::rows(device);
    into->addWidget(usageRow(QStringLiteral("deviceStorage.models"), t("deviceStorage.models"),
                             t("deviceStorage.modelsHint"), usage_.models));
    into->addWidget(usageRow(QStringLiteral("deviceStorage.voice"), t("deviceStorage.voice"), t("deviceStorage.voiceHint"),
                             usage_.voice));
    // For callbacks that run later from the event loop, when the view may already be deleted.
    const QPointer<StorageSettingsView> self(this);
    // The picker works in qint64 to serve byte limits too; the day counts here are at most 30, so
    // the cast back to int loses nothing.
    into->addWidget(choices(QStringLiteral("deviceStorage.voiceKeep"), t("deviceStorage.voiceKeep"),
                            {{7, t("deviceStorage.keep7")}, {30, t("deviceStorage.keep30")}, {0, t("deviceStorage.keepChat")}},
                            keepDays_, [self](qint64 days) {
                                if (self)
                                    self->setKeepDays(int(days));
                            }));
    into->addWidget(usageRow(QStringLiteral("deviceStorage.files"), t("deviceStorage.files"), t("deviceStorage.filesHint"),
                             usage_.files));
    into->addWidget(usageRow(QStringLiteral("deviceStorage.offline"), t("deviceStorage.offline"),
                             t("deviceStorage.offlineHint"), usage_.offline));
    rows_->addWidget(device);

    // Local data has no talk section at all, neither the switch nor the limit.
    if (!data_.isLocal()) {
        QWidget* talk = AiSettingsWidgets::section(QStringLiteral("deviceStorage.talk"), t("deviceStorage.talk"),
                                                   cacheOn_ ? t("deviceStorage.talkOnHint") : t("deviceStorage.talkOffHint"));
        auto* keep = new QCheckBox(t("deviceStorage.talkSave"));
        keep->setObjectName(QStringLiteral("deviceStorage.talkSave"));
        ZazorStyle::setSwitch(keep);
        // Set before the signal is connected; otherwise building the row with the switch on would
        // itself call setCacheOn(), which rebuilds again.
        keep->setChecked(cacheOn_);
        // The view is checked when the timer fires, not when the switch moves, as it may go in
        // between.
        connect(keep, &QCheckBox::toggled, this, [self](bool on) {
            QTimer::singleShot(0, [self, on] {
                if (self)
                    self->setCacheOn(on);
            });
        });
        AiSettingsWidgets::rows(talk)->addWidget(keep);
        // A limit means something only while files are kept, so the picker comes and goes with the
        // switch. Its values are the raw byte counts and its titles the formatted sizes.
        if (cacheOn_) {
            QList<QPair<qint64, QString>> limits;
            for (qint64 limit : StorageUsage::limits())
                limits.append({limit, format.fileSize(limit)});
            AiSettingsWidgets::rows(talk)->addWidget(choices(QStringLiteral("deviceStorage.limit"), t("deviceStorage.limit"), limits, limit_, [self](qint64 bytes) {
                if (self)
                    self->setLimit(bytes);
            }));
        }
        rows_->addWidget(talk);
    }

    // Whether `freed_` is set decides the text, not its amount: after clearing 0 bytes the page
    // still says it was cleared. Before the first clearing it shows the plain hint.
    QWidget* clearing = AiSettingsWidgets::section(
        QStringLiteral("deviceStorage.clearing"), QString(),
        freed_ ? L10n::DeviceStorage::cleared(format.fileSize(*freed_))
               : t("deviceStorage.clearHint"));
    AiSettingsWidgets::rows(clearing)->addWidget(AiSettingsWidgets::button(QStringLiteral("deviceStorage.clear"),
                                                                           t("deviceStorage.clear"), [this] { confirmClear(); }));
    rows_->addWidget(clearing);
    // Added last on every rebuild, so spare height gathers below the sections instead of spreading
    // them.
    rows_->addStretch(1);
}
