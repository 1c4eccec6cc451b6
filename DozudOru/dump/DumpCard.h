#pragma once

class AppRouter;
class QWidget;

// The Today card of a day with nothing planned: it invites a brain dump
// and its button opens the brain-dump sheet.
namespace DumpCard {

QWidget* make(AppRouter& router, QWidget* parent = nullptr);

}  // namespace DumpCard
