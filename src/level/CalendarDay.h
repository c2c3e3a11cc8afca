#pragma once

#include <optional>
#include <string>

// A day of the calendar, as the player's clock names it: parsed from and written as
// "YYYY-MM-DD", counted in days so that streaks can tell yesterday from a missed day.
struct CalendarDay {
    int year = 2000;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to the month's length

    // None for anything but a real day written YYYY-MM-DD (years 1 to 9999).
    static std::optional<CalendarDay> Parse(const std::string& text);
    static CalendarDay FromNumber(long number);
    std::string ToText() const;
    // Days since 1970-01-01 (negative before it).
    long Number() const;
    // 0 Monday to 6 Sunday.
    int Weekday() const;

    bool operator==(const CalendarDay&) const = default;
};
