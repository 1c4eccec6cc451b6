/*
 * Hosts the feedback pages in one QStackedWidget: a root chosen at construction, and pages a
 * NavigationStack builds over it on demand. Rows, the form and a sent report ask for a page
 * through open(), which pushes a Page value; the navigation then calls build() to turn that value
 * into a widget, and titled() wraps it with the Back button that pops it. The root is built
 * directly and gets no title row.
 */
#include "DozudOru/feedback/FeedbackScreens.h"

#include "DozudOru/feedback/FeedbackComposeView.h"
#include "DozudOru/feedback/FeedbackDetailView.h"
#include "DozudOru/feedback/FeedbackListModel.h"
#include "DozudOru/feedback/FeedbackListView.h"
#include "DozudOru/mainwindow/ThemedText.h"
#include "design-system/SymbolTable.h"
#include "design-system/Theme.h"
#include "design-system/TypeScale.h"
#include "design-system/ui/NavigationStack.h"
#include "l10n/generated/Common.h"
#include "l10n/generated/Feedback.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace feedback_screens {

// The origin given to a report written from the list; a form at the root uses the constructor's
// path instead.
constexpr char listPath[] = "/profile/feedback";

}  // namespace feedback_screens

FeedbackScreens::FeedbackScreens(AppData& data, Root root, QString path, QWidget* parent)
    : QWidget(parent), data_(data), stack_(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("feedback.screens"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(stack_);
    // Captures only this, and navigation_ is read when a report is opened. The views can therefore
    // be given the callback here, before navigation_ exists.
    const auto openReport = [this](const Feedback& report) { open({Page::Kind::detail, report.id, report}); };
    if (root == Root::list) {
        root_ = new FeedbackListView(data, {openReport, [this] { open({Page::Kind::compose, QString(), std::nullopt}); }},
                                     stack_);
    } else {
        // The empty callback stands where build() passes the one that prepends to the list: with
        // the form at the root there is no list to update.
        root_ = new FeedbackComposeView(data, std::move(path), {}, openReport, stack_);
    }
    // Made last, because it needs both the stack and the finished root page.
    navigation_ = std::make_unique<NavigationStack<Page>>(stack_, root_, [this](const Page& page) { return build(page); });
}

// Defined here and not in the header, where NavigationStack is only declared: unique_ptr needs the
// complete type to delete it.
FeedbackScreens::~FeedbackScreens() = default;

QWidget* FeedbackScreens::currentPage() const
{
    return stack_->currentWidget();
}

void FeedbackScreens::open(const Page& page)
{
    navigation_->push(page);
}

QWidget* FeedbackScreens::build(const Page& page)
{
    const auto openReport = [this](const Feedback& report) { open({Page::Kind::detail, report.id, report}); };
    if (page.kind == Page::Kind::compose) {
        // Null when the root is the compose form, since the cast then fails. The QPointer also
        // turns null if the list is deleted, so the callback below checks it before adding the
        // sent report at the top.
        const QPointer<FeedbackListView> list(qobject_cast<FeedbackListView*>(root_));
        auto* compose = new FeedbackComposeView(
            data_, QString::fromLatin1(feedback_screens::listPath),
            [list](const Feedback& report) {
                if (list)
                    list->model().prepend(report);
            },
            openReport);
        return titled(compose, L10n::Feedback::new_());
    }
    // page.first is the report if the opener already had it, as the callbacks here do; a Page may
    // also carry just an id.
    auto* detail = new FeedbackDetailView(data_, page.id, page.first);
    QWidget* page_ = titled(detail, detail->title());
    // titled() returns the whole page, so its label is looked up by object name. Renaming the
    // label there without changing this lookup would leave title null. With the label as receiver,
    // the connection ends when the label is deleted.
    auto* title = page_->findChild<QLabel*>(QStringLiteral("feedback.page.title"));
    connect(detail, &FeedbackDetailView::titleChanged, title, &QLabel::setText);
    return page_;
}

// A title row with Back over the page.
QWidget* FeedbackScreens::titled(QWidget* content, const QString& title)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("feedback.page"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(int(Theme::Space::m));
    auto* row = new QHBoxLayout;
    row->setSpacing(int(Theme::Space::s));
    auto* back = new QPushButton(L10n::Common::back(), page);
    back->setObjectName(QStringLiteral("feedback.page.back"));
    back->setFlat(true);
    back->setIcon(SymbolTable::icon(u"chevron.left", Theme::primary()));
    // The navigation is reached through this at the click, so the page needs no reference to it.
    connect(back, &QPushButton::clicked, this, [this] { navigation_->pop(); });
    row->addWidget(back);
    auto* label = new QLabel(title, page);
    label->setObjectName(QStringLiteral("feedback.page.title"));
    ThemedText::apply(label, TypeScale::font(TypeScale::Style::headline, QFont::DemiBold), Theme::text());
    row->addWidget(label, 1);
    layout->addLayout(row);
    // The page takes ownership of the content, so deleting the page deletes both. The page itself
    // has no parent yet and is handed to the navigation.
    content->setParent(page);
    layout->addWidget(content, 1);
    return page;
}
