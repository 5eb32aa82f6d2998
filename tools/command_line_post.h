#pragma once
// What stands in for the post dialog and the clipboard when kelmtool writes a post: the
// answer was given on the command line, and no editor is ever started.

#include <optional>
#include <string>

#include "output/post_dialogs.h"
#include "platform/clipboard.h"

namespace kelm {

// OK with the post type of --type (else the one the settings hold) and the file of --to (else
// the name proposed for that type), start mode ｴﾃﾞｨﾀなし.
class CommandLinePostDialog final : public PostDialogs {
public:
    CommandLinePostDialog(std::optional<int> type, std::optional<std::string> name)
        : m_type(type), m_name(std::move(name)) {}

    PostAnswer choosePostFile(const PostRequest& request) override;
    // The name the dialog answered with; empty before.
    const std::string& answered() const { return m_answered; }

private:
    std::optional<int> m_type;
    std::optional<std::string> m_name;
    std::string m_answered;
};

// A tool without a screen has no clipboard to fill.
class NoClipboard final : public Clipboard {
public:
    void setText(std::string_view) override {}
};

}  // namespace kelm
