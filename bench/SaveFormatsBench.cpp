// Saving and loading a large game in each save format: 1,000 global variables, a player with 200
// inventory items and 50 visited scenes of 200 remembered objects each (a transform record and a
// hotspot record per object), as the save file's text. Beside the Json and XML figures, the
// bare libraries under them dump and parse the same documents, built once from our own texts,
// so the two differ only by what our archives add. Goals: Json and XML within 1.5x of their
// library, Binary at least 5x faster than Json, and every save or load within 16 ms.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "bench/LargeSaveState.h"
#include "engine/core/Log.h"
#include "velakit/save/FileFormatHandler_Binary.h"
#include "velakit/save/FileFormatHandler_Json.h"
#include "velakit/save/FileFormatHandler_Xml.h"
#include "velakit/save/RememberData.h"
#include "velakit/save/SaveData.h"
#include "velakit/save/SaveFileText.h"
#include "velakit/save/SingleLevelData.h"

namespace {

using Vela::iFileFormatHandler;
using VelaBench::kScenes;
using VelaBench::LargeState;
using VelaBench::MakeState;
using VelaBench::WarmHeap;

enum class Format { Binary, Json, Xml };

const iFileFormatHandler& Handler(Format format) {
    static const Vela::FileFormatHandler_Binary binary;
    static const Vela::FileFormatHandler_Json json;
    static const Vela::FileFormatHandler_Xml xml;
    switch (format) {
        case Format::Binary:
            return binary;
        case Format::Json:
            return json;
        case Format::Xml:
            break;
    }
    return xml;
}

// The state and its file text in each format, made once.
struct Prepared {
    LargeState state;
    std::string file;
};

const Prepared& PreparedFor(Format format) {
    static std::unique_ptr<Prepared> prepared[3];
    std::unique_ptr<Prepared>& slot = prepared[static_cast<int>(format)];
    if (!slot) {
        Engine::Log::SetStderrLevel(Engine::LogSeverity::Error);
        WarmHeap();
        const iFileFormatHandler& handler = Handler(format);
        slot = std::make_unique<Prepared>();
        slot->state = MakeState(handler);
        slot->file = Vela::SaveFileText::Create(slot->state.save, slot->state.levels, handler);
    }
    return *slot;
}

void BM_SaveLargeState(benchmark::State& state, Format format) {
    const Prepared& prepared = PreparedFor(format);
    const iFileFormatHandler& handler = Handler(format);
    for (auto _ : state) {
        std::string file =
            Vela::SaveFileText::Create(prepared.state.save, prepared.state.levels, handler);
        benchmark::DoNotOptimize(file.data());
    }
    state.counters["bytes"] = static_cast<double>(prepared.file.size());
}

void BM_LoadLargeState(benchmark::State& state, Format format) {
    const Prepared& prepared = PreparedFor(format);
    const iFileFormatHandler& handler = Handler(format);
    for (auto _ : state) {
        auto save = Vela::SaveFileText::ExtractMainData(prepared.file, handler);
        auto levels = Vela::SaveFileText::ExtractSceneData(prepared.file, handler);
        if (!save || !levels || levels->size() != kScenes) {
            state.SkipWithError("the large state did not read back");
            return;
        }
        benchmark::DoNotOptimize(save->mainData.runtimeVariablesData.data());
    }
    state.counters["bytes"] = static_cast<double>(prepared.file.size());
}

// The archive's share of a save and a load: the same records to and from the texts of the
// file's two parts, without joining them into one file or cutting them out of it, the work
// that the library figures below stand beside.
void BM_WriteLargeStateParts(benchmark::State& state, Format format) {
    const Prepared& prepared = PreparedFor(format);
    const iFileFormatHandler& handler = Handler(format);
    for (auto _ : state) {
        std::string main = handler.SerializeObject(prepared.state.save);
        std::string scenes = handler.SerializeAllRoomData(prepared.state.levels);
        benchmark::DoNotOptimize(main.data());
        benchmark::DoNotOptimize(scenes.data());
    }
}

void BM_ReadLargeStateParts(benchmark::State& state, Format format) {
    const Prepared& prepared = PreparedFor(format);
    const iFileFormatHandler& handler = Handler(format);
    const std::string method = handler.GetSaveMethod();
    const std::string main = Vela::SaveFileText::MainPart(prepared.file).substr(method.size());
    const std::string scenes = Vela::SaveFileText::ScenePart(prepared.file);
    for (auto _ : state) {
        auto save = handler.DeserializeObject<Vela::SaveData>(main);
        auto levels = handler.DeserializeAllRoomData(scenes);
        if (!save || !levels || levels->size() != kScenes) {
            state.SkipWithError("the large state did not read back");
            return;
        }
        benchmark::DoNotOptimize(save->mainData.runtimeVariablesData.data());
    }
}

// The Json documents of the save file: the main part and one per scene, as nlohmann-json's own
// trees, and the texts it dumps them as.
struct JsonDocuments {
    std::vector<nlohmann::ordered_json> trees;
    std::vector<std::string> texts;
};

const JsonDocuments& JsonLibraryDocuments() {
    static const JsonDocuments documents = [] {
        const std::string& file = PreparedFor(Format::Json).file;
        JsonDocuments made;
        const std::string main = Vela::SaveFileText::MainPart(file);
        made.trees.push_back(nlohmann::ordered_json::parse(
            main.substr(std::string_view("Json").size()), nullptr, false));
        const std::string scenePart = Vela::SaveFileText::ScenePart(file);
        std::string_view rest = scenePart;
        constexpr std::string_view delimiter = Vela::FileFormatHandler_Json::kRoomDelimiter;
        while (true) {
            const size_t end = rest.find(delimiter);
            made.trees.push_back(
                nlohmann::ordered_json::parse(rest.substr(0, end), nullptr, false));
            if (end == std::string_view::npos) {
                break;
            }
            rest.remove_prefix(end + delimiter.size());
        }
        for (const nlohmann::ordered_json& tree : made.trees) {
            made.texts.push_back(tree.dump());
        }
        return made;
    }();
    return documents;
}

void BM_JsonLibraryDump(benchmark::State& state) {
    const JsonDocuments& documents = JsonLibraryDocuments();
    for (auto _ : state) {
        std::string file;
        for (const nlohmann::ordered_json& tree : documents.trees) {
            file += tree.dump();
        }
        benchmark::DoNotOptimize(file.data());
    }
}

void BM_JsonLibraryParse(benchmark::State& state) {
    const JsonDocuments& documents = JsonLibraryDocuments();
    for (auto _ : state) {
        for (const std::string& text : documents.texts) {
            nlohmann::ordered_json tree = nlohmann::ordered_json::parse(text, nullptr, false);
            benchmark::DoNotOptimize(&tree);
        }
    }
}

class StringWriter final : public pugi::xml_writer {
public:
    std::string text;
    void write(const void* data, size_t size) override {
        text.append(static_cast<const char*>(data), size);
    }
};

// The XML documents of the save file: the main part and the scene list, as pugixml's own
// documents, and the texts it saves them as.
struct XmlDocuments {
    std::vector<std::unique_ptr<pugi::xml_document>> documents;
    std::vector<std::string> texts;
};

const XmlDocuments& XmlLibraryDocuments() {
    static const XmlDocuments documents = [] {
        const std::string& file = PreparedFor(Format::Xml).file;
        const std::string main = Vela::SaveFileText::MainPart(file);
        const std::string parts[] = {main.substr(std::string_view("XML").size()),
                                     Vela::SaveFileText::ScenePart(file)};
        XmlDocuments made;
        for (const std::string& part : parts) {
            auto document = std::make_unique<pugi::xml_document>();
            document->load_buffer(part.data(), part.size());
            StringWriter out;
            document->save(out, "", pugi::format_raw, pugi::encoding_utf8);
            made.texts.push_back(std::move(out.text));
            made.documents.push_back(std::move(document));
        }
        return made;
    }();
    return documents;
}

void BM_XmlLibraryDump(benchmark::State& state) {
    const XmlDocuments& documents = XmlLibraryDocuments();
    for (auto _ : state) {
        StringWriter out;
        for (const auto& document : documents.documents) {
            document->save(out, "", pugi::format_raw, pugi::encoding_utf8);
        }
        benchmark::DoNotOptimize(out.text.data());
    }
}

void BM_XmlLibraryParse(benchmark::State& state) {
    const XmlDocuments& documents = XmlLibraryDocuments();
    for (auto _ : state) {
        for (const std::string& text : documents.texts) {
            pugi::xml_document document;
            benchmark::DoNotOptimize(document.load_buffer(text.data(), text.size()));
        }
    }
}

}  // namespace

BENCHMARK_CAPTURE(BM_SaveLargeState, Binary, Format::Binary)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SaveLargeState, Json, Format::Json)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SaveLargeState, XML, Format::Xml)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WriteLargeStateParts, Binary, Format::Binary)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WriteLargeStateParts, Json, Format::Json)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonLibraryDump)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WriteLargeStateParts, XML, Format::Xml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlLibraryDump)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadLargeState, Binary, Format::Binary)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadLargeState, Json, Format::Json)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LoadLargeState, XML, Format::Xml)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadLargeStateParts, Binary, Format::Binary)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadLargeStateParts, Json, Format::Json)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonLibraryParse)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadLargeStateParts, XML, Format::Xml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlLibraryParse)->Unit(benchmark::kMillisecond);
