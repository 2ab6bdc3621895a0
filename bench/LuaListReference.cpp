#include "LuaListReference.h"

#include <lua.hpp>

#include <cstdio>

namespace VelaBench {
namespace {

// A list is a table of actions; each action's `run` follows the framework's run protocol: it
// returns 0 when done, or sets `isRunning` and returns a wait (-1: poll at the end of the frame).
// The runner polls a running action once per resume and follows a `Continue` ending to the next
// action; the last action's ending loops back to the first, as the framework benchmark's lists
// do with a `RunCutscene` ending pointing at themselves.
constexpr const char* kScript = R"lua(
local yield = coroutine.yield

local function instant(action)
    return 0
end

local function oneFrame(action)
    action.isRunning = not action.isRunning
    return action.isRunning and -1 or 0
end

function NewList()
    return {
        {run = instant, isRunning = false},
        {run = oneFrame, isRunning = false},
        {run = instant, isRunning = false},
        {run = oneFrame, isRunning = false},
    }
end

function RunList(list)
    while true do
        local i = 1
        local count = #list
        while i <= count do
            local action = list[i]
            action.isRunning = false
            local wait = action.run(action)
            while action.isRunning do
                yield(wait)
                wait = action.run(action)
            end
            i = i + 1
        end
    end
end
)lua";

bool Resume(lua_State* thread, lua_State* from, int arguments) {
    int results = 0;
    const int status = lua_resume(thread, from, arguments, &results);
    if (status != LUA_YIELD) {
        std::fprintf(stderr, "Lua list stopped: %s\n",
                     status == LUA_OK ? "it returned" : lua_tostring(thread, -1));
        return false;
    }
    lua_pop(thread, results);
    return true;
}

}  // namespace

LuaListReference::LuaListReference(int lists) : state_(luaL_newstate()) {
    luaL_openlibs(state_);
    if (luaL_dostring(state_, kScript) != LUA_OK) {
        std::fprintf(stderr, "Lua list script: %s\n", lua_tostring(state_, -1));
        return;
    }
    threads_.reserve(static_cast<size_t>(lists));
    for (int i = 0; i < lists; ++i) {
        lua_State* thread = lua_newthread(state_);
        // The registry keeps the thread alive; the main stack stays empty.
        luaL_ref(state_, LUA_REGISTRYINDEX);
        lua_getglobal(thread, "RunList");
        lua_getglobal(thread, "NewList");
        lua_call(thread, 0, 1);
        if (Resume(thread, state_, 1)) {
            threads_.push_back(thread);
        }
    }
}

LuaListReference::~LuaListReference() {
    lua_close(state_);
}

bool LuaListReference::Frame() {
    bool ok = true;
    for (lua_State* thread : threads_) {
        ok = Resume(thread, state_, 0) && ok;
    }
    return ok;
}

}  // namespace VelaBench
