// Adding to entity classes what their spawn code reads: the keys that their
// comments leave out, and the defaults the code gives.
#pragma once

#include <string>
#include <vector>

#include "code/spawn_code.h"
#include "core/model.h"

namespace quarlin {

/// Adds to `entityClass` what its spawn code reads (`code`). A key that the
/// class documents (its name compared without regard to case) gets the
/// code's default where it states none; where it states another one, the
/// code's default is written, and its description ends in " (the code's
/// default is 400)". After the documented keys comes each key that the
/// code reads and the class does not document, in the order the code reads
/// them, with its type (a boolean as the choices 0 and 1), the code's
/// default and the description "(read by SP_func_door in g_mover.c)".
void addCodeKeys(EntityClass& entityClass, const ClassCode& code);

/// The class of a spawn table that no comment documents, `found`: a brush
/// class when its code makes its `model` its brush model, else a point class
/// of 16 units each way; its keys are those its code reads, and its
/// description says where it is spawned.
EntityClass classOfCode(const UndocumentedClass& found);

/// The names of the keys of `entityClass`, in their order.
std::vector<std::string> keyNamesOf(const EntityClass& entityClass);

}  // namespace quarlin
