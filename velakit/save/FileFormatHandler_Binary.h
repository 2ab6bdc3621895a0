#pragma once
// The Binary save format: the record in our own fixed-schema bytes (see detail/BinaryLayout.h),
// as standard Base64 text. Method name "Binary", extension ".save".

#include "velakit/save/iFileFormatHandler.h"

namespace Vela {

class FileFormatHandler_Binary final : public iFileFormatHandler {
public:
    std::string GetSaveMethod() const override { return "Binary"; }
    std::string GetSaveExtension() const override { return ".save"; }

    std::string Write(const RecordRef& record) const override;
    std::string Read(std::string_view text, const RecordRef& record) const override;
};

}  // namespace Vela
