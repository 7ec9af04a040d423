#pragma once
#include <cstddef>

namespace harbor {

// The start-up load of every table: creates the table managers and runs their readers in the
// fixed start-up order (ground and building tables first: the login snapshot needs them). Called
// once by the player state root before any state manager exists. A second call asserts, since
// every manager can be created only once.
void loadAllConfigSheets();

// Destroys the table managers that exist, in the reverse order. Tests only: the running app keeps
// its tables until it ends.
void destroyAllConfigSheets();

// The same load one step at a time: one manager and its readers per step, in start-up order.
// Tools that exercise a single table use these; the start-up load never does.
size_t configSheetStepCount();
void loadConfigSheetStep(size_t index);
// Destroys the step's manager when it exists.
void destroyConfigSheetStep(size_t index);

}  // namespace harbor
