/*
 * Turns the possible targets of a bank-statement import into picker options, and a picked option
 * back into a decision. The two directions meet in the option's value text: targetOptions writes
 * prefixes such as "cat:" and "tr:", applyTarget parses them, and targetValue derives the same
 * kind of text from a decision. Decisions sit in maps keyed by the preview's category or account
 * key; the bulk actions return changed copies, and body picks the decisions out in preview order
 * for the apply request. Nothing is kept between calls, so each one depends on the overview it is
 * given.
 */
#include "ZazorKit/finance/FinanceImportPlan.h"

#include "ZazorKit/finance/GraphemeText.h"
#include "l10n/engine/L10n.h"
#include "l10n/generated/Finance.h"

#include <QtCore/QCollator>

#include <algorithm>
#include <limits>

namespace finance_import_plan {

using Components::Schemas::FinanceAccount;
using Components::Schemas::FinanceCategory;
using Components::Schemas::FinanceOverview;
using FinanceImportPlan::CategoryDecision;
using FinanceImportPlan::Option;
using FinanceImportPlan::PreviewCategory;
using ObjectKind = CategoryDecision::ObjectPayload::KindPayload;
using Action = CategoryDecision::ActionPayload;

// Canonically equivalent texts are the same text.
bool sameText(const QString& a, const QString& b)
{
    // Equal strings skip the normalising. Otherwise a letter such as "й" matches whether it is
    // stored as one code point or as "и" with a combining breve.
    return a == b || a.normalized(QString::NormalizationForm_C) == b.normalized(QString::NormalizationForm_C);
}

bool sameKind(const FinanceCategory& category, const PreviewCategory& statement)
{
    // The two kinds are separate nested enum types, so they are compared through their raw values.
    return Components::Schemas::toRaw(category.kind) == Components::Schemas::toRaw(statement.kind);
}

// Goes by the base key, so the category is found whatever its name is. The pointer aims into
// `overview` and holds only while that list lives unchanged; it is null when no unarchived
// category has the key.
const FinanceCategory* carCategory(const FinanceOverview& overview)
{
    for (const FinanceCategory& category : overview.categories) {
        if (!category.archived && category.baseKey == u"car")
            return &category;
    }
    return nullptr;
}

const FinanceCategory* closeOnesCategory(const FinanceOverview& overview)
{
    // Compared with a trimmed, lower-cased category name, so each entry here has to be lower case
    // itself: " Family " is found through "family".
    static const QStringList names{QStringLiteral("близким"), QStringLiteral("родным"), QStringLiteral("family"),
                                   QStringLiteral("жақындарға")};
    for (const FinanceCategory& category : overview.categories) {
        if (category.archived || category.kind != FinanceCategory::KindPayload::expense)
            continue;
        const QString name = GraphemeText::lowerCase(GraphemeText::spacesTrimmed(category.name));
        if (std::any_of(names.cbegin(), names.cend(), [&](const QString& n) { return sameText(n, name); }))
            return &category;
    }
    return nullptr;
}

// Names the direct parent only: for Fuel under Car under Home the label is "Car / Fuel".
QString categoryLabel(const FinanceCategory& category, const FinanceOverview& overview)
{
    if (!category.parentId)
        return category.name;
    QString parent;
    for (const FinanceCategory& other : overview.categories) {
        if (other.id == *category.parentId) {
            parent = other.name;
            break;
        }
    }
    return parent + QStringLiteral(" / ") + category.name;
}

QList<Option> existingCategories(const PreviewCategory& statement, const FinanceOverview& overview,
                                 const QLocale& locale)
{
    QList<Option> options;
    for (const FinanceCategory& category : overview.categories) {
        if (!category.archived && sameKind(category, statement))
            options.append({QStringLiteral("cat:") + category.id, categoryLabel(category, overview)});
    }
    QCollator collator{locale};
    // The sort is stable, so labels the locale's collation treats as equal keep their overview
    // order.
    std::stable_sort(options.begin(), options.end(),
                     [&](const Option& a, const Option& b) { return collator.compare(a.label, b.label) < 0; });
    return options;
}

// Looks at roots alone, so a subcategory of the same name does not stop a new root from being
// offered.
bool rootNamed(const PreviewCategory& statement, const FinanceOverview& overview, const QString& name)
{
    return std::any_of(overview.categories.cbegin(), overview.categories.cend(), [&](const FinanceCategory& c) {
        return !c.archived && sameKind(c, statement) && !c.parentId && sameText(c.name, name);
    });
}

void addOwnNames(const PreviewCategory& statement, const FinanceOverview& overview, QList<Option>& options)
{
    QStringList names{FinanceImportPlan::clip(statement.name, FinanceImportPlan::nameLimit)};
    const auto& suggested = statement.suggestion.newCategory;
    if (suggested && !sameText(suggested->name, names.first()))
        names.append(suggested->name);
    for (const QString& name : names) {
        // Each prepend goes in front of the one before: the statement name "Food" with the
        // suggestion "Groceries" yields "new:Groceries", then "new:Food". A name already used by a
        // root of the same kind is left out, because that root is in the list as a "cat:" option.
        if (!rootNamed(statement, overview, name))
            options.prepend({QStringLiteral("new:") + name, L10n::Finance::Import::keepOwn(name)});
    }
}

void addSpending(const PreviewCategory& statement, const FinanceOverview& overview, QList<Option>& options)
{
    if (statement.kind != PreviewCategory::KindPayload::expense)
        return;
    // The person goes second, behind whatever option leads the list, and the car third. Both
    // positions are bounded by the list's size: starting from an empty list, the person lands at 0
    // and the car at min(2, 1) = 1. Hence this has to run after the own names are prepended and
    // before the transfers are appended.
    options.insert(options.isEmpty() ? 0 : 1,
                   {QStringLiteral("obj:person"), L10n::Finance::Import::asPerson(statement.name)});
    if (carCategory(overview))
        options.insert(std::min<qsizetype>(2, options.size()),
                       {QStringLiteral("obj:car"), L10n::Finance::Import::asCar(statement.name)});
}

void addTransfers(const PreviewCategory& statement, const FinanceOverview& overview, QList<Option>& options)
{
    const Option newAccount{QStringLiteral("trnew"), {}};
    // An account option with an id adds no "trnew" entry, and one without an id lends its name to
    // it. With no account option, transfers are offered only if the suggestion is itself a
    // transfer; the early return then leaves out the user's accounts below as well.
    if (statement.accountOption) {
        if (!statement.accountOption->id)
            options.append({newAccount.value, L10n::Finance::Import::transferNew(statement.accountOption->name)});
    } else {
        if (statement.suggestion.action != Action::transfer)
            return;
        const auto& account = statement.suggestion.account;
        if (account && !account->id)
            options.append({newAccount.value, L10n::Finance::Import::transferNew(account->name)});
    }
    for (const FinanceAccount& account : overview.accounts) {
        if (!account.archived)
            options.append({QStringLiteral("tr:") + account.id, L10n::Finance::Import::transferTo(account.name)});
    }
}

// The decision without an account and without a car or person object.
CategoryDecision baseOf(const CategoryDecision& decision)
{
    CategoryDecision base = decision;
    // These parts belong to the earlier target and would contradict a new one: a leftover car
    // object would make targetValue answer "obj:car" for a plain category. Objects of other kinds
    // stay.
    base.account.reset();
    if (base.object && (base.object->kind == ObjectKind::car || base.object->kind == ObjectKind::person))
        base.object.reset();
    return base;
}

// Callers pass either an id or a new name. Both fields are written, so whichever was set by an
// earlier pick is cleared.
CategoryDecision inCategory(CategoryDecision base, std::optional<QString> categoryId,
                            std::optional<QString> newName)
{
    base.action = Action::category;
    base.categoryId = std::move(categoryId);
    base.newCategory.reset();
    if (newName)
        base.newCategory = CategoryDecision::NewCategoryPayload{*newName, std::nullopt};
    return base;
}

CategoryDecision::ObjectPayload objectNamed(const PreviewCategory& statement, ObjectKind kind)
{
    return {std::nullopt, FinanceImportPlan::clip(statement.name, FinanceImportPlan::nameLimit), kind};
}

// Changes only the action and the account. The category and object of the decision stay in it, and
// body() strips the object before the request is built. An empty `id` stands for an account still
// to be created.
CategoryDecision transferTo(CategoryDecision decision, std::optional<QString> id, const QString& name,
                            Components::Schemas::FinanceAccountKind kind)
{
    decision.action = Action::transfer;
    decision.account = CategoryDecision::AccountPayload{std::move(id), name, kind};
    return decision;
}

}  // namespace finance_import_plan

