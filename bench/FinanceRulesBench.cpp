/*
 * Times the rules for amounts, month totals and notifications over generated input; each benchmark
 * runs the rule and its baseline through timed and hands both totals to report. Inputs are ready
 * before the loop starts: the amounts are built once and shared by the parse and format
 * benchmarks, while the operations and texts are made anew on each call. Every timed lambda folds
 * its results into one value for DoNotOptimize, so the compiler cannot drop the work. Nothing is
 * random, so runs see the same data.
 */
#include "ZazorKit/finance/FinanceMath.h"
#include "ZazorKit/finance/FinanceNotification.h"
#include "ZazorKit/finance/Money.h"

#include <QtCore/QElapsedTimer>

#include <benchmark/benchmark.h>

// The finance rules at scale, each beside a plain baseline timed in the
// same iterations (the ratio is the figure to watch):
// - reading and writing 1,000,000 amounts in six assets (ETH with 18
//   decimals, JPY with none) beside toLongLong and QString::number of the
//   same digits;
// - month totals of 10,000 operations in six assets beside summing their
//   amounts as plain 128-bit integers (the goal is at most 5);
// - reading 10,000 bank notifications beside lower-casing each and looking
//   for one word in it.
namespace finance_rules_bench {

// Indexed with i % 6 in amounts() and operations(), so adding or removing a code means changing
// that 6 in both places.
const char* const assets[] = {"KZT", "USD", "JPY", "KWD", "BTC", "ETH"};

template <class F> double timed(F work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

// Takes totals over all iterations in milliseconds and shows averages under the given names. With
// 30 ms against 10 ms over 5 runs it reports 6, 2 and a ratio of 3; a baseline of 0 gives a ratio
// of 0.
void report(benchmark::State& state, double ours, double baseline, const char* oursName, const char* baseName)
{
    const double runs = double(state.iterations());
    state.counters[oursName] = ours / runs;
    state.counters[baseName] = baseline / runs;
    state.counters["ratio"] = baseline > 0 ? ours / baseline : 0;
}

// Parallel lists: entry i of each describes the same amount, so all four must grow together.
struct Amounts {
    QStringList typed;   // "12345.678" in the asset's decimals
    QStringList digits;  // the same digits without the point
    QList<qint64> decimals;
    QList<QString> codes;
};

const Amounts& amounts()
{
    // The lambda runs on the first call only, so whichever benchmark comes first pays for the
    // million strings, outside its timing. The reference returned stays valid until the program
    // ends.
    static const Amounts built = [] {
        Amounts a;
        for (int i = 0; i < 1000000; ++i) {
            const QString code = QString::fromLatin1(assets[i % 6]);
            const qint64 places = Money::decimals(code);
            // The LL suffix makes the product 64-bit: the last one is 1,000,003,000,000, too large
            // for a 32-bit int.
            const QString digits = QString::number(1000003LL * (i + 1));
            a.digits.append(digits);
            // At least one digit stays before the point, however many decimals the asset has. For
            // i = 5 the asset is ETH and the digits are 6000018; its 18 places are cut to 6,
            // giving 6.000018. JPY has no places, so its digits stay as they are.
            const qsizetype fraction = std::min<qsizetype>(places, digits.size() - 1);
            a.typed.append(fraction > 0 ? digits.left(digits.size() - fraction) + u'.' + digits.right(fraction)
                                        : digits);
            a.decimals.append(places);
            a.codes.append(code);
        }
        return a;
    }();
    return built;
}

void MoneyParse(benchmark::State& state)
{
    const Amounts& a = amounts();
    double ours = 0;
    double baseline = 0;
    for (auto _ : state) {
        ours += timed([&] {
            Money::Amount sum = 0;
            for (qsizetype i = 0; i < a.typed.size(); ++i)
                sum += Money::parseAmount(a.typed[i], a.decimals[i]);
            benchmark::DoNotOptimize(sum);
        });
        baseline += timed([&] {
            qlonglong sum = 0;
            for (const QString& digits : a.digits)
                sum += digits.toLongLong();
            benchmark::DoNotOptimize(sum);
        });
    }
    report(state, ours, baseline, "parseAmount_ms", "toLongLong_ms");
}
BENCHMARK(MoneyParse)->Unit(benchmark::kMillisecond);

void MoneyFormat(benchmark::State& state)
{
    const Amounts& a = amounts();
    // Both sides get their numbers from the same digits, so they write the same values. Reading
    // them here keeps that cost out of the timing.
    QList<Money::Amount> values;
    QList<qlonglong> plain;
    for (const QString& digits : a.digits) {
        values.append(*Money::minor(digits));
        plain.append(digits.toLongLong());
    }
    // Made once, so that setting up the locale is not counted as part of formatting.
    const QLocale locale(QLocale::Russian);
    double ours = 0;
    double baseline = 0;
    for (auto _ : state) {
        ours += timed([&] {
            qsizetype length = 0;
            for (qsizetype i = 0; i < values.size(); ++i)
                length += Money::format(values[i], a.codes[i], locale).size();
            benchmark::DoNotOptimize(length);
        });
        baseline += timed([&] {
            qsizetype length = 0;
            for (const qlonglong value : plain)
                length += QString::number(value).size();
            benchmark::DoNotOptimize(length);
        });
    }
    report(state, ours, baseline, "format_ms", "number_ms");
}
BENCHMARK(MoneyFormat)->Unit(benchmark::kMillisecond);

QList<Components::Schemas::FinanceOperation> operations()
{
    QList<Components::Schemas::FinanceOperation> list;
    for (int i = 0; i < 10000; ++i) {
        Components::Schemas::FinanceOperation op;
        // One operation in five is income, 2,000 of the 10,000. Kind and asset cycle with periods
        // 5 and 6, so every asset gets both kinds within each 30 operations.
        op.kind = i % 5 == 0 ? Components::Schemas::FinanceOperationKind::income
                             : Components::Schemas::FinanceOperationKind::expense;
        op.status = Components::Schemas::FinanceOperationStatus::actual;
        // Amounts climb from 1000 to 370963 and are positive for income as well as expense; the
        // kind alone tells them apart.
        op.from = {QStringLiteral("acc"), QString::fromLatin1(assets[i % 6]), QString::number(1000 + i * 37)};
        op.categoryId = QStringLiteral("cat%1").arg(i % 40);
        list.append(op);
    }
    return list;
}

void MonthTotals(benchmark::State& state)
{
    const QList<Components::Schemas::FinanceOperation> ops = operations();
    // KZT has no rate here because it is the base handed to monthTotals.
    const Money::Rates rates{{"USD", "470.25"}, {"JPY", "3.1"}, {"KWD", "1530.5"}, {"BTC", "45000000"},
                             {"ETH", "1700000.5"}};
    double ours = 0;
    double baseline = 0;
    for (auto _ : state) {
        ours += timed([&] { benchmark::DoNotOptimize(FinanceMath::monthTotals(ops, "KZT", rates).spent); });
        baseline += timed([&] {
            // This adds the raw amounts of different assets and ignores the kind, so the sum means
            // nothing as money; it only shows what reading and adding 10,000 numbers costs.
            __int128 sum = 0;
            for (const auto& op : ops)
                sum += op.from.amount.toLongLong();
            benchmark::DoNotOptimize(sum);
        });
    }
    report(state, ours, baseline, "monthTotals_ms", "plainSum_ms");
}
BENCHMARK(MonthTotals)->Unit(benchmark::kMillisecond);

QStringList notifications()
{
    // The samples differ in language, currency sign and number format. Some carry an amount
    // without a purchase, such as the credit offer, and one is a code message with no amount at
    // all.
    const QStringList samples{
        QStringLiteral("Покупка 1 500,50 ₽ в Пятёрочка. Баланс 10 000 ₽"),
        QStringLiteral("Kaspi Gold: сатып алу 4 500 ₸ SMALL, қалдық 12 000 ₸"),
        QStringLiteral("Card ending in 9911 was used for 12,40 EUR at Lidl."),
        QStringLiteral("Ваш код: 4821. Никому не сообщайте"),
        QStringLiteral("Перевод от друга 1 000 ₽"),
        QStringLiteral("Предодобрен кредит 500 000 ₽"),
        QStringLiteral("Café Crème: оплата 350 ₽ картой *1234"),
        QStringLiteral("Зачисление зарплаты 250 000 ₸"),
    };
    QStringList texts;
    // Each of the eight samples appears 1,250 times, and the number at the end makes every text
    // different.
    for (int i = 0; i < 10000; ++i)
        texts.append(samples[i % samples.size()] + u' ' + QString::number(i));
    return texts;
}

void NotificationParse(benchmark::State& state)
{
    const QStringList texts = notifications();
    const QString word = QStringLiteral("покупка");
    double ours = 0;
    double baseline = 0;
    for (auto _ : state) {
        ours += timed([&] {
            // holds_alternative adds 0 or 1, so this counts the texts read as a Payment.
            int payments = 0;
            for (const QString& text : texts)
                payments += std::holds_alternative<FinanceNotification::Payment>(FinanceNotification::parse(text));
            benchmark::DoNotOptimize(payments);
        });
        baseline += timed([&] {
            // Lower-casing lets the capitalised word match. Only the first sample contains it, so
            // the count comes to 1,250.
            int found = 0;
            for (const QString& text : texts)
                found += text.toLower().contains(word);
            benchmark::DoNotOptimize(found);
        });
    }
    report(state, ours, baseline, "parse_ms", "lowerContains_ms");
}
BENCHMARK(NotificationParse)->Unit(benchmark::kMillisecond);

}  // namespace finance_rules_bench
