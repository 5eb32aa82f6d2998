#pragma once
// The program-wide settings record. Every core layer reads it, so it lives here; the shell
// reads and writes it from the profile file. Fields carry the names of their profile keys.

#include <cstdint>

namespace kelm {

struct Settings {
    std::int16_t SepaMode = 1;   // bit 0: separator titles; bit 1: HP comment number first
    std::int16_t TABNo = 8;      // tab width in columns
    std::int16_t TitleMode = 0;  // bit 0: date in forum titles; bit 1: delimiter processing off
};

}  // namespace kelm
