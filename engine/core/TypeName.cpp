/*
 * Demangles a type's name and cuts off the qualifiers that stand outside template brackets; when
 * demangling fails, the raw name is cut instead.
 */
#include "engine/core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

std::string DemangledTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so the pointer's deleter is free, not
    // delete.
    std::unique_ptr<char, void (*)(void*)> raw(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                               std::free);
    std::string name = (status == 0 && raw) ? raw.get() : type.name();
    // Keep the last name outside any template argument list.
    int depth = 0;
    // For "a::B<c::D>" start becomes 3; the inner "::" is at depth 1 and passed over, giving
    // "B<c::D>".
    std::size_t start = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '<') ++depth;
        else if (name[i] == '>') --depth;
        else if (depth == 0 && name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':') start = i + 2;
    }
    return name.substr(start);
}

}  // namespace engine
