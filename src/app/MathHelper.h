#pragma once
#include <algorithm>
#include <cmath>
#include <iterator>

namespace harbor {

// Point helpers for anything with x and y.

// Angle of the vector from p1 to p2 in degrees, -180 to 180.
template <typename P>
double calcAngle(const P& p1, const P& p2) {
    return std::atan2(static_cast<double>(p2.y - p1.y), static_cast<double>(p2.x - p1.x)) * 180.0 / M_PI;
}

template <typename P>
double calcDistanceSquare(const P& p1, const P& p2) {
    double dx = p2.x - p1.x, dy = p2.y - p1.y;
    return dx * dx + dy * dy;
}

template <typename P>
double calcDistance(const P& p1, const P& p2) {
    return std::sqrt(calcDistanceSquare(p1, p2));
}

template <typename P>
double calcDistanceBetweenTwoPt(const P& p1, const P& p2) {
    return calcDistance(p1, p2);
}

template <typename List, typename Value>
bool isTableContainValue(const List& list, const Value& value) {
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}

}  // namespace harbor

namespace harbor {

// A whole number from a to b, both included, from the host's random source.
int randomBetween(int a, int b);

}  // namespace harbor
