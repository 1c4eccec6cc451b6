/*
 * Builds a sheet for one address, and whether that address is a local file decides which controls
 * exist. A file gets a save button and a hidden failure label, while another address gets a copy
 * button and a hidden confirmation label. The label of the other branch stays null, so the methods
 * check the kind of address or the pointer before using one. Saving runs from the file dialog
 * through saveTo to saveCopy, which does the copying and returns whether it worked.
 */
#include "DozudOru/root/share/ShareSheet.h"

#include "DozudOru/mainwindow/ThemedText.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/ui/SheetHost.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Desktop.h"
#include "platform/files/WholeFile.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QStandardPaths>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeySequence>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

ShareSheet::ShareSheet(const QUrl& url, Dismiss dismiss, QWidget* parent)
    : QWidget(parent), url_(url), dismiss_(std::move(dismiss))
{
    setObjectName(QStringLiteral("shareSheet"));
    setMinimumWidth(320);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(30, 30, 30, 30);
    column->setSpacing(20);
    column->setAlignment(Qt::AlignCenter);

    auto* name = new QLabel(fileName(), this);
    name->setObjectName(QStringLiteral("share.fileName"));
    // A file name may hold characters such as "<b>", and plain text format shows them as they are
    // instead of reading them as markup.
    name->setTextFormat(Qt::PlainText);
    name->setAlignment(Qt::AlignCenter);
    name->setWordWrap(true);
    column->addWidget(name, 0, Qt::AlignHCenter);

    if (url_.isLocalFile()) {
        auto* save =
            new QPushButton(SymbolTable::icon("square.and.arrow.up"_sym, Theme::text()), L10n::Common::saveAs(), this);
        save->setObjectName(QStringLiteral("share.save"));
        connect(save, &QPushButton::clicked, this, &ShareSheet::chooseAndSave);
        column->addWidget(save, 0, Qt::AlignHCenter);
        // "Save as…" stands in for the system's share sheet here, and a file
        // copy can fail where the share sheet would not: the user hears so.
        failed_ = ThemedText::label(L10n::Desktop::saveCopyFailed(), TypeScale::Style::footnote, Theme::danger());
        failed_->setObjectName(QStringLiteral("share.failed"));
        failed_->setAlignment(Qt::AlignCenter);
        failed_->setWordWrap(true);
        // Hidden until saveTo reports a copy that failed.
        failed_->hide();
        column->addWidget(failed_, 0, Qt::AlignHCenter);
    } else {
        auto* copy = new QPushButton(SymbolTable::icon("link"_sym, Theme::text()), L10n::Common::copyLink(), this);
        copy->setObjectName(QStringLiteral("share.copyLink"));
        connect(copy, &QPushButton::clicked, this, &ShareSheet::copyLink);
        column->addWidget(copy, 0, Qt::AlignHCenter);
        copied_ = new QLabel(L10n::Common::linkCopied(), this);
        copied_->setObjectName(QStringLiteral("share.copied"));
        copied_->setAlignment(Qt::AlignCenter);
        copied_->hide();
        column->addWidget(copied_, 0, Qt::AlignHCenter);
    }

    auto* done = new QPushButton(L10n::Common::done(), this);
    done->setObjectName(QStringLiteral("share.done"));
    done->setShortcut(QKeySequence(Qt::Key_Escape));
    connect(done, &QPushButton::clicked, this, &ShareSheet::done);
    column->addWidget(done, 0, Qt::AlignHCenter);
}

// Only a local file is shown by its last path component, with percent codes decoded. Another
// address is shown whole in its display form, which leaves out a password.
QString ShareSheet::fileName() const
{
    if (!url_.isLocalFile())
        return url_.toDisplayString();
    return url_.fileName(QUrl::FullyDecoded);
}

void ShareSheet::copyLink()
{
    // copied_ exists only for an address that is not a local file, so this return also keeps the
    // last line from using a null pointer.
    if (url_.isLocalFile())
        return;
    // The clipboard gets the fully encoded form, so a space in the address goes out as "%20" and
    // the link stays in one piece when pasted.
    QGuiApplication::clipboard()->setText(url_.toString(QUrl::FullyEncoded));
    copied_->show();
}

bool ShareSheet::saveCopy(const QString& target) const
{
    // Choosing the source itself as the target counts as a failed save, and the copy is never
    // started.
    if (target.isEmpty() || QFileInfo(target) == QFileInfo(url_.toLocalFile()))
        return false;
    // Written beside the target and renamed over it once whole: a failure
    // leaves the file that was there as it was.
    return !WholeFile::copy(url_.toLocalFile(), target, WholeFile::Access::asReplaced);
}

bool ShareSheet::saveTo(const QString& target)
{
    // An empty target also arrives here as false and would show the failure text, which is why
    // chooseAndSave filters it out first.
    const bool saved = saveCopy(target);
    if (failed_)
        failed_->setVisible(!saved);
    return saved;
}

void ShareSheet::done()
{
    // A given dismiss action replaces the default closing, so it has to take the sheet away
    // itself.
    if (dismiss_)
        dismiss_();
    else
        SheetHost::dismissSheet(this);
}

void ShareSheet::chooseAndSave()
{
    // The dialog opens in the downloads folder with the file's own name filled in.
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    const QString target = QFileDialog::getSaveFileName(this, QString(), QDir(downloads).filePath(fileName()));
    // Closing the dialog chooses nothing: nothing to report.
    if (!target.isEmpty())
        saveTo(target);
}
