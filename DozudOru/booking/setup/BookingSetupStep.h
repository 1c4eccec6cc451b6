#pragma once

// The four steps of the booking setup sheet.
enum class BookingSetupStep { when, how, manage, history };
