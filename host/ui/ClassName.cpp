/*
 * Demangles the name of the node's dynamic type through the C++ ABI and cuts off its namespaces,
 * keeping the mangled name when demangling fails.
 */
#include "host/ui/ClassName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "host/scene/Node.h"

namespace host {

std::string classNameOf(const Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence the release through free.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // Drop the namespaces, but not a "::" inside template arguments.
    size_t cut = 0;
    int depth = 0;
    // For "a::Box<b::C>" the first "::" sets the cut to 3 and the inner one lies at depth 1, which
    // leaves "Box<b::C>".
    for (size_t i = 0; i + 1 < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        if (name[i] == '>') --depth;
        if (depth == 0 && name[i] == ':' && name[i + 1] == ':') cut = i + 2;
    }
    return name.substr(cut);
}

}  // namespace host
