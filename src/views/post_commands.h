#pragma once
// 発言 and the two clipboard copies a log window hands on: the output layer carries them out
// with its dialogs, files, editor and the clipboard.

namespace kelm {

struct LogDocument;
struct TextSelection;

class PostCommands {
public:
    virtual ~PostCommands() = default;
    // 1 after a post file was written, 0 when cancelled or when none could be written.
    virtual int post(LogDocument& doc, TextSelection& selection) = 0;
    // The current item's text, or its marked part, with Innyou before every line when quoted;
    // the marks are cleared. 1 when something was copied.
    virtual int copyToClipboard(LogDocument& doc, TextSelection& selection, bool quoted) = 0;
};

}  // namespace kelm
