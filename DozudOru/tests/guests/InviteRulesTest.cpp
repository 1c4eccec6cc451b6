/*
 * Checks the rules behind joining a circle by invite and merging two accounts, mostly as plain
 * function calls whose results are compared with fixed values. Typed text becomes a token, people
 * and circles become roles and rights, and a link becomes a share address or a QR picture. The QR
 * test leaves the process: it saves the picture to a temporary folder and has an external reader
 * decode it. Tests that compare or search localised text set the language to English first.
 */
#include "DozudOru/guests/AccountMergeRules.h"
#include "DozudOru/guests/InviteRules.h"
#include "DozudOru/guests/QrCodeView.h"
#include "api/client/APIError.h"
#include "api/client/NetworkError.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/AccountMerge.h"
#include "testing/TempDir.h"

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QUrlQuery>

#include <gtest/gtest.h>

namespace invite_rules_test {

// The name repeats the id. The tests vary the other four fields, which decide whether an island
// counts as shared or closed.
Space island(const QString& id, const QString& ownerKind, const QString& ownerId, const QString& encMode,
             const QString& scope)
{
    Space space;
    space.id = id;
    space.owner.kind = ownerKind;
    space.owner.id = ownerId;
    space.encMode = encMode;
    space.memberScope = scope;
    space.name = id;
    return space;
}

TEST(InviteRules, TheCodeIsTheLastPieceOfTheLinkAndTheTokenOfTheTrimmedText)
{
    struct Case {
        const char* typed;
        const char* token;
    };
    // A trailing slash yields no empty piece: ".../abcd/" still gives "abcd". Text made of slashes
    // alone has no piece to take, so "///" comes back whole. A query is not cut off, hence
    // "abcd?x=1".
    for (const Case& each : {Case{"https://zazor.app/invite/Ab_c-12", "Ab_c-12"}, Case{"  code42 \n", "code42"},
                             Case{"https://zazor.app/invite/abcd/", "abcd"}, Case{"///", "///"},
                             Case{"https://x/invite/abcd?x=1", "abcd?x=1"}}) {
        EXPECT_EQ(InviteRules::inviteToken(QString::fromUtf8(each.typed)), QString::fromUtf8(each.token)) << each.typed;
    }
    EXPECT_EQ(InviteRules::code(QStringLiteral("plain")), QStringLiteral("plain"));
}

// A token keeps every character and any length: only the trimming and the
// last piece of a link change what was typed.
TEST(InviteRules, AnyTokenKeepsItsCharactersAndCheckWaitsForSixCharacters)
{
    for (const QString& kept : {QStringLiteral("Ab_c-12"), QString(128, QLatin1Char('a')), QStringLiteral("abc"),
                                QString(129, QLatin1Char('a')), QStringLiteral("abcd?x=1"), QStringLiteral("///"),
                                QStringLiteral("ab cd"), QStringLiteral(".."), QStringLiteral("abcd#top")})
        EXPECT_EQ(InviteRules::inviteToken(kept), kept) << kept.toStdString();
    EXPECT_EQ(InviteRules::inviteToken(QStringLiteral("abcd\n")), QStringLiteral("abcd"));
    // Length is counted after trimming: nine characters are typed here but five remain, one short
    // of the six needed.
    EXPECT_FALSE(InviteRules::mayCheck(QStringLiteral("  abcde  ")));
    EXPECT_TRUE(InviteRules::mayCheck(QStringLiteral(" abcdef\n")));
    EXPECT_FALSE(InviteRules::mayCheck(QStringLiteral("   \n ")));
}

TEST(InviteRules, APersonsKindDecidesTheRoleAndOwnersAndAdminsManage)
{
    Person pet;
    pet.kind = PersonKind::pet;
    Person child;
    child.kind = PersonKind::child;
    // The person's kind wins over the role asked for: a pet invited as member becomes a viewer,
    // and a child invited as viewer becomes a child. With no person given, the requested role is
    // used as it is.
    EXPECT_EQ(InviteRules::roleWord(pet, InviteRole::member), QStringLiteral("viewer"));
    EXPECT_EQ(InviteRules::roleWord(child, InviteRole::viewer), QStringLiteral("child"));
    EXPECT_EQ(InviteRules::roleWord(std::nullopt, InviteRole::child), QStringLiteral("child"));

    FamilyCircle circle;
    circle.id = QStringLiteral("k1");
    circle.ownerId = QStringLiteral("owner");
    auto member = [](const char* id, CircleRole role) {
        FamilyCircleMember made;
        made.userId = QString::fromLatin1(id);
        made.role = role;
        return made;
    };
    // The owner is left out of this list on purpose, so the right to manage has to come from
    // ownerId as well as from an admin entry.
    circle.members = {member("a", CircleRole::admin), member("m", CircleRole::member), member("c", CircleRole::child)};
    EXPECT_TRUE(InviteRules::canManage(circle, QStringLiteral("owner"))) << "the owner, absent from the members";
    EXPECT_TRUE(InviteRules::canManage(circle, QStringLiteral("a")));
    EXPECT_FALSE(InviteRules::canManage(circle, QStringLiteral("m")));
    EXPECT_FALSE(InviteRules::canManage(circle, QStringLiteral("c")));
    EXPECT_FALSE(InviteRules::canManage(circle, QStringLiteral("stranger")));
}

TEST(InviteRules, SharedIslandsAreTheCirclesInheritedOnesThatAreNotPrivate)
{
    // Each island after the first differs from it in one deciding field: encryption mode, member
    // scope, owner id, owner kind. The last is owned by a user whose id is also "k1", so matching
    // the id without the kind would let it in.
    const QList<Space> spaces{island("shared", "circle", "k1", "standard", "inherit"),
                              island("private", "circle", "k1", "private", "inherit"),
                              island("closed", "circle", "k1", "standard", "subset"),
                              island("other", "circle", "k2", "standard", "inherit"),
                              island("mine", "user", "k1", "standard", "inherit")};
    auto ids = [](const QList<Space>& list) {
        QStringList made;
        for (const Space& space : list)
            made.append(space.id);
        return made;
    };
    EXPECT_EQ(ids(InviteRules::sharedSpaces(spaces, QStringLiteral("k1"))), QStringList{QStringLiteral("shared")});
    EXPECT_EQ(ids(InviteRules::closedSpaces(spaces, QStringLiteral("k1"))), QStringList{QStringLiteral("closed")});
    // A private island of the same circle is refused as a starting place even when it is asked for
    // by its id.
    EXPECT_FALSE(InviteRules::startSpace(spaces, QStringLiteral("k1"), QStringLiteral("private")).has_value());
    EXPECT_TRUE(InviteRules::startSpace(spaces, QStringLiteral("k1"), QStringLiteral("shared")).has_value());
}

TEST(InviteRules, TheMessengerAddressCarriesTheLinkAndTextWhole)
{
    L10n::configure(QStringLiteral("en"), {});
    // The link has its own "&" and "=". Unless they are escaped, "y=2" would split off as a
    // separate parameter of the share address and the link would arrive cut short. The "&" in the
    // circle's name puts the text at the same risk.
    const std::optional<QUrl> url =
        InviteRules::telegramUrl(QStringLiteral("https://zazor.app/invite/abc?x=1&y=2"), QStringLiteral("Home & Co"),
                                 QStringLiteral("t.me"));
    ASSERT_TRUE(url.has_value());
    EXPECT_EQ(url->host(), QStringLiteral("t.me"));
    EXPECT_EQ(url->path(), QStringLiteral("/share/url"));
    const QUrlQuery query(*url);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("url"), QUrl::FullyDecoded), QStringLiteral("https://zazor.app/invite/abc?x=1&y=2"));
    EXPECT_TRUE(query.queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded).contains(QStringLiteral("Home & Co")));
    // A host containing a space and a slash gives no address at all, so callers must handle the
    // empty result.
    EXPECT_FALSE(InviteRules::telegramUrl(QStringLiteral("x"), QStringLiteral("c"), QStringLiteral("bad host/")).has_value());
}

