/*
 * Checks the fixed columns of the file listing, for files, directories and other places. The
 * helpers build a time and a directory entry, and the expected rows are written out in full, so
 * that each blank counts. File and directory rows have to line up with each other: the size and
 * <DIR> end in the same column, and the date starts two further on.
 */
#include "shell/listing_rows.h"

#include <gtest/gtest.h>

namespace kelm {
namespace {

// std::tm counts years from 1900 and months from 0, so March 1996 is stored as 96 and 2.
std::tm at(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

DirectoryEntry file(std::string name, std::int64_t size, std::uint32_t permissions) {
    DirectoryEntry entry;
    entry.name = std::move(name);
    entry.status.isRegular = true;
    entry.status.size = size;
    entry.status.permissions = permissions;
    return entry;
}

TEST(ListingRowsTest, FileRowsKeepTheTextModeColumns) {
    struct Case {
        DirectoryEntry file;
        std::string row;
    };
    const std::tm time = at(1996, 3, 7, 9, 5, 1);
    // The name is padded to 8 and the extension with its dot to 4, then come a blank and the size,
    // right-aligned in 8. So "a.b" becomes a, seven blanks, .b and two blanks. Mode 0444 has no
    // write permission and gives R; 0644 and 0600 do not.
    const Case cases[] = {
        {file("NIF0307.LOG", 123456, 0644), " NIF0307 .LOG   123456 96-03-07 09:05:01 __"},
        {file("readme", 7, 0444), " readme              7 96-03-07 09:05:01 R_"},
        {file("a.b", 0, 0600), " a       .b          0 96-03-07 09:05:01 __"},
        // A dot in front belongs to the name; longer names push the columns on.
        {file(".profile", 12, 0644), " .profile           12 96-03-07 09:05:01 __"},
        {file("capture-long.text", 99999999, 0644),
         " capture-long.text 99999999 96-03-07 09:05:01 __"},
    };
    for (const Case& c : cases) EXPECT_EQ(fileRow(c.file, time), c.row) << c.file.name;
    // The year has two digits after 1999 as well.
    EXPECT_EQ(fileRow(file("X.TXT", 1, 0644), at(2026, 12, 21, 23, 59, 58)),
              " X       .TXT        1 26-12-21 23:59:58 __");
}

// Three blanks stand where a file row has its marks. A Place is padded to 15 characters and shows
// no time, although one is passed in.
TEST(ListingRowsTest, DirectoryRowsShowTheirTimeAndPlacesOnlyTheirName) {
    using Kind = DirectoryPlace::Kind;
    const std::tm time = at(1997, 11, 30, 0, 0, 0);
    EXPECT_EQ(directoryRow({Kind::Parent, "[..]", "/", 0}, time),
              "  [..]           <DIR> 97-11-30 00:00:00   ");
    EXPECT_EQ(directoryRow({Kind::Directory, "[LOGS]", "/LOGS/", 0}, time),
              "  [LOGS]         <DIR> 97-11-30 00:00:00   ");
    EXPECT_EQ(directoryRow({Kind::Place, "[-/-]", "/", 0}, time), "  [-/-]        ");
}

}  // namespace
}  // namespace kelm
