#pragma once
// The file-name templates of log organizing: their own "$" codes over the organizer values
// and the clock, "%a" / "%u", column ranges and script fields. Pure: nothing is looked up on
// disk.

#include <string>
#include <string_view>

#include "document/environment_tables.h"
#include "output/organizer_values.h"
#include "output/template_expander.h"
#include "platform/clock.h"

namespace kelm {

struct OrganizeNameContext {
    const OrganizerValues& values;
    const LocalTime& now;
    std::string_view logBaseName;
    // The file-name table: an ID equal to a key becomes its value, any other the default
    // when there is one.
    const NameMap& fileNames;
    std::string_view defaultFileName;
    const ScriptFieldSource* script = nullptr;  // null while no script file is in use
};

struct OrganizeName {
    ExpandedTemplate expanded;  // what came from the log is marked, for confinedFileName
    bool overwrite = false;     // "%u"
};

OrganizeName expandOrganizeName(std::string_view entry, const OrganizeNameContext& context);

// What an entry asks of the title lines, by the codes it holds.
struct TitleLineCodes {
    bool titlesOnly = false;    // $t: index files, one title line per item
    bool sectionTitle = false;  // $O: the heading's title before every item
    bool titleWhenNew = false;  // $o: the heading's title at the top of a new file
};

TitleLineCodes titleLineCodes(std::string_view entry);

}  // namespace kelm
