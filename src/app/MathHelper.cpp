/*
 * Draws a whole number by shifting a host draw onto the range's start.
 */
#include "app/MathHelper.h"

#include "host/Random.h"

namespace harbor {

int randomBetween(int a, int b) {
    return a - 1 + host::Random::getInstance().next(b - a + 1);
}

}  // namespace harbor
