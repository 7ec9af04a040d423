#pragma once
#include <concepts>
#include <string>
#include <type_traits>
#include <utility>

namespace harbor {

// The layout file of one view class, declared on that class:
//
//     static inline ResourceFilename<MailsLayer> RESOURCE_FILENAME{"MailsLayer.csb"};
//
// The owner in the type keeps a subclass from loading its base's layout: a class that declares
// none sees its base's member, whose owner is not the class itself, and gets no layout. A creator
// may assign another name just before create(); the name in force at construction is loaded.
template <typename Owner>
class ResourceFilename {
  public:
    using owner_type = Owner;

    ResourceFilename(std::string name) : name_(std::move(name)) {}
    ResourceFilename& operator=(std::string name) {
        name_ = std::move(name);
        return *this;
    }

    const std::string& str() const { return name_; }
    operator const std::string&() const { return name_; }

  private:
    std::string name_;
};

// The layout file that `T` itself declares, or nullptr when it declares none (or an empty one).
template <typename T>
const std::string* ownResourceFilename() {
    if constexpr (requires { T::RESOURCE_FILENAME; }) {
        using Declared = std::remove_cvref_t<decltype(T::RESOURCE_FILENAME)>;
        static_assert(
            requires { typename Declared::owner_type; },
            "RESOURCE_FILENAME must be a harbor::ResourceFilename<ItsClass>");
        if constexpr (std::same_as<typename Declared::owner_type, T>) {
            const std::string& name = T::RESOURCE_FILENAME.str();
            return name.empty() ? nullptr : &name;
        }
    }
    return nullptr;
}

}  // namespace harbor
