#pragma once
// Loads a log through the real load loop with a script, the way the program opens a log in
// switch or add mode, and lists the resulting title list for comparison.

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "document/load_loop.h"
#include "recognizer/script_file.h"
#include "recognizer/script_recognizer.h"
#include "recognizer_harness.h"

namespace kelm::test {

struct ScriptHarness {
    PosixFileSystem files;
    PosixPathRules paths;
    ScriptedUserInterface ui;
    FixedClock clock;
    Platform platform{ui, files, paths, clock};
    TempDir dir;
    Settings settings;
    RecognizerTables tables;
    ScriptFile script;
    std::unique_ptr<LogDocument> doc;
    LoaderState loader;

    void useScript(std::string_view bytes) { ASSERT_EQ(parseScript(bytes, script), kScriptLoaded); }

    // Loads CP932 bytes as a fresh document; ScriptMode::None uses the built-in chain alone.
    void load(std::string_view bytes, ScriptMode mode,
              std::unique_ptr<LineRecognizer> builtIn = nullptr,
              const std::function<void(ScriptRecognizer&)>& prepare = {}) {
        doc = std::make_unique<LogDocument>(platform);
        loader = LoaderState{};
        std::string path = dir.write("test.log", bytes);
        std::memcpy(doc->filePath, path.c_str(), path.size() + 1);
        doc->currentFile = doc->nextFile = doc->fileCount = 1;
        doc->spareNode = doc->nodePool.take();
        ASSERT_EQ(doc->reader.open(path), 0);
        if (!builtIn && mode != ScriptMode::Switch)
            builtIn = std::make_unique<BuiltinRecognizer>(*doc, loader, settings, tables);
        if (mode == ScriptMode::None) {
            loadLog(*doc, loader, *builtIn, settings);
            return;
        }
        ScriptRecognizer recognizer(*doc, loader, settings, script, mode, std::move(builtIn));
        if (prepare) prepare(recognizer);
        loadLog(*doc, loader, recognizer, settings, kMaxItems, mode);
    }

    // Every node but the end node.
    std::vector<NodeRow> rows() const {
        std::vector<NodeRow> out;
        for (const TitleNode* n = doc->firstNode; n; n = n->next)
            if (n->kind != kKindEnd) out.push_back(rowOf(*n));
        return out;
    }

    const TitleNode* node(int seqNo) const {
        for (const TitleNode* n = doc->firstNode; n; n = n->next)
            if (n->seqNo == seqNo) return n;
        return nullptr;
    }
};

}  // namespace kelm::test
