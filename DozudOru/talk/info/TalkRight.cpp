/*
 * Translates a right to and from its service word, and to its permission flag and label. The words
 * in raw() must stand in the order of the enum, which is used as the index: calls has the value 3
 * and finds the fourth word.
 */
#include "DozudOru/talk/info/TalkRight.h"

#include "l10n/engine/L10n.h"

namespace TalkRights {

const QList<TalkRight>& all()
{
    static const QList<TalkRight> rights = {TalkRight::write, TalkRight::files,  TalkRight::voice, TalkRight::calls,
                                            TalkRight::video, TalkRight::invite, TalkRight::ai,    TalkRight::record};
    return rights;
}

QString raw(TalkRight right)
{
    static const char* const words[] = {"write", "files", "voice", "calls", "video", "invite", "ai", "record"};
    return QString::fromLatin1(words[int(right)]);
}

std::optional<TalkRight> fromRaw(const QString& word)
{
    // Searches through all(), so a right left out of that list would not be recognised. The match
    // is exact, and an unknown word gives nullopt.
    for (TalkRight right : all()) {
        if (raw(right) == word)
            return right;
    }
    return std::nullopt;
}

bool value(const Components::Schemas::TalkPermissions& permissions, TalkRight right)
{
    switch (right) {
    case TalkRight::write:
        return permissions.write;
    case TalkRight::files:
        return permissions.files;
    case TalkRight::voice:
        return permissions.voice;
    case TalkRight::calls:
        return permissions.calls;
    case TalkRight::video:
        return permissions.video;
    case TalkRight::invite:
        return permissions.invite;
    case TalkRight::ai:
        return permissions.ai;
    case TalkRight::record:
        return permissions.record;
    }
    return false;
}

QString label(TalkRight right)
{
    return L10n::string(QStringLiteral("talk.info.rights.") + raw(right));
}

}  // namespace TalkRights
