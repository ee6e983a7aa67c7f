#pragma once
// PictureCompositionError: a picture composition that cannot be drawn. what() reads
// "levels/00007.json: ref_picture.layers[1].size: must lie between 0 and 1"; the three parts are
// kept apart for reports that place the file themselves.
#include <stdexcept>
#include <string>

namespace cook {

class PictureCompositionError : public std::runtime_error {
public:
    PictureCompositionError(std::string file, std::string field, std::string problem)
        : std::runtime_error(file + ": " + field + ": " + problem),
          file_(std::move(file)),
          field_(std::move(field)),
          problem_(std::move(problem)) {}

    const std::string& File() const { return file_; }
    const std::string& Field() const { return field_; }  // "ref_picture.layers[1].size"
    const std::string& Problem() const { return problem_; }

private:
    std::string file_;
    std::string field_;
    std::string problem_;
};

}  // namespace cook
