#pragma once
// Everything held about one open log: the title list, the files it was read from, the
// reader and the text of the item last read. Its log window owns it.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "document/item_text.h"
#include "document/loaded_file.h"
#include "document/log_reader.h"
#include "document/node_pool.h"
#include "document/title_node.h"
#include "document/view_state.h"
#include "platform/platform.h"

namespace kelm {

inline constexpr std::int32_t kMaxItems = 65500;
inline constexpr int kMaxFiles = 500;

inline constexpr std::uint8_t kErrorNoMemory = 0x02;  // errorFlags

inline constexpr std::uint8_t kFileSaveState = 0x01;  // fileFlags: write the reading state
inline constexpr std::uint8_t kFileRewrite = 0x02;    // fileFlags: deleted items to drop

struct LogDocument {
    explicit LogDocument(Platform& platform);

    Platform& platform;

    ViewState view;

    TitleNode* firstNode = nullptr;
    TitleNode* arrangeCursor = nullptr;  // the first listed node after every renumbering
    TitleNode* lastNode = nullptr;
    // The nodes before the end node as the last arrangement linked them, so that the next one
    // need not walk the scattered list; trusted only after checking that it still matches.
    std::vector<TitleNode*> arrangedOrder;

    char filePath[161] = {};  // the physical file being read
    char fileName[13] = {};   // its name, for the caption

    ItemText itemText;
    CutTable cutTable;

    std::int16_t batchMode = 0;  // 0, or the organise mode plus one
    std::int16_t organizeState = 0;  // 1 after a coarse organizing run, 2 after a detailed one
    std::int16_t loadState = 0;  // 1 while loading, 2 when loaded
    bool skipToPrompt = false;

    std::int32_t itemCount = 0;
    std::int32_t lineCount = 0;  // lines read in the current file
    std::int32_t selectedCount = 0;
    std::int32_t deletedCount = 0;
    std::int32_t taggedCount = 0;

    std::uint8_t screen = 0;
    std::uint8_t displayMode = 0;
    std::uint8_t errorFlags = 0;

    std::int16_t currentFile = 0;
    std::int16_t nextFile = 0;
    std::int16_t fileCount = 0;
    std::array<std::int64_t, kMaxFiles + 1> fileStamp{};  // indexed from 1
    std::array<std::uint8_t, kMaxFiles + 1> fileFlags{};  // indexed from 1
    std::array<LoadedFile, kMaxFiles + 1> loadedFiles{};  // indexed from 1
    std::vector<std::string> fileNames;                   // a list document's paths
    std::int16_t multiFile = 0;

    NodePool nodePool;
    TitleNode* spareNode = nullptr;  // held back so that the end node can always be appended

    LogReader reader;

    std::uint8_t unreadMode = 0;
    std::int16_t readOnly = 0;
};

}  // namespace kelm
