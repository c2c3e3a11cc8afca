#pragma once

#include <string>
#include <vector>

#include "level/CalendarDay.h"

class PrefsStore;

// The days the player solved the puzzle of the day, kept in the settings store under
// "Daily.Solved" (the days as YYYY-MM-DD, in order, comma-separated). A day once recorded is
// never dropped: a clock set back, or forward and back again, loses nothing. The streak is
// the run of solved days that ends today, or yesterday while today's is still open: a
// missed day breaks it and nothing else.
class DailyStreak {
public:
    static inline const std::string KEY = "Daily.Solved";

    static std::vector<CalendarDay> SolvedDays(const PrefsStore& prefs);
    static bool Solved(const PrefsStore& prefs, const CalendarDay& day);
    // Adds the day when it is not there yet.
    static void Record(PrefsStore& prefs, const CalendarDay& day);
    static int Streak(const PrefsStore& prefs, const CalendarDay& today);
};
