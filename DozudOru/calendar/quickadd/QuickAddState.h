#pragma once

#include "api/items/FilesConfig.h"
#include "api/records/Assignee.h"
#include "api/records/FamilyCircleMember.h"
#include "api/records/Item.h"
#include "api/records/ItemType.h"
#include "api/records/Person.h"
#include "api/records/Recurrence.h"
#include "api/records/Schedule.h"

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <optional>

// Everything the quick-add form holds while it is open. Each field starts
// with the value given here; the opening values are copied in once, on the
// form's first appearance.
struct QuickAddState {
    // A step typed in the form, not yet part of any item.
    struct DraftStep {
        QUuid id = QUuid::createUuid();
        QString title;
        bool operator==(const DraftStep&) const = default;
    };

    // A file chosen in the form, sent once the item exists.
    struct PendingFile {
        QUuid id = QUuid::createUuid();
        QString name;
        QString mime;
        QByteArray data;
        bool operator==(const PendingFile&) const = default;
    };

    // Which text field has the keyboard focus.
    struct Field {
        enum class Kind { title, notes, newStep, step };
        Kind kind = Kind::title;
        QUuid step;  // for `step`

        static Field title() { return {Kind::title, {}}; }
        static Field notes() { return {Kind::notes, {}}; }
        static Field newStep() { return {Kind::newStep, {}}; }
        static Field forStep(const QUuid& id) { return {Kind::step, id}; }
        bool operator==(const Field& other) const
        {
            return kind == other.kind && (kind != Kind::step || step == other.step);
        }
    };

    // The heights the sheet may take: compact (with a calendar draft),
    // the created state's, and the full form.
    enum class Detent { compact, created, medium, large };

    Detent detent = Detent::compact;
    ItemType type = ItemType::task;
    QString title;
    bool voiceActive = false;
    QString spaceId;
    bool allDay = false;
    bool scheduled = true;
    QDateTime time;
    QDateTime endTime;
    std::optional<QDateTime> parseDay;
    std::optional<Item> created;
    QString notes;
    QList<DraftStep> steps;
    std::optional<Field> focus;
    QString newStep;
    bool important = false;
    std::optional<Recurrence> recurrence;
    bool hasChosenRepeat = false;
    bool initialized = false;
    bool customRepeat = false;
    std::optional<QDateTime> reminder;
    std::optional<Schedule> schedule;
    QList<FamilyCircleMember> members;
    QList<Person> persons;
    QList<Assignee> assignees;
    std::optional<FilesConfig> filesConfig;
    QList<PendingFile> files;
    std::optional<QString> failure;
    bool uploading = false;
    QString area = QStringLiteral("house");
    bool showsWhen = false;
    bool showsDetails = false;

    bool operator==(const QuickAddState&) const = default;
};
