#pragma once
// The three save formats, for tests that run a case in each.

#include <memory>
#include <vector>

#include "velakit/save/FileFormatHandler_Binary.h"
#include "velakit/save/FileFormatHandler_Json.h"
#include "velakit/save/FileFormatHandler_Xml.h"

namespace VelaTest {

/// Binary, Json and XML, in that order.
inline std::vector<std::unique_ptr<Vela::iFileFormatHandler>> AllFormats() {
    std::vector<std::unique_ptr<Vela::iFileFormatHandler>> formats;
    formats.push_back(std::make_unique<Vela::FileFormatHandler_Binary>());
    formats.push_back(std::make_unique<Vela::FileFormatHandler_Json>());
    formats.push_back(std::make_unique<Vela::FileFormatHandler_Xml>());
    return formats;
}

}  // namespace VelaTest
