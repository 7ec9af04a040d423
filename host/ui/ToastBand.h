#pragma once
#include <memory>
#include <string>

namespace host {

class Node;

// The look of a toast: its text, white, on a dark translucent band centred on the upper third of
// the design area. It fades in, stays, fades out and removes itself.
class ToastBand {
  public:
    // Above every presented layer (ScreenStack::PRESENTED_Z).
    static constexpr int TOAST_Z = 20000;
    static constexpr double FADE_SECONDS = 0.2;
    static constexpr double SHOWN_SECONDS = 2.0;  // fades included
    static constexpr const char* NAME = "_toastBand";
    static constexpr const char* TEXT_NAME = "_toastText";

    // A band for `text` to be added to the running scene; its actions run once it enters.
    static std::shared_ptr<Node> create(const std::string& text);
};

}  // namespace host
