/*
 * Runs loadSheetStep() under the guard, so its exceptions are logged, not propagated.
 */
#include "EntryGuard.h"
#include "app/GlobalFunction.h"
#include "main.h"

namespace harbor {

void LoadSheetScript() {
    runEntryGuarded("LoadSheetScript", [] { loadSheetStep(); });
}

}  // namespace harbor