TEST(InviteQrCode, ZbarReadsTheLinkBackFromTheImage)
{
    const QString zbar = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (zbar.isEmpty())
        GTEST_SKIP() << "zbarimg (zbar-tools) is not installed";
    TempDir folder;
    // A short link, one with a token of 128 characters, and one with non-ASCII letters, which take
    // more bytes in UTF-8 than they have characters.
    for (const QString& link : {QStringLiteral("https://zazor.app/invite/Ab_c-12"),
                                QStringLiteral("https://zazor.app/invite/") + QString(128, QLatin1Char('z')),
                                QStringLiteral(u"https://zazor.app/invite/шақыру")}) {
        const std::optional<QImage> image = QrCodeView::image(link.toUtf8());
        ASSERT_TRUE(image.has_value());
        // Scaled by whole modules, as the view draws it.
        const QString file = folder.filePath(QStringLiteral("qr.png"));
        // The fast transformation copies pixels without blending, so module edges stay sharp at
        // six times the size. The file name is the same for each link, and each save replaces the
        // previous picture.
        ASSERT_TRUE(image->scaled(image->width() * 6, image->height() * 6, Qt::KeepAspectRatio, Qt::FastTransformation).save(file));
        QProcess reader;
        // With --raw the reader prints the bare content without a symbol type in front, and -q
        // drops its statistics. What is left besides the link is a line end, which the trimming
        // below removes.
        reader.start(zbar, {QStringLiteral("--raw"), QStringLiteral("-q"), file});
        ASSERT_TRUE(reader.waitForFinished(20000));
        EXPECT_EQ(QString::fromUtf8(reader.readAllStandardOutput()).trimmed(), link);
    }
}

