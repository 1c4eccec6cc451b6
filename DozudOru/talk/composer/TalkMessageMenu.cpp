/*
 * Builds the column of menu entries for one message from nothing but that message and the context
 * passed in. No state is kept between calls, so a change in either shows only once entries() runs
 * again. Its checks run top to bottom and append as they go, which makes their order the order on
 * screen. A deleted message or a system line leaves after the first two checks. Rights come from
 * the thread: without one, no entry that needs writing is offered.
 */
#include "DozudOru/talk/composer/TalkMessageMenu.h"

#include "l10n/generated/Talk.h"

using Components::Schemas::AttachmentKind;
using Components::Schemas::TalkFile;
using Components::Schemas::TalkMessage;
using Components::Schemas::TalkThreadKind;

namespace TalkMessageMenu {

namespace {

// In bytes: 5 * 1024 * 1024 is 5,242,880, and a file of exactly that size still passes.
constexpr qint64 askFileLimit = 5 * 1024 * 1024;

Entry entry(Kind kind, QString title, QString symbol, QString objectName)
{
    Entry made;
    made.kind = kind;
    made.title = std::move(title);
    made.symbol = std::move(symbol);
    made.objectName = std::move(objectName);
    return made;
}

// An image passes by its kind, whatever its mime says; a file of another kind needs the exact mime
// of a PDF. The size limit holds for both.
bool asksAbout(const TalkFile& file)
{
    return file.size <= askFileLimit &&
           (file.kind == AttachmentKind::image || file.mime == QStringLiteral("application/pdf"));
}

}  // namespace

std::optional<QString> excerpt(const TalkMessage& message)
{
    // The text is tried first. A text of two spaces with a transcript "Hi" gives "Hi"; when both
    // are missing or blank the result is empty, and entries() then leaves out AskAi.
    for (const std::optional<QString>& candidate :
         {message.text, message.voice ? message.voice->transcript : std::optional<QString>()}) {
        if (candidate && !candidate->trimmed().isEmpty())
            return candidate;
    }
    return std::nullopt;
}

QList<Entry> entries(const TalkMessage& message, const Context& context)
{
    const auto& thread = context.thread;
    const bool own = message.authorId == context.me;
    // True only when a thread is present, so a later check that has tested mayWrite may read the
    // thread without testing it again.
    const bool mayWrite = thread && thread->canWrite;
    QList<Entry> column;
    if (own && thread && thread->memberReads)
        column << entry(Kind::ReadBy, L10n::Talk::readBy(), QStringLiteral("checkmark.circle"), QStringLiteral("talk.readBy"));
    if (message.itemId)
        column << entry(Kind::OpenItem, L10n::Talk::openItem(), QStringLiteral("checkmark.square"),
                        QStringLiteral("talk.openItem"));
    // Placed after ReadBy and OpenItem so that those two stay available; everything below needs a
    // live message written by someone.
    if (message.deletedAt || message.system)
        return column;

    if (mayWrite)
        column << entry(Kind::Reply, L10n::Talk::reply(), QStringLiteral("arrowshape.turn.up.left"),
                        QStringLiteral("talk.reply"));
    // Pinning does not look at mayWrite: a direct thread is enough, elsewhere the right to manage
    // is needed, and an unset right counts as none.
    if (thread && (thread->kind == TalkThreadKind::direct || thread->canManage.value_or(false))) {
        const bool pinned = context.pinnedIds.contains(message.id);
        column << (pinned ? entry(Kind::Unpin, L10n::Talk::unpin(), QStringLiteral("pin.slash"), QStringLiteral("talk.unpin"))
                          : entry(Kind::Pin, L10n::Talk::pin(), QStringLiteral("pin"), QStringLiteral("talk.pin")));
    }
    if (message.text)
        column << entry(Kind::Copy, L10n::Talk::copy(), QStringLiteral("doc.on.doc"), QStringLiteral("talk.copy"));
    if (message.text && own && mayWrite && !message.ai)
        column << entry(Kind::Edit, L10n::Talk::edit(), QStringLiteral("pencil"), QStringLiteral("talk.edit"));
    const auto& ai = context.ai;
    if (mayWrite && ai && ai->ready) {
        if (const std::optional<QString> text = excerpt(message)) {
            Entry ask = entry(Kind::AskAi, L10n::Talk::Ai::ask(), QStringLiteral("sparkles"), QStringLiteral("talk.ai.ask"));
            ask.excerpt = *text;
            column << ask;
        }
        // An unset flag counts as no. Each file that passes gets its own entry, in the message's
        // order.
        if (ai->attachments.value_or(false)) {
            for (const TalkFile& file : message.files.value_or(QList<TalkFile>())) {
                if (!asksAbout(file))
                    continue;
                // The file's id ends the object name, so the entries of two files can be told
                // apart.
                Entry ask = entry(Kind::AskFile, L10n::Talk::Ai::askFile(file.name),
                                  QStringLiteral("doc.text.magnifyingglass"), QStringLiteral("talk.ai.askFile.") + file.id);
                ask.fileId = file.id;
                column << ask;
            }
        }
    }
    // A note of 60 seconds gets the entry, one of 61 does not. A transcript that is present, even
    // an empty one, removes it.
    if (mayWrite && ai && ai->speech && message.voice && message.voice->seconds <= 60 && !message.voice->transcript)
        column << entry(Kind::Transcribe, L10n::Talk::Ai::transcribe(), QStringLiteral("waveform"),
                        QStringLiteral("talk.ai.transcribe"));
    const bool toItem = context.config && context.config->toItem;
    if (toItem && thread && thread->guest.value_or(false) && own && mayWrite && !message.itemId && !message.proposal)
        column << entry(Kind::Propose, L10n::Talk::Proposal::offer(), QStringLiteral("checkmark.bubble"),
                        QStringLiteral("talk.proposal.offer"));
    // An unset canCreateItem counts as permission, unlike the other optional flags here, which
    // default to no.
    if (toItem && !message.itemId && mayWrite && thread->canCreateItem.value_or(true))
        column << entry(Kind::ToItem, L10n::Talk::toItem(), QStringLiteral("checkmark.square"), QStringLiteral("talk.toItem"));
    // Also offered when no thread is known; only a thread marked as saved, or a message of the AI,
    // takes it away.
    if ((!thread || !thread->saved.value_or(false)) && !message.ai)
        column << entry(Kind::Save, L10n::Talk::saveToFavorites(), QStringLiteral("bookmark"),
                        QStringLiteral("talk.saveToFavorites"));
    if (own) {
        Entry remove = entry(Kind::Delete, L10n::Talk::delete_(), QStringLiteral("trash"), QStringLiteral("talk.delete"));
        remove.destructive = true;
        column << remove;
    } else {
        column << entry(Kind::Report, L10n::Talk::report(), QStringLiteral("flag"), QStringLiteral("talk.report"));
    }
    return column;
}

}  // namespace TalkMessageMenu
