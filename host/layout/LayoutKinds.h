#pragma once
#include <concepts>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace host {

class LayoutProperties;
class Node;

// The node and widget kinds a layout file may hold: kind name -> how to make one and how to apply
// the kind's own properties. The properties every node has (name, tag, geometry, look, children)
// are applied by the loader before the kind's own.
class LayoutKinds {
  public:
    struct Kind {
        std::function<std::shared_ptr<Node>()> create;
        // Reads the kind's own properties from the node's object; may be empty.
        std::function<void(Node&, LayoutProperties&)> apply;
        // Where the node's children go (a scroll view's inner container); empty: the node itself.
        std::function<Node&(Node&)> childParent;
    };

    static LayoutKinds& getInstance();

    // Adds or replaces a kind.
    void add(const std::string& name, Kind kind);
    const Kind* find(const std::string& name) const;
    std::vector<std::string> names() const;

    // A kind made by T::create() (or T's constructor when it has no factory of its own: the one it
    // inherits would make a base) whose own properties `apply` reads from a T.
    template <typename T>
    static Kind of(std::function<void(T&, LayoutProperties&)> apply = nullptr) {
        Kind kind;
        kind.create = [] {
            if constexpr (requires {
                              { T::create() } -> std::convertible_to<std::shared_ptr<T>>;
                          })
                return std::shared_ptr<Node>(T::create());
            else
                return std::shared_ptr<Node>(std::make_shared<T>());
        };
        if (apply)
            kind.apply = [apply](Node& node, LayoutProperties& props) {
                apply(static_cast<T&>(node), props);
            };
        return kind;
    }

  private:
    LayoutKinds();
    std::map<std::string, Kind> kinds_;
};

}  // namespace host
