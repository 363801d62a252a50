#include "app/register.hpp"

#include "app/demo.hpp"
#include "shell/register.hpp"

namespace sortie {

void register_all_types() {
    register_demo_types();
    register_shell_types();
    register_shell_globals();
}

}  // namespace sortie
