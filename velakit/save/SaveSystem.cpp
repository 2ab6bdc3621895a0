#include "velakit/save/SaveSystem.h"

#include <utility>

#include "velakit/save/FileFormatHandler_Binary.h"

namespace Vela {
namespace {

std::shared_ptr<const iFileFormatHandler>& FileFormatOverride() {
    static std::shared_ptr<const iFileFormatHandler> handler;
    return handler;
}

std::shared_ptr<const iFileFormatHandler>& OptionsFileFormatOverride() {
    static std::shared_ptr<const iFileFormatHandler> handler;
    return handler;
}

}  // namespace

std::shared_ptr<const iFileFormatHandler> SaveSystem::FileFormatHandler() {
    if (const auto& chosen = FileFormatOverride()) {
        return chosen;
    }
    static const auto binary = std::make_shared<const FileFormatHandler_Binary>();
    return binary;
}

void SaveSystem::SetFileFormatHandler(std::shared_ptr<const iFileFormatHandler> handler) {
    FileFormatOverride() = std::move(handler);
}

std::shared_ptr<const iFileFormatHandler> SaveSystem::OptionsFileFormatHandler() {
    if (const auto& chosen = OptionsFileFormatOverride()) {
        return chosen;
    }
    return FileFormatHandler();
}

void SaveSystem::SetOptionsFileFormatHandler(std::shared_ptr<const iFileFormatHandler> handler) {
    OptionsFileFormatOverride() = std::move(handler);
}

}  // namespace Vela
