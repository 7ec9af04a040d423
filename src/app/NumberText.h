#pragma once
#include <string>
#include <string_view>

namespace harbor {

// A number as it appears in every shown or logged text: a whole value as a plain integer without
// a point (2, -1), any other value rounded to 14 significant digits without trailing zeros (0.4).
std::string numberText(double value);

// Amounts. FormatCountText shortens with base 1000 from 10000 on (10K, 1M);
// shortenNumberToKM with base 1024 above 10240 and 1048576 (10K, 1M), logging what it did.
std::string FormatCountText(double n);
std::string shortenNumberToKM(double n);

// Durations in seconds, 0 or more. Full: every non-zero unit, largest first (1天1小时1分钟1秒);
// short: the largest non-zero unit (1天), seconds only when nothing larger (0秒).
std::string formatTimeToFull(double seconds);
std::string formatTimeToShort(double seconds);
// A countdown hh:mm:ss, hours not wrapped at 24. Text that is not a number counts as 0.
std::string G_FormatTime(double seconds);
std::string G_FormatTime(std::string_view seconds);
// Days, hours and minutes without seconds (1天1小时); below a minute the seconds.
std::string convertTimeForm(double seconds);

// Rounds toward zero.
long long floatToInt(double x);

}  // namespace harbor
