#pragma once
// The yardstick for the framework's running lists: the same list logic written as Lua 5.4
// coroutines, one per list, resumed from C once a frame. It is what a game developer would
// write instead of the list engine, so the list engine has to beat it by a clear margin.

#include <cstddef>
#include <vector>

struct lua_State;

namespace VelaBench {

class LuaListReference {
public:
    /// `lists` coroutines, each stepping through instant and one-frame actions in a loop, started
    /// up to their first wait.
    explicit LuaListReference(int lists);
    ~LuaListReference();
    LuaListReference(const LuaListReference&) = delete;
    LuaListReference& operator=(const LuaListReference&) = delete;

    /// Resumes every list once, as the end of a frame does; false if a list failed.
    bool Frame();
    /// The lists still waiting (all of them, unless one failed).
    size_t Waiting() const { return threads_.size(); }

private:
    lua_State* state_ = nullptr;
    std::vector<lua_State*> threads_;
};

}  // namespace VelaBench
