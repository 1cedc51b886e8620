// The manual page's date, "March 5, 2026": of a broken-down time, of a
// moment in the local time zone, or of a moment in UTC.
#pragma once

#include <ctime>
#include <string>

namespace options {

// "March 5, 2026": the full English month name, the day and the year.
std::string formatManualDate(const std::tm& when);

// Today's date in the local time zone.
std::string localManualDate();

// The date of the moment `when` in the local time zone, and in UTC; empty
// where the C library cannot break it down.
std::string localManualDate(time_t when);
std::string utcManualDate(time_t when);

}  // namespace options
