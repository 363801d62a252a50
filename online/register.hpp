#pragma once

namespace sortie {

// Online play's object types: the account and its check, registration and
// first name, the account load, the profile header, the name keyboard and
// rename, the avatar room, and the hub's set-out.
void register_online_types();

}  // namespace sortie
