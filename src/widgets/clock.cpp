#include "widgets/clock.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/shared_state.h"
#include "display/platform.h"
#include "widgets/dialog_window.h"
#include "widgets/frame.h"

namespace {

// hh:mm texts of the last minute of a day and the first hour of the next.
bool DayTurnedOver(std::string_view previous, std::string_view now) {
    return previous.substr(0, 3) == "23:" && now.substr(0, 3) == "00:";
}

// a > b as strings order them (bytes taken unsigned), without a call: the
// clock compares on every turn of every waiting loop.
bool Later(std::string_view a, std::string_view b) {
    size_t common = std::min(a.size(), b.size());
    for (size_t k = 0; k < common; ++k) {
        if (a[k] != b[k])
            return static_cast<unsigned char>(a[k]) > static_cast<unsigned char>(b[k]);
    }
    return a.size() > b.size();
}

// Monday is 1; valid for every Gregorian date.
int WeekdayFromMonday(int year, int month, int day) {
    static constexpr std::array<int, 12> monthShift = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (month < 3) year -= 1;
    int fromSunday = (year + year / 4 - year / 100 + year / 400 + monthShift[month - 1] + day) % 7;
    return fromSunday == 0 ? 7 : fromSunday;
}

}  // namespace

void RefreshClock() {
    // An open dialog reaching into the clock's corner would be drawn over.
    if (OpenDialogReaches(584, 456)) return;
    std::string_view now = std::string_view(DosTimeText()).substr(0, 5);
    // Only a later minute is drawn, so the clock never runs back; the one
    // exception is the turn of the day, which would otherwise leave 23:59 up.
    if (!Later(now, state.lastClock) && !DayTurnedOver(state.lastClock, now)) return;
    MouseHide();
    DrawFrame(595, 473, 36, 12, 6, state.panelColour, std::string(now), 4, 0);
    MouseShow();
    state.lastClock = now;
}

std::string DateText() {
    static constexpr std::array<const char*, 8> dayNames = {
        "", "Lundi", "Mardi", "Mercredi", "Jeudi", "Vendredi", "Samedi", "Dimanche"};
    static constexpr std::array<const char*, 13> monthNames = {
        "",        "Janvier", "Fevrier",   "Mars",    "Avril",    "Mai",     "Juin",
        "Juillet", "Aout",    "Septembre", "Octobre", "Novembre", "Decembre"};
    std::string date = DosDateText();  // MM-DD-YYYY
    if (date.size() < 10) return "";
    int month = std::stoi(date.substr(0, 2));
    int day = std::stoi(date.substr(3, 2));
    int year = std::stoi(date.substr(6, 4));
    if (month < 1 || month > 12 || day < 1 || day > 31) return "";
    std::string dayText = day == 1 ? "1er" : std::to_string(day);
    return std::string(dayNames[WeekdayFromMonday(year, month, day)]) + " " + dayText + " " +
           monthNames[month] + " " + date.substr(6, 4);
}
