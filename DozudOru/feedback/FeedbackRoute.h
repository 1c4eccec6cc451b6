#pragma once

// Puts a report's screen where a feedback link ("/profile/feedback/<id>") leads.
namespace FeedbackRoute {

void install();

}  // namespace FeedbackRoute
