#pragma once
// PictureCompositionError: a picture composition that cannot be drawn. The message names the source
// file and the field ("content/levels/00007.json: ref_picture.layers[1].size: ...").
#include <stdexcept>
#include <string>

namespace cook {

class PictureCompositionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace cook
