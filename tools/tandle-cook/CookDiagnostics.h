#pragma once
// CookDiagnostics: the errors found while reading and checking the content. Each names its file and
// the line (when known) or the field: "levels/00003.json:5: readings[1] ...".
#include <cstddef>
#include <string>
#include <vector>

class CookDiagnostics {
public:
    void Error(const std::string& file, std::size_t line, const std::string& message);  // line 0: unknown
    bool HasErrors() const { return !errors_.empty(); }
    const std::vector<std::string>& Errors() const { return errors_; }
    void Print() const;  // to stderr, one per line

private:
    std::vector<std::string> errors_;
};
