#pragma once
namespace sortie {
// Registers every object type of the game (each subsystem adds its own).
void register_all_types();
}
