#pragma once

namespace sortie {

// The battlefield's object types: the terrain (combat's) and the targets.
void register_battlefield_types();

}  // namespace sortie
