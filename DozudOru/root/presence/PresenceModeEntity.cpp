/*
 * Turns the stored word into a mode and into titles. Both titles go through mode(), so a word that
 * names no mode gets the title of none; known() is what tells the two apart.
 */
#include "DozudOru/root/presence/PresenceModeEntity.h"

#include "ZazorKit/tasks/Presence.h"

PresenceMode PresenceModeEntity::mode() const
{
    return fromRaw<PresenceMode>(id).value_or(PresenceMode::none);
}

bool PresenceModeEntity::known() const
{
    return fromRaw<PresenceMode>(id).has_value();
}

QString PresenceModeEntity::title(const QString& id)
{
    // Wrapped in a temporary entity so that the fallback in mode() applies here too.
    switch (PresenceModeEntity{id}.mode()) {
    case PresenceMode::none: return QStringLiteral("Снять статус");
    case PresenceMode::work: return QStringLiteral("Работа");
    case PresenceMode::gym: return QStringLiteral("Зал");
    case PresenceMode::sleep: return QStringLiteral("Сон");
    case PresenceMode::commute: return QStringLiteral("Дорога");
    case PresenceMode::cooking: return QStringLiteral("Готовлю");
    case PresenceMode::cleaning: return QStringLiteral("Уборка");
    case PresenceMode::study: return QStringLiteral("Учёба");
    case PresenceMode::rest: return QStringLiteral("Отдых");
    }
    // Reached only by a value outside the enumerators, since an unknown word has already become
    // none.
    return QStringLiteral("Снять статус");
}

QString PresenceModeEntity::displayTitle() const
{
    return Presence::emoji(mode()) + QLatin1Char(' ') + title(id);
}
