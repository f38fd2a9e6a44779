#include "ent_reader.h"

#include <stdexcept>

namespace quarlin {

std::vector<EntityClass> readEnt(std::FILE*) {
    throw std::runtime_error("ENT input is not available yet");
}

}  // namespace quarlin
