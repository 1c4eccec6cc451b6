/*
 * Turns habit enums into translated words, one switch for each enum. The text is fetched anew on
 * every call and not stored here. The switches have no default branch, which lets a compiler warn
 * when a new enumerator lacks a text.
 */
#include "ZazorKit/habits/HabitText.h"

#include "l10n/generated/Habits.h"

using Components::Schemas::HabitKind;
using Components::Schemas::HabitMarkValue;

QString HabitText::kind(HabitKind kind)
{
    switch (kind) {
    case HabitKind::build: return L10n::Habits::Kind::build();
    case HabitKind::reduce: return L10n::Habits::Kind::reduce();
    case HabitKind::quit: return L10n::Habits::Kind::quit();
    }
    // Reached only by a value outside the enumerators; it reads as building, the same fallback
    // HabitFigures uses for an unknown kind.
    return L10n::Habits::Kind::build();
}

QString HabitText::mark(HabitMarkValue value)
{
    switch (value) {
    case HabitMarkValue::done: return L10n::Habits::Mark::done();
    case HabitMarkValue::skip: return L10n::Habits::Mark::skip();
    case HabitMarkValue::none: return L10n::Habits::Mark::none();
    case HabitMarkValue::held: return L10n::Habits::Mark::held();
    case HabitMarkValue::slip: return L10n::Habits::Mark::slip();
    }
    return L10n::Habits::Mark::done();
}

QString HabitText::stage(HabitMath::Stage stage)
{
    switch (stage) {
    case HabitMath::Stage::seed: return L10n::Habits::Stage::seed();
    case HabitMath::Stage::sprout: return L10n::Habits::Stage::sprout();
    case HabitMath::Stage::bush: return L10n::Habits::Stage::bush();
    case HabitMath::Stage::bloom: return L10n::Habits::Stage::bloom();
    case HabitMath::Stage::wilt: return L10n::Habits::Stage::wilt();
    case HabitMath::Stage::dry: return L10n::Habits::Stage::dry();
    }
    // The fallback matches the stage a default HabitFigures::Line starts with.
    return L10n::Habits::Stage::seed();
}
