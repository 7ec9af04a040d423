#pragma once

namespace harbor {

// The one live object of a class that others reach by getInstance() while it exists, such as an
// open screen: it becomes the instance when constructed and stops being it when destroyed.
template <class T>
class LiveInstance {
  public:
    // The live object, or nullptr.
    static T* getInstance() { return static_cast<T*>(_live); }

    LiveInstance(const LiveInstance&) = delete;
    LiveInstance& operator=(const LiveInstance&) = delete;

  protected:
    LiveInstance() { _live = this; }
    ~LiveInstance() { leaveInstance(); }
    // Stops being the instance while still alive: a closed screen may outlive its closing call.
    void leaveInstance() {
        if (_live == this) _live = nullptr;
    }

  private:
    // Kept as the base: the object is whole only once its constructor has returned.
    inline static LiveInstance* _live = nullptr;
};

}  // namespace harbor
