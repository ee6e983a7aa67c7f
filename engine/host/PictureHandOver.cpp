/*
 * Reports the picture as kept in place, touching neither argument.
 */
#include "engine/host/PictureHandOver.h"

namespace engine {

PictureHandOver::Outcome PictureHandOver::HandOver(const std::string&, std::string&) { return Outcome::KeptInPlace; }

}  // namespace engine
