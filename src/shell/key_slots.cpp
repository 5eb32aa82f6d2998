/*
 * Looks up key slots by virtual-key code and gives the CP932 names of slots and mouse actions.
 */
#include "shell/key_slots.h"

#include "text/encoding.h"

namespace kelm {

namespace {

template <std::size_t N>
const std::string& cp932Of(int index, const std::array<std::u8string_view, N>& names) {
    // Static because the result is a reference, which must outlive the call.
    static const std::string kNone;
    return index >= 0 && index < static_cast<int>(N) ? sjis(names[static_cast<std::size_t>(index)])
                                                     : kNone;
}

}  // namespace

int keySlotOf(int virtualKey) {
    // The position in kKeySlotKeys is the slot: code 38 is found at 12, where kKeySlotNames has
    // "↑".
    for (std::size_t slot = 0; slot < kKeySlots; ++slot)
        if (kKeySlotKeys[slot] == virtualKey) return static_cast<int>(slot);
    return -1;
}

const std::string& keySlotName(int slot) {
    return cp932Of(slot, kKeySlotNames);
}

const std::string& mouseActionName(int action) {
    return cp932Of(action, kMouseActionNames);
}

}  // namespace kelm
