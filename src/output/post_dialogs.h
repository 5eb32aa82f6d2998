#pragma once
// The destination dialog of 発言 as the core sees it: the front end shows the style
// FileDlgMode asks for ("HatugenSet", the save dialog, "HatugenXdlg") and answers with what
// the person chose. The dialog asks the core for a new proposal whenever the post type changes.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kelm {

// What the dialog's options stand at; they reach the settings only with OK.
struct PostOptions {
    int type = 0;        // HatuTypeMode: 0-2 built in, 3-17 from the new-post menu section
    bool append = true;  // 追加書き込み: AddMode 0
    int startMode = 1;   // HatuMode2: 0 非同期, 1 同期, 2 ｴﾃﾞｨﾀなし, 3 同期(IME)
    bool copyContent = true;  // 内容出力する: HatuCopyMode
    bool quote = true;        // 引用符出力する: HatuClipMode
};

// A proposed file name; the name template's "%a" ticks 追加書き込み and "%u" clears it.
struct PostProposal {
    std::string name;  // CP932
    enum class Append { Keep, Tick, Clear } append = Append::Keep;
};

struct PostRequest {
    std::int16_t style = 0;              // FileDlgMode
    std::string suffix;                  // HatuSafix, for the filters
    std::vector<std::string> typeNames;  // 発言ﾀｲﾌﾟ, CP932
    PostOptions options;
    PostProposal proposal;  // for options.type
    // The proposal for another type, made from the post-file proposal again.
    std::function<PostProposal(int type)> propose;
};

struct PostAnswer {
    bool ok = false;   // false for ｷｬﾝｾﾙ: nothing below is taken over
    std::string name;  // CP932, as entered
    PostOptions options;
};

class PostDialogs {
public:
    virtual ~PostDialogs() = default;
    virtual PostAnswer choosePostFile(const PostRequest& request) = 0;
};

// The dialog's options after its proposal for a type arrived.
inline void applyProposal(const PostProposal& proposal, PostOptions& options) {
    if (proposal.append != PostProposal::Append::Keep)
        options.append = proposal.append == PostProposal::Append::Tick;
}

}  // namespace kelm
