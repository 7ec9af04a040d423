/*
 * Formats amounts and durations as the text shown to players and written to logs. numberText is
 * the base: the amount and duration formatters pass their numbers through it, so whole values
 * appear without a decimal point everywhere. The unit-based duration formatters split the seconds
 * with splitDuration and then choose which units to show, while the clock form does its own
 * division and pads with twoDigits. Casts from double to integer that could overflow go through
 * wholePart.
 */
#include "app/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "host/Log.h"

namespace harbor {

namespace {

// The whole part of v as an integer, saturating instead of overflowing; NaN gives 0.
long long wholePart(double v) {
    if (std::isnan(v)) return 0;
    // Slightly below the largest long long, about 9.223e18, so that the casts stay defined;
    // casting a double out of range is undefined behaviour.
    constexpr double limit = 9.2e18;
    if (v >= limit) return static_cast<long long>(limit);
    if (v <= -limit) return -static_cast<long long>(limit);
    return static_cast<long long>(v);
}

struct Duration {
    double seconds;  // keeps the fraction
    long long minutes, hours, days;
};

// Each unit is taken from the full total and then wrapped, except days. 90061 seconds give 1501
// minutes, wrapped to 1, 25 hours, wrapped to 1, and 1 day, with 1 second left over.
Duration splitDuration(double s) {
    return {std::fmod(s, 60.0), wholePart(std::floor(s / 60)) % 60, wholePart(std::floor(s / 3600)) % 24,
            wholePart(std::floor(s / 86400))};
}

// 14 significant digits written out in plain decimals, never with an exponent (1.5e-7 is
// 0.00000015), without trailing zeros.
std::string plainDecimal(double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.13e", value);  // d.ddddddddddddde+x: the 14 digits rounded
    std::string text(buf);
    const size_t e = text.find('e');
    const int exponent = std::stoi(text.substr(e + 1));
    const bool negative = text[0] == '-';
    std::string digits;
    for (size_t i = negative ? 1 : 0; i < e; ++i)
        if (text[i] != '.') digits.push_back(text[i]);
    // The point goes after digit (exponent + 1), padding with zeros on either side.
    const int pointAt = exponent + 1;
    std::string whole, fraction;
    // 1.5e-7 has its point at -6, so six zeros go in front of the digits 15.
    if (pointAt <= 0) {
        whole = "0";
        fraction = std::string(static_cast<size_t>(-pointAt), '0') + digits;
    } else if (pointAt >= static_cast<int>(digits.size())) {
        // With the point at or past the 14th digit no fraction is left: 123456789012345.5 is
        // rounded to 14 digits and padded with one zero, giving 123456789012350.
        whole = digits + std::string(static_cast<size_t>(pointAt) - digits.size(), '0');
    } else {
        whole = digits.substr(0, static_cast<size_t>(pointAt));
        fraction = digits.substr(static_cast<size_t>(pointAt));
    }
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    std::string out = negative ? "-" : "";
    out += whole;
    if (!fraction.empty()) out += "." + fraction;
    return out == "-0" ? "0" : out;
}

std::string twoDigits(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld", wholePart(v));
    return buf;
}

}  // namespace

// Rounding hides the noise of binary fractions: 0.1 + 0.2 gives 0.3. NaN and infinity are answered
// first, because the steps below assume a finite value.
std::string numberText(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char buf[64];
    if (value == std::floor(value)) {
        // Exactly representable as long long in this range; beyond it the integer digits in full.
        if (std::fabs(value) < 9.2e18) return std::to_string(static_cast<long long>(value));
        std::snprintf(buf, sizeof buf, "%.0f", value);
        return buf;
    }
    return plainDecimal(value);
}

// Rounds down, never up: 12345 gives 12K and 999999 gives 999K, while 1000000 reaches k = 1000 and
// becomes 1M. Values below 10000, negative ones included, are written in full.
std::string FormatCountText(double n) {
    if (n >= 10000) {
        double k = std::floor(n / 1000);
        if (k >= 1000) return numberText(std::floor(k / 1000)) + "M";
        return numberText(k) + "K";
    }
    return numberText(n);
}

std::string shortenNumberToKM(double n) {
    double a = std::fabs(n);
    // The sign is put aside so that the floor works on the size and rounds toward zero: -20000
    // gives -19K, where flooring the negative quotient would give -20K.
    double sign = n < 0 ? -1 : 1;
    std::string result;
    // The limits themselves belong to the smaller form: 10240 stays 10240, and 1048576 gives
    // 1024K.
    if (a > 1048576)
        result = numberText(std::floor(a / 1048576) * sign) + "M";
    else if (a > 1024 * 10)
        result = numberText(std::floor(a / 1024) * sign) + "K";
    else
        result = numberText(n);
    host::log("shortenNumberToKM n = " + numberText(n) + ", result = " + result);
    return result;
}

// Zero seconds give an empty text, as no unit is above zero. A fraction is kept in the seconds, so
// 61.5 ends in 1.5.
std::string formatTimeToFull(double seconds) {
    Duration d = splitDuration(seconds);
    std::string out;
    if (d.days > 0) out += std::to_string(d.days) + "天";
    if (d.hours > 0) out += std::to_string(d.hours) + "小时";
    if (d.minutes > 0) out += std::to_string(d.minutes) + "分钟";
    if (d.seconds > 0) out += numberText(d.seconds) + "秒";
    return out;
}

std::string formatTimeToShort(double seconds) {
    Duration d = splitDuration(seconds);
    if (d.days > 0) return std::to_string(d.days) + "天";
    if (d.hours > 0) return std::to_string(d.hours) + "小时";
    if (d.minutes > 0) return std::to_string(d.minutes) + "分钟";
    return numberText(d.seconds) + "秒";
}

// Hours take the whole quotient, so 360000 seconds read 100:00:00. Fractions of a second are cut,
// not rounded: 59.9 reads 00:00:59.
std::string G_FormatTime(double s) {
    double h = std::floor(s / 3600);
    double m = std::floor((s - 3600 * h) / 60);
    double sec = s - 3600 * h - 60 * m;
    return twoDigits(h) + ":" + twoDigits(m) + ":" + twoDigits(sec);
}

std::string G_FormatTime(std::string_view seconds) {
    while (!seconds.empty() && seconds.front() == ' ') seconds.remove_prefix(1);
    while (!seconds.empty() && seconds.back() == ' ') seconds.remove_suffix(1);
    double value = 0;
    auto [end, ec] = std::from_chars(seconds.data(), seconds.data() + seconds.size(), value);
    // Trailing characters, empty text and infinity all fall back to 0, so the result is then
    // 00:00:00.
    if (ec != std::errc() || end != seconds.data() + seconds.size() || !std::isfinite(value)) value = 0;
    return G_FormatTime(value);
}

std::string convertTimeForm(double t) {
    if (t < 60) return numberText(t) + "秒";
    Duration d = splitDuration(t);
    std::string out;
    if (d.days > 0) out += std::to_string(d.days) + "天";
    if (d.hours > 0) out += std::to_string(d.hours) + "小时";
    // Minutes are left out once there is a day: 90061 seconds give days and hours only, while 3661
    // give hours and minutes.
    if (d.minutes > 0 && d.days == 0) out += std::to_string(d.minutes) + "分";
    return out;
}

// Also gives 0 for NaN and stops at 9.2e18 in either direction instead of overflowing.
long long floatToInt(double x) {
    return wholePart(x);
}

}  // namespace harbor
