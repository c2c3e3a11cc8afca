/*
 * Turns a comma-separated text into a sorted list of distinct days and back, and counts the
 * current run from it. SolvedDays parses the stored text afresh on each call, and the other
 * methods build on its result, so nothing is cached between calls.
 */
#include "data/DailyStreak.h"

#include <algorithm>

#include "engine/prefs/PrefsStore.h"

std::vector<CalendarDay> DailyStreak::SolvedDays(const PrefsStore& prefs) {
    std::vector<CalendarDay> days;
    const std::string text = prefs.GetString(KEY, "");
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        // What is not a day (a hand-edited file) is passed over, not trusted.
        if (const auto day = CalendarDay::Parse(text.substr(start, end - start))) days.push_back(*day);
        // After the last entry end equals text.size(), so start moves past it and the loop stops.
        start = end + 1;
    }
    std::sort(days.begin(), days.end(),
              [](const CalendarDay& a, const CalendarDay& b) { return a.Number() < b.Number(); });
    // Unique drops only neighbouring equals, so it needs the sort above.
    days.erase(std::unique(days.begin(), days.end()), days.end());
    return days;
}

bool DailyStreak::Solved(const PrefsStore& prefs, const CalendarDay& day) {
    const auto days = SolvedDays(prefs);
    return std::find(days.begin(), days.end(), day) != days.end();
}

void DailyStreak::Record(PrefsStore& prefs, const CalendarDay& day) {
    auto days = SolvedDays(prefs);
    if (std::find(days.begin(), days.end(), day) != days.end()) return;
    days.push_back(day);
    std::sort(days.begin(), days.end(),
              [](const CalendarDay& a, const CalendarDay& b) { return a.Number() < b.Number(); });
    std::string text;
    for (const CalendarDay& d : days) {
        if (!text.empty()) text += ',';
        text += d.ToText();
    }
    prefs.SetString(KEY, text);
}

int DailyStreak::Streak(const PrefsStore& prefs, const CalendarDay& today) {
    const auto days = SolvedDays(prefs);
    auto solved = [&](long n) {
        // Binary search relies on SolvedDays returning the days in this same order by Number.
        return std::binary_search(days.begin(), days.end(), CalendarDay::FromNumber(n),
                                  [](const CalendarDay& a, const CalendarDay& b) {
                                      return a.Number() < b.Number();
                                  });
    };
    long n = today.Number();
    // With day numbers 10, 11 and 12 solved and today 13, n drops to 12 and the streak is 3; were
    // 12 missing too, it would be 0.
    if (!solved(n)) --n;  // today's puzzle is still open
    int streak = 0;
    while (solved(n)) {
        ++streak;
        --n;
    }
    return streak;
}
