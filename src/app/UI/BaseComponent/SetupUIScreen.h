#pragma once

namespace harbor {

// A screen that its opener fills by setupUI() once it has been added or presented.
class SetupUIScreen {
  public:
    virtual ~SetupUIScreen() = default;
    virtual void setupUI() = 0;
};

}  // namespace harbor
