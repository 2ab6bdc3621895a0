#pragma once
// The XML save format: UTF-8 XML with the field names as element names (see
// detail/XmlWriter.h). Method name "XML", extension ".savx".

#include "velakit/save/iFileFormatHandler.h"

namespace Vela {

class FileFormatHandler_Xml final : public iFileFormatHandler {
public:
    std::string GetSaveMethod() const override { return "XML"; }
    std::string GetSaveExtension() const override { return ".savx"; }

    std::string Write(const RecordRef& record) const override;
    std::string Read(std::string_view text, const RecordRef& record) const override;
};

}  // namespace Vela
