/*
 * Converts dates between text, year-month-day fields and a single day count, from which the
 * weekday follows. Parse admits only real dates. Number and FromNumber undo each other, both
 * counting years from March so the leap day comes last.
 */
#include "level/CalendarDay.h"

#include <cstdio>

namespace {
bool Leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int DaysIn(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && Leap(y) ? 29 : days[m - 1];
}
}  // namespace

std::optional<CalendarDay> CalendarDay::Parse(const std::string& text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto digits = [&](size_t from, size_t count) {
        int value = 0;
        for (size_t i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9') return -1;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const int y = digits(0, 4), m = digits(5, 2), d = digits(8, 2);
    // A non-digit has become -1 and fails here; the month is checked before DaysIn uses it as an
    // index.
    if (y < 1 || m < 1 || m > 12 || d < 1 || d > DaysIn(y, m)) return std::nullopt;
    return CalendarDay{y, m, d};
}

// Days from the civil calendar and back, in whole numbers only (H. Hinnant's algorithms).
long CalendarDay::Number() const {
    // January and February belong to the previous year: 2024-02-29 gives y 2023, mp 11, doy 365.
    const long y = year - (month <= 2 ? 1 : 0);
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    const long mp = (month + 9) % 12;
    const long doy = (153 * mp + 2) / 5 + day - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

CalendarDay CalendarDay::FromNumber(long z) {
    z += 719468;
    // Division truncates towards zero, so negative values are shifted first to round down.
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int y = static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0));
    return CalendarDay{y, m, d};
}

std::string CalendarDay::ToText() const {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", year, month, day);
    return buffer;
}

int CalendarDay::Weekday() const {
    // 1970-01-01 was a Thursday.
    const long n = Number();
    // Adding 7 keeps a negative remainder in range, and 3 is Thursday: day -1 gives 9 % 7 = 2,
    // Wednesday.
    return static_cast<int>(((n % 7) + 7 + 3) % 7);
}