TEST(AccountMergeRules, FailuresConflictsAndProgressReadAsTheirTexts)
{
    L10n::configure(QStringLiteral("en"), {});
    namespace A = L10n::AccountMerge;
    using Error = ZazorClient::APIError;
    struct Case {
        const char* code;
        QString text;
    };
    // Codes are matched whole and by case: a trailing "_x" or the upper-case "EXPIRED" drops to
    // the general failure text.
    for (const Case& each : {Case{"merge_primary_email_required", A::email()}, Case{"merge_primary_email_required_x", A::failed()},
                             Case{"token_expired", A::expired()}, Case{"needs_reauthentication", A::expired()},
                             Case{"bad_source_code", A::expired()}, Case{"EXPIRED", A::failed()}, Case{"other", A::failed()}})
        EXPECT_EQ(AccountMergeRules::errorText(Error(409, QString::fromLatin1(each.code), QStringLiteral("m"))), each.text) << each.code;
    // A network failure carries no merge code and gets a text of its own, apart from the one for
    // unknown codes.
    EXPECT_EQ(AccountMergeRules::errorText(ZazorClient::NetworkError(NetworkFailure::hostNotFound, QStringLiteral("x"))),
              A::generic());

    // Five codes become three lines: the two Telegram collisions share one, the two unknown codes
    // share another, and the child account has its own.
    const QStringList lines = AccountMergeRules::conflictLines(
        {QStringLiteral("merge_collision_TelegramLink"), QStringLiteral("merge_collision_TelegramBusinessSettings"),
         QStringLiteral("unknown1"), QStringLiteral("unknown2"), QStringLiteral("merge_child_account")});
    EXPECT_EQ(lines.size(), 3) << "one Telegram line, one unknown line";
    EXPECT_TRUE(std::is_sorted(lines.cbegin(), lines.cend()));

    // Exactly 53 characters are required once the surrounding whitespace is gone. This input is 56
    // characters long as typed and passes; 52 and 54 do not.
    EXPECT_TRUE(AccountMergeRules::mayPreview(QStringLiteral(" \t") + QString(53, QLatin1Char('a')) + QStringLiteral("\n")));
    EXPECT_FALSE(AccountMergeRules::mayPreview(QString(52, QLatin1Char('a'))));
    EXPECT_FALSE(AccountMergeRules::mayPreview(QString(54, QLatin1Char('a'))));

    AccountMergeProgress progress{QStringLiteral("m1"), QStringLiteral("running"), QStringLiteral("locking"), 3, {}, true};
    // While waitingWriters is set, the waiting text takes precedence over the running count of 3.
    // Clearing it brings the count back.
    EXPECT_EQ(AccountMergeRules::progressText(progress), A::waiting());
    progress.waitingWriters.reset();
    EXPECT_EQ(AccountMergeRules::progressText(progress), A::running(3));
    // The key joins id, state, number and the flag passed in; the "locking" step is not part of
    // it. Without progress the id and state are empty and the number is 0, but the separators
    // remain.
    EXPECT_EQ(AccountMergeRules::pollKey(progress, false), QStringLiteral("m1:running:3:false"));
    EXPECT_EQ(AccountMergeRules::pollKey(std::nullopt, true), QStringLiteral("::0:true"));
}

}  // namespace invite_rules_test
