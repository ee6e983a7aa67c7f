#pragma once
// The plain class name of a type (no namespaces, no template arguments' namespaces stripped).
#include <string>
#include <typeinfo>

namespace engine {

std::string DemangledTypeName(const std::type_info& type);  // "game::GameManager" -> "GameManager"

template <class T>
const std::string& TypeName() {
    static const std::string name = DemangledTypeName(typeid(T));
    return name;
}

}  // namespace engine
