#pragma once
// The output commands a log window hands on: the output layer carries them out with its
// dialogs, files and programs.

namespace kelm {

struct LogDocument;

class OutputCommands {
public:
    virtual ~OutputCommands() = default;
    // 複写 or 切り出し of the selected items, or of the current one: 0 when nothing was
    // written, 1 after the selection, 2 after the current item alone.
    virtual int copyItems(LogDocument& doc, bool cut) = 0;
};

}  // namespace kelm
