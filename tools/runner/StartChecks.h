#pragma once
#include <string>

#include "runner/HostServices.h"

namespace runner {

// Checks made before a run, so that a bad folder stops harbor at once with one line naming it,
// instead of a failed step later. Each returns "" or that line (without the "harbor: ").

// The writable folder can be created and written to; nothing in it is changed.
std::string checkWritableFolder(const std::string& dir);
// The folder of the packaged tables exists (`option` names it in the line).
std::string checkTablesFolder(const std::string& dir, const std::string& option = "--tables");
// Every table file the start-up reads, from the copy the client would read, is there and not
// empty.
std::string checkTableFiles(const HostSettings& settings);

}  // namespace runner
