#pragma once
// SerializationException: a table file could not be read (a read ran past the end of its data, or
// the file breaks a rule of the table format). The text says what and where.
#include <stdexcept>
#include <string>

namespace game::cfg {

class SerializationException : public std::runtime_error {
public:
    explicit SerializationException(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace game::cfg
