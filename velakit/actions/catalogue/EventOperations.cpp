/*
 * Keeps one process-wide table from names to callables, filled by registration and read by lookup.
 */
#include "velakit/actions/catalogue/EventOperations.h"

#include <map>

namespace Vela {

namespace {

// Built on first use, so registering during static initialisation works.
std::map<std::string, EventOperations::Operation, std::less<>>& Table() {
    static std::map<std::string, EventOperations::Operation, std::less<>> table;
    return table;
}

}  // namespace

void EventOperations::Register(const std::string& name, Operation operation) {
    Table()[name] = std::move(operation);
}

void EventOperations::Unregister(const std::string& name) {
    Table().erase(name);
}

// The pointer leads into the table: unregistering that name leaves it dangling.
const EventOperations::Operation* EventOperations::Find(std::string_view name) {
    auto found = Table().find(name);
    return found == Table().end() ? nullptr : &found->second;
}

}  // namespace Vela