namespace FinanceImportPlan {

namespace plan = finance_import_plan;

QString clip(const QString& text, qsizetype limit)
{
    return GraphemeText::clipped(text, limit);
}

QString targetValue(const CategoryDecision& decision)
{
    // Tested first because a transfer may still carry the object or category of an earlier pick.
    if (decision.action == CategoryDecision::ActionPayload::transfer) {
        if (decision.account && decision.account->id)
            return QStringLiteral("tr:") + *decision.account->id;
        return QStringLiteral("trnew");
    }
    // A car or person decision holds a category too, so the object has to be looked at before
    // categoryId; otherwise "obj:car" would read back as "cat:<id>".
    if (decision.object && decision.object->kind == plan::ObjectKind::car)
        return QStringLiteral("obj:car");
    if (decision.object && decision.object->kind == plan::ObjectKind::person)
        return QStringLiteral("obj:person");
    if (decision.categoryId)
        return QStringLiteral("cat:") + *decision.categoryId;
    return QStringLiteral("new:") + (decision.newCategory ? decision.newCategory->name : QString());
}

QList<Option> targetOptions(const PreviewCategory& category, const Components::Schemas::FinanceOverview& overview,
                            const QLocale& locale)
{
    // The order of these steps matters: the later ones insert relative to what the earlier ones
    // left in the list.
    QList<Option> options = plan::existingCategories(category, overview, locale);
    plan::addOwnNames(category, overview, options);
    plan::addSpending(category, overview, options);
    plan::addTransfers(category, overview, options);
    return options;
}

// Category picks start from the stripped base, transfers from the decision as it was. A value that
// matches nothing, or whose account or car category is absent from the overview, returns the
// decision unchanged. The review flag is left alone by each pick.
CategoryDecision applyTarget(const PreviewCategory& category, const CategoryDecision& decision, const QString& value,
                             const Components::Schemas::FinanceOverview& overview, const QString& closeOnes)
{
    const CategoryDecision base = plan::baseOf(decision);
    const QString clipped = clip(category.name, nameLimit);
    if (value == u"own")
        return plan::inCategory(base, std::nullopt, clipped);
    // Both prefixes, "cat:" and "new:", are four characters long, so mid(4) is the id or name:
    // "cat:42" gives "42".
    if (value.startsWith(u"cat:"))
        return plan::inCategory(base, value.mid(4), std::nullopt);
    if (value.startsWith(u"new:"))
        return plan::inCategory(base, std::nullopt, value.mid(4));
    if (value == u"obj:person") {
        // An existing close-ones category is reused; `closeOnes` becomes the name of a new one
        // only when there is none.
        const auto* close = plan::closeOnesCategory(overview);
        CategoryDecision result = close ? plan::inCategory(base, close->id, std::nullopt)
                                        : plan::inCategory(base, std::nullopt, closeOnes);
        result.object = plan::objectNamed(category, plan::ObjectKind::person);
        return result;
    }
    if (value == u"obj:car") {
        const auto* car = plan::carCategory(overview);
        if (!car)
            return decision;
        CategoryDecision result = plan::inCategory(base, car->id, std::nullopt);
        result.object = plan::objectNamed(category, plan::ObjectKind::car);
        return result;
    }
    if (value == u"trnew") {
        // The same precedence as in addTransfers, so the account created is the one the option
        // named: the account option first, then the suggested account.
        if (category.accountOption)
            return plan::transferTo(decision, std::nullopt, category.accountOption->name, category.accountOption->kind);
        if (category.suggestion.account)
            return plan::transferTo(decision, std::nullopt, category.suggestion.account->name,
                                    category.suggestion.account->kind);
        return decision;
    }
    for (const auto& account : overview.accounts) {
        if (value == QStringLiteral("tr:") + account.id)
            return plan::transferTo(decision, account.id, account.name, account.kind);
    }
    return decision;
}

qint64 reviewCount(const QList<PreviewCategory>& categories, const CategoryDecisions& decisions)
{
    // The counts are the service's: a negative one adds nothing, and the sum
    // stops at the largest count rather than wrapping.
    qint64 rows = 0;
    for (const PreviewCategory& category : categories) {
        // A category without a decision in the map counts as not needing review, even if its
        // suggestion asks for it.
        const auto found = decisions.constFind(category.key);
        if (found == decisions.cend() || !found->review || category.rows <= 0)
            continue;
        if (qAddOverflow(rows, category.rows, &rows))
            return std::numeric_limits<qint64>::max();
    }
    return rows;
}

CategoryDecisions allOwn(const QList<PreviewCategory>& categories, const CategoryDecisions& decisions,
                         const Components::Schemas::FinanceOverview& overview)
{
    CategoryDecisions result = decisions;
    for (const PreviewCategory& category : categories) {
        // A category not decided yet starts from its suggestion. The empty last argument is never
        // used, since "own" returns before the person case.
        const CategoryDecision current = decisions.value(category.key, category.suggestion);
        result.insert(category.key, applyTarget(category, current, QStringLiteral("own"), overview, QString()));
    }
    return result;
}

CategoryDecisions allOk(const CategoryDecisions& decisions)
{
    CategoryDecisions result = decisions;
    // Iterates over the copy by reference, so the flags change there and the caller's map keeps
    // its own.
    for (CategoryDecision& decision : result)
        decision.review = false;
    return result;
}

QList<Option> accountOptions(const QString& asset, const Components::Schemas::FinanceOverview& overview)
{
    // Two lists joined at the end keep the overview's order within each group, which a single pass
    // into one list could not do.
    QList<Option> holding;
    QList<Option> others;
    for (const auto& account : overview.accounts) {
        if (account.archived)
            continue;
        const bool holds = std::any_of(account.assets.cbegin(), account.assets.cend(),
                                       [&](const auto& held) { return plan::sameText(held.code, asset); });
        (holds ? holding : others).append({QStringLiteral("acc:") + account.id, account.name});
    }
    holding.append(others);
    holding.append({QStringLiteral("new"), L10n::Finance::Import::newAccount()});
    return holding;
}

// An existing account keeps the key and institution of the current decision and takes its id, name
// and kind from the overview. Any other value, "new" included, builds a new account from the
// suggestion and the statement's clipped name.
AccountDecision chooseAccount(const PreviewAccount& account, const AccountDecision& decision, const QString& value,
                              const Components::Schemas::FinanceOverview& overview)
{
    for (const auto& existing : overview.accounts) {
        if (value == QStringLiteral("acc:") + existing.id)
            return {decision.key, existing.id, existing.name, existing.kind, decision.institutionId};
    }
    const AccountDecision& suggestion = account.suggestion;
    // A suggestion that points to an existing account does not pass its kind on to the new one,
    // which becomes a card instead.
    return {suggestion.key, std::nullopt, clip(account.name, nameLimit),
            suggestion.id ? Components::Schemas::FinanceAccountKind::card : suggestion.kind, suggestion.institutionId};
}

Components::Schemas::ApplyFinanceImportBody body(const AccountDecisions& accounts,
                                                 const CategoryDecisions& categories,
                                                 const QList<Components::Schemas::FinanceImportHintKey>& hints,
                                                 const Components::Schemas::FinanceImportPreview& preview)
{
    Components::Schemas::ApplyFinanceImportBody result;
    for (const auto& account : preview.accounts) {
        // Walking the preview rather than the map sets the order and drops decisions whose key the
        // preview does not have. An entry without a decision is left out of the request.
        const auto found = accounts.constFind(account.key);
        if (found != accounts.cend())
            result.accounts.append(*found);
    }
    for (const auto& category : preview.categories) {
        const auto found = categories.constFind(category.key);
        if (found == categories.cend())
            continue;
        // Edited as a copy, so the caller's decision keeps its object and tag if the user returns
        // from a transfer to a category.
        CategoryDecision decision = *found;
        if (decision.action == CategoryDecision::ActionPayload::transfer) {
            decision.object.reset();
            decision.tag.reset();
        }
        result.categories.append(decision);
    }
    result.hints = hints;
    return result;
}

double progress(const Components::Schemas::FinanceImport& import)
{
    // Keeps the division below from a zero row count. With rows present, 30 of 120 gives 0.25, and
    // a processed count above the total is held to 1.
    if (import.rows <= 0)
        return 0;
    return std::clamp(double(import.processed) / double(import.rows), 0.0, 1.0);
}

}  // namespace FinanceImportPlan
