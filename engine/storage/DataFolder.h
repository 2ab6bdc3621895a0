#pragma once
// Where an application keeps the player's saves and preferences.

#include <filesystem>
#include <string_view>

namespace Engine {

class DataFolder {
public:
    /// The platform's per-user data folder for the application: $XDG_DATA_HOME/<app>, else
    /// ~/.local/share/<app>, else <app>-data in the working folder.
    static std::filesystem::path Default(std::string_view appName);
    /// The running runtime's data folder (its configured one); empty without a runtime or when
    /// it was given none.
    static std::filesystem::path Current();
};

}  // namespace Engine
