// Environment files come from users and older programs: loading any bytes, and converting
// them as an old file of every version, must stay inside the tables and never hang.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

#include "shell/environment_loader.h"
#include "shell/environment_merge.h"
#include "text/encoding.h"

namespace {

// A small master in the current format with the kinds of section the merge treats apart.
const std::string& master() {
    static const std::string text = kelm::sjis(
        u8";1.60\n"
        u8"ログ整理出力ﾌｧｲﾙ設定(大分類)\n161=A\n000=B\n004=C\nEND\n"
        u8"発言１ヘッダ\n4=h\nEND\n"
        u8"複写・切り出し\n1ｺﾏﾝﾄﾞ=\n2ﾍｯﾀﾞ=h\n3ﾌｯﾀ=f\n"
        u8"利用者コマンド\n1=a\n2=b\n3=\n4=\n5=\n6=\n7=\n8=\n9=\nA=\nB=\nC=\nD=\nE=\nF=\n"
        u8"カット=1\nEND\n"
        u8"ﾌｫｰﾗﾑ開始行\n;\n;\n;\n;\n;\n;\n;\n;\n;\n;\nEND\n"
        u8"ﾌｧｲﾙ名変換\nEND\n"
        u8"発言１ﾌｧｲﾙ名\n4=n\n3=\n2=\n22=\nEND\n"
        u8"HPﾊﾟｽ\nEND\n"
        u8"強調=3\n9 w\nEND\n"
        u8"新発言ﾒﾆｭｰ\n1=m\n2=\n3=\n4=\n5=\n6=\n7=\n8=\n9=\n10=\n11=\n12=\n13=\n14=\n15=\nEND\n"
        u8"ハンドル=h\nPATIOﾊﾟｽ\nEND\nツリー=┣┗┃╋\n");
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto tables = std::make_unique<kelm::EnvironmentTables>();
    kelm::clearEnvironmentTables(*tables);
    kelm::readEnvironment(bytes, *tables);
    // The first byte picks the old version, so that every version's rules get their turn.
    constexpr int kVersions[] = {110, 120, 130, 140, 141, 150, 152};
    int version = kVersions[size == 0 ? 0 : data[0] % std::size(kVersions)];
    kelm::clearEnvironmentTables(*tables);
    kelm::readEnvironment(kelm::mergeEnvironment(master(), bytes, version), *tables);
    kelm::mergeEnvironment(bytes, bytes, version);
    return 0;
}
