#pragma once
#include <stdexcept>
#include <string>

namespace host {

// A problem in a layout file. The message names the file, the line (when known) and the problem:
// "MainScene.csb:12: unknown kind \"Buton\"".
class LayoutError : public std::runtime_error {
  public:
    LayoutError(const std::string& file, int line, const std::string& problem)
        : std::runtime_error(line > 0 ? file + ":" + std::to_string(line) + ": " + problem
                                      : file + ": " + problem) {}
};

}  // namespace host
