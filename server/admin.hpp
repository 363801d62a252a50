#pragma once
// Operator commands of the same binary. There is no HTTP path for any of
// them: whoever may run the binary on the database may administer it.

#include <ostream>
#include <string>
#include <vector>

#include "server/store.hpp"

namespace sortie::server {

// Runs one operator command (its words after the program name, options
// removed) and returns the process exit code; messages go to `out` and `err`.
int run_admin_command(Store& store, const std::vector<std::string>& words, std::ostream& out, std::ostream& err);

// True for the words that name an operator command needing the database.
bool is_admin_command(const std::string& word);

}  // namespace sortie::server
