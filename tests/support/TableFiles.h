#pragma once
#include "runner/TableFiles.h"

namespace testing_world {

using runner::kTableRowWidths;

}  // namespace testing_world
