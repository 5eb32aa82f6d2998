// Every fixed text the program shows must have an exact CP932 form.

#include <gtest/gtest.h>

#include <span>

#include "document/messages.h"
#include "output/messages.h"
#include "output/print_messages.h"
#include "output/user_command_messages.h"
#include "recognizer/messages.h"
#include "shell/command_names.h"
#include "shell/key_slots.h"
#include "shell/messages.h"
#include "text/encoding.h"
#include "views/messages.h"

namespace kelm {
namespace {

void expectExact(std::span<const std::u8string_view> messages) {
    ASSERT_FALSE(messages.empty());
    for (std::u8string_view m : messages) {
        EXPECT_TRUE(hasExactCp932Form(m))
            << std::string(reinterpret_cast<const char*>(m.data()), m.size());
        EXPECT_FALSE(sjis(m).empty());
    }
}

TEST(Messages, EveryMessageConvertsWithoutSubstitution) {
    expectExact(kDocumentMessages);
    expectExact(kWeekdayNames);
    expectExact(kOutputMessages);
    expectExact(kRecognizerMessages);
    expectExact(kShellMessages);
    expectExact(kViewsMessages);
    expectExact(kPrintMessages);
    expectExact(kUserCommandMessages);
    expectExact(kCommandNames);
    // Code 0 binds nothing and has no label.
    expectExact(std::span(kCommandLabels).subspan(1));
    expectExact(kKeySlotNames);
    expectExact(kMouseActionNames);
}

}  // namespace
}  // namespace kelm
