/*
 * Counts what wakes an idle program through an event filter on the application, which sees events
 * before their receivers do. Installation happens only when the variable parses as an integer. The
 * filter then adds to one table keyed by text, and a timer or the application's quitting,
 * whichever comes first, prints that table to standard error.
 */
#include "platform/diagnostics/TimerCensus.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEvent>
#include <QtCore/QHash>
#include <QtCore/QTextStream>
#include <QtCore/QTimer>

#include <algorithm>
#include <utility>

namespace timer_census {

QString describe(const QObject* object)
{
    if (!object)
        return QStringLiteral("-");
    QString text = QString::fromLatin1(object->metaObject()->className());
    if (!object->objectName().isEmpty())
        text += QLatin1Char('#') + object->objectName();
    return text;
}

// Counts after the delay; prints when the application is about to quit.
class Counter : public QObject {
public:
    Counter(QCoreApplication& app, qint64 delayMs) : QObject(&app), delayMs_(delayMs)
    {
        // Started here so that the filter's delay and the print timer run from the same moment:
        // with 5 seconds given, counting begins at 5 s and the table comes at 25 s.
        clock_.start();
        // After twenty seconds of counting, or at the end when it comes first.
        QTimer::singleShot(delayMs_ + countedMs, this, &Counter::print);
        connect(&app, &QCoreApplication::aboutToQuit, this, &Counter::print);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::Timer && type != QEvent::Paint && type != QEvent::MetaCall && type != QEvent::UpdateRequest)
            return false;
        if (clock_.elapsed() < delayMs_)
            return false;
        const QString kind = type == QEvent::Timer       ? QStringLiteral("timer")
                             : type == QEvent::Paint     ? QStringLiteral("paint")
                             : type == QEvent::MetaCall  ? QStringLiteral("queued call")
                                                         : QStringLiteral("update request");
        // The key is text, not a pointer, so a row outlives its receiver; objects with equal
        // descriptions share one row.
        ++counts_[kind + QStringLiteral("  ") + describe(watched) + QStringLiteral(" in ") + describe(watched->parent())];
        // False lets the event go on to its receiver, so counting changes nothing in delivery.
        return false;
    }

private:
    void print()
    {
        // Both the timer and aboutToQuit lead here; only the first prints.
        if (printed_)
            return;
        printed_ = true;
        QList<std::pair<QString, qint64>> rows;
        for (auto it = counts_.cbegin(); it != counts_.cend(); ++it)
            rows.append({it.key(), it.value()});
        // The hash has no order of its own; the busiest receivers go first.
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        QTextStream out(stderr);
        out << "timer census over " << (clock_.elapsed() - delayMs_) / 1000.0 << " s after " << delayMs_ / 1000.0
            << " s:\n";
        for (const auto& [what, count] : rows)
            out << "  " << count << "  " << what << '\n';
    }

    static constexpr int countedMs = 20000;
    qint64 delayMs_;
    bool printed_ = false;
    QElapsedTimer clock_;
    QHash<QString, qint64> counts_;
};

}  // namespace timer_census

void TimerCensus::installFromEnvironment(QCoreApplication& app)
{
    bool given = false;
    const int seconds = qEnvironmentVariableIntValue("ZAZOR_TIMER_CENSUS", &given);
    if (!given)
        return;
    // The application is the counter's parent and deletes it.
    app.installEventFilter(new timer_census::Counter(app, qint64(seconds) * 1000));
}
