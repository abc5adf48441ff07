#pragma once
#include <string>

namespace quor {

// A number as another program reads it (a style sheet, an argument, a file): a point before the
// fraction whatever the user's locale, with at most `significantDigits` significant digits, the
// way printf's "%.<n>g" writes it in the C locale ("0.06", "1", "1e+06"). printf itself follows
// the locale GTK sets from the environment, and writes "0,06" under a German one. Numbers shown
// to a person may follow the locale; numbers written for a program go through here.
std::string plainNumber(double value, int significantDigits);

}  // namespace quor
