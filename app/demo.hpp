#pragma once
namespace sortie {
// The engine showcase room's types: a jet crossing the sky with a smoke
// trail, a tank rolling over the ground, drifting clouds.
void register_demo_types();
}
