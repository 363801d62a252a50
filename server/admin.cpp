/*
 * Carries out one operator command straight against the store, taking the command's words and
 * giving back a process exit code. Each branch checks its words before it writes, so refused input
 * leaves the store unchanged. Exit code 2 means the words were malformed, 1 that the store's data
 * rules the request out, such as a gift code that exists already, and 0 that it was done. Results
 * go to one stream and refusals to the other.
 */
#include "server/admin.hpp"

#include <ctime>
#include <iomanip>

#include "server/text_rules.hpp"

namespace sortie::server {

namespace {

// Must list the same words as the branches of run_admin_command: a command missing here is not
// recognised by is_admin_command.
constexpr const char* kCommands[] = {"add-gift-code", "adjust", "set-switch", "set-version", "list-accounts"};

std::int64_t now() { return static_cast<std::int64_t>(std::time(nullptr)); }

// Returns 2 so that a branch can print its help and leave in one statement.
int usage(std::ostream& err, const char* text) {
    err << "usage: sortie-server " << text << "\n";
    return 2;
}

}  // namespace

bool is_admin_command(const std::string& word) {
    for (const char* c : kCommands)
        if (word == c) return true;
    return false;
}

// The words must hold at least the command itself, since at(0) throws on an empty list.
int run_admin_command(Store& store, const std::vector<std::string>& w, std::ostream& out, std::ostream& err) {
    const std::string& cmd = w.at(0);

    if (cmd == "add-gift-code") {
        if (w.size() != 4) return usage(err, "add-gift-code CODE COINS USES");
        auto coins = parse_whole(w[2]);
        auto uses = parse_whole(w[3]);
        if (!valid_gift_code(w[1])) {
            err << "a gift code is 1 to 32 letters, digits, '_' or '-'\n";
            return 2;
        }
        // The game reads 0 as "wrong code" and 2 and -4 as "do nothing".
        if (!coins || *coins <= 0 || *coins == 2) {
            err << "COINS must be a whole number above 0 and not 2\n";
            return 2;
        }
        if (!uses || *uses <= 0) {
            err << "USES must be a whole number above 0\n";
            return 2;
        }
        // False means the code is taken; the existing one is reported, not topped up.
        if (!store.add_gift_code(w[1], *coins, *uses, now())) {
            err << "gift code " << w[1] << " exists already\n";
            return 1;
        }
        out << "gift code " << w[1] << ": " << *coins << " coins, " << *uses << " uses\n";
        return 0;
    }

    if (cmd == "adjust") {
        const char* help = "adjust USER_ID credit AMOUNT | debit AMOUNT | reset-score | reset-all | restore";
        if (w.size() < 3) return usage(err, help);
        auto id = parse_whole(w[1]);
        // The id is tested first, so a word that is no number ends here without being
        // dereferenced.
        if (!id || !store.account_by_id(*id)) {
            err << "no account with user id " << w[1] << "\n";
            return 1;
        }
        const std::string& kind = w[2];
        // Set on each path that reaches order_adjustment; the other paths return first.
        AdjustmentKind k;
        std::int64_t amount = 0;
        if (kind == "credit" || kind == "debit") {
            // A missing or surplus word gives an empty amount, so it meets the same refusal as 0
            // or -5. The direction lies in the kind: taking 5 is "debit 5".
            auto a = w.size() == 4 ? parse_whole(w[3]) : std::nullopt;
            if (!a || *a <= 0) {
                err << "AMOUNT must be a whole number above 0\n";
                return 2;
            }
            k = kind == "credit" ? AdjustmentKind::credit : AdjustmentKind::debit;
            amount = *a;
        } else if (kind == "reset-score" && w.size() == 3) {
            k = AdjustmentKind::reset_score;
        } else if (kind == "reset-all" && w.size() == 3) {
            k = AdjustmentKind::reset_all;
        } else if (kind == "restore" && w.size() == 3) {
            k = AdjustmentKind::restore;
        } else {
            return usage(err, help);
        }
        const std::int64_t n = store.order_adjustment(*id, k, amount, now());
        out << "adjustment " << n << " ordered for user " << *id
            << "; the game applies it the next time it loads the account\n";
        if (k == AdjustmentKind::reset_score) out << "note: a device applies a best-score reset only once, ever\n";
        return 0;
    }

    if (cmd == "set-switch") {
        if (w.size() != 2 || (w[1] != "on" && w[1] != "off")) return usage(err, "set-switch on|off");
        store.put_setting("remote_switch", w[1]);
        out << "remote switch: " << w[1] << "\n";
        return 0;
    }

    if (cmd == "set-version") {
        auto v = w.size() == 2 ? parse_whole(w[1]) : std::nullopt;
        if (!v || *v < 0) return usage(err, "set-version NUMBER");
        // Stores the parsed number written out again, not the word as typed. 0 is accepted.
        store.put_setting("latest_version", std::to_string(*v));
        out << "latest version: " << *v << "\n";
        return 0;
    }

    if (cmd == "list-accounts") {
        // setw holds for one item only, so each column repeats it, and these widths must match
        // those of the rows below. A longer value is not cut but pushes its row to the right.
        out << std::left << std::setw(10) << "user id" << std::setw(17) << "name" << std::setw(12) << "coins"
            << std::setw(12) << "score" << std::setw(7) << "stars" << std::setw(6) << "base" << std::setw(9)
            << "defence" << "courage\n";
        for (const Account& a : store.all_accounts())
            out << std::left << std::setw(10) << a.id << std::setw(17) << (a.name.empty() ? "-" : a.name)
                << std::setw(12) << a.coins << std::setw(12) << a.score << std::setw(7) << a.stars << std::setw(6)
                << a.level_city << std::setw(9) << a.defense_medals << a.courage_medals << "\n";
        return 0;
    }

    err << "unknown command " << cmd << "\n";
    return 2;
}

}  // namespace sortie::server
