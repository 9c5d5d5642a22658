#pragma once
// The program's version as text and its build date, without the version resource itself
// (see MyVersion.h for the numbers of the running executable).
#include <cstdint>
#include <string>
#include <string_view>

// The four numbers of a file version, in this order.
struct TProgramVersion {
    uint16_t Major = 0;
    uint16_t Minor = 0;
    uint16_t Release = 0;
    uint16_t Build = 0;
    bool operator==(const TProgramVersion&) const = default;
};

// "Major.Minor", then ".Release" when the release or the build is not 0, then ".Build Beta"
// when the build is not 0: 2.1.0.3 gives "2.1.0.3 Beta", 2.1.0.0 "2.1", 2.1.4.0 "2.1.4".
std::string VersionText(const TProgramVersion& Version);

// Reads "Major.Minor.Release.Build", four decimal numbers of 0..65535, optionally followed by
// blanks and line breaks. Writes Version only on success.
bool ParseVersionText(std::string_view Text, TProgramVersion& Version);

// A calendar date; Month 1..12, Day 1..31.
struct TDate {
    int Year = 0;
    int Month = 0;
    int Day = 0;
    bool operator==(const TDate&) const = default;
};

// The fixed date of this build, 2015-06-17 (not a file time stamp).
TDate BuildDate();

// "YYYY-MM-DD", zero-padded.
std::string DateText(const TDate& Date);
