#pragma once

namespace harbor {

// The one live object of a class that others reach by getInstance() while it exists, such as an
// open screen: it becomes the instance when constructed and stops being it when destroyed.
template <class T>
class LiveInstance {
  public:
    // The live object, or nullptr.
    static T* getInstance() { return _live; }

    LiveInstance(const LiveInstance&) = delete;
    LiveInstance& operator=(const LiveInstance&) = delete;

  protected:
    LiveInstance() { _live = static_cast<T*>(this); }
    ~LiveInstance() {
        if (_live == static_cast<T*>(this)) _live = nullptr;
    }

  private:
    inline static T* _live = nullptr;
};

}  // namespace harbor
